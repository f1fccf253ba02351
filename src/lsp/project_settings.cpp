/*
 * Reads settings from a small TOML-like text line by line, joins them with settings from elsewhere
 * and turns the result into command-line options. ParseProjectFile splits each line at its first
 * "=" and hands both halves to SetKey, which picks the reader for that key's type; a value counts
 * only when nothing but blanks or a comment follows it. ReadFirstLine looks at the source text
 * instead, and AssemblyOptions uses its answer to leave out what the source fixes itself. No state
 * is kept between calls, and an unreadable line is reported without ending the parse.
 */
#include "lsp/project_settings.hpp"

#include <charconv>
#include <filesystem>

#include "base/text_helpers.hpp"
#include "platform/file_system.hpp"

namespace kesta::lsp {
namespace {

// Carriage returns count as blanks, so a file with CRLF line ends parses like one with LF alone.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// A double-quoted string at the start of text, with \" and \\ escapes; the rest follows it.
std::optional<std::string> QuotedString(std::string_view& text) {
  if (!text.starts_with('"')) return std::nullopt;
  std::string value;
  for (std::size_t i = 1; i < text.size(); ++i) {
    // A backslash makes the next character literal, whichever it is: "a\"b" gives a"b, and
    // "C:\inc" gives C:inc, so a backslash in a path has to be doubled.
    if (text[i] == '\\' && i + 1 < text.size()) {
      value += text[++i];
    } else if (text[i] == '"') {
      // Only a closed string moves text on; without a closing quote the caller's view stays as it
      // was.
      text.remove_prefix(i + 1);
      return value;
    } else {
      value += text[i];
    }
  }
  return std::nullopt;
}

// The value without a trailing comment, which may only follow it.
bool EndsClean(std::string_view rest) {
  rest = Trim(rest);
  return rest.empty() || rest.starts_with('#');
}

std::optional<std::vector<std::string>> StringArray(std::string_view text) {
  if (!text.starts_with('[')) return std::nullopt;
  text.remove_prefix(1);
  std::vector<std::string> items;
  for (;;) {
    text = Trim(text);
    if (text.starts_with(']')) {
      text.remove_prefix(1);
      return EndsClean(text) ? std::optional{items} : std::nullopt;
    }
    std::optional<std::string> item = QuotedString(text);
    if (!item) return std::nullopt;
    items.push_back(std::move(*item));
    text = Trim(text);
    // A comma may stand before the closing bracket: after ["a", the loop comes round, meets "]"
    // and ends with one item. Two strings with no comma between them are refused.
    if (text.starts_with(','))
      text.remove_prefix(1);
    else if (!text.starts_with(']'))
      return std::nullopt;
  }
}

std::optional<std::string> StringValue(std::string_view text) {
  std::optional<std::string> value = QuotedString(text);
  return value && EndsClean(text) ? value : std::nullopt;
}

std::optional<bool> BoolValue(std::string_view text) {
  if (text.starts_with("true") && EndsClean(text.substr(4))) return true;
  if (text.starts_with("false") && EndsClean(text.substr(5))) return false;
  return std::nullopt;
}

std::optional<int> IntValue(std::string_view text) {
  int value = 0;
  // Parsing stops at the first character that is no digit, so "250 # ms" gives 250, while "2.5"
  // leaves ".5" and is refused. A number too large for int comes back as an error.
  const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || value < 0 || !EndsClean(text.substr(static_cast<std::size_t>(rest - text.data()))))
    return std::nullopt;
  return value;
}

// Sets one key; false when the key is unknown or the value is of the wrong shape.
bool SetKey(ProjectSettings& s, std::string_view key, std::string_view value) {
  // The field is assigned even when the value is refused, which leaves it unset. A list below is
  // replaced only by a good array, and a repeated key replaces the earlier list instead of adding
  // to it.
  const auto setString = [&](std::optional<std::string>& field) { return (field = StringValue(value)).has_value(); };
  const auto setList = [&](std::vector<std::string>& field) {
    std::optional<std::vector<std::string>> items = StringArray(value);
    if (items) field = std::move(*items);
    return items.has_value();
  };
  if (key == "processor") return setString(s.processor);
  if (key == "radix") return setString(s.radix);
  if (key == "case_sensitive") return (s.caseSensitive = BoolValue(value)).has_value();
  if (key == "include") return setList(s.includeDirectories);
  if (key == "define") return setList(s.defines);
  if (key == "arguments") return setList(s.arguments);
  if (key == "debounce_ms") return (s.debounceMs = IntValue(value)).has_value();
  return false;
}

bool IsWordStart(std::string_view line, std::size_t at) {
  return at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t';
}

}  // namespace

ProjectSettings ParseProjectFile(std::string_view text, std::vector<std::string>& problems) {
  ProjectSettings settings;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // The last line may lack a newline. It needs its own case because npos + 1 wraps to 0, and the
    // same line would be read for ever.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.starts_with('#')) continue;
    // A table header groups keys in TOML; this file has one group, so headers are read past.
    if (line.starts_with('[')) continue;
    // Only the first "=" separates key and value, so define = ["A=1"] keeps the second one inside
    // its string.
    const std::size_t equals = line.find('=');
    const std::string_view key = Trim(line.substr(0, equals));
    if (equals == std::string_view::npos || !SetKey(settings, key, Trim(line.substr(equals + 1))))
      problems.push_back("line " + std::to_string(lineNumber) + ": cannot read \"" + std::string(line) + "\"");
  }
  return settings;
}

// An unset field in over leaves base alone. Entries of over come after those of base, and
// AssemblyOptions keeps that order.
void MergeSettings(ProjectSettings& base, const ProjectSettings& over) {
  if (over.processor) base.processor = over.processor;
  if (over.radix) base.radix = over.radix;
  if (over.caseSensitive) base.caseSensitive = over.caseSensitive;
  if (over.debounceMs) base.debounceMs = over.debounceMs;
  base.includeDirectories.insert(base.includeDirectories.end(), over.includeDirectories.begin(),
                                 over.includeDirectories.end());
  base.defines.insert(base.defines.end(), over.defines.begin(), over.defines.end());
  base.arguments.insert(base.arguments.end(), over.arguments.begin(), over.arguments.end());
}

std::optional<std::string> FindProjectFile(const std::string& documentPath) {
  std::filesystem::path directory = std::filesystem::path{documentPath}.parent_path();
  for (;;) {
    // Within one directory the order of kProjectFileNames decides, so kesta.toml hides a .kesta
    // beside it.
    for (const std::string_view name : kProjectFileNames) {
      const std::string candidate = (directory / name).string();
      if (IsRegularFile(candidate)) return candidate;
    }
    // The parent of a root directory is that root again, so the climb has to stop once no relative
    // part is left.
    if (!directory.has_relative_path()) return std::nullopt;
    directory = directory.parent_path();
  }
}

FirstLineChoices ReadFirstLine(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string line{text.substr(0, end)};
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // The comment goes before the search, so a directive named only in a comment does not count,
    // and a line holding just a comment is passed over as blank.
    line.resize(std::min(line.size(), line.find(';')));
    line = UpperCase(line);
    if (Trim(line).empty()) continue;
    FirstLineChoices choices;
    const std::size_t processor = line.find("PROCESSOR");
    const std::size_t list = line.find("LIST");
    if (processor != std::string::npos && IsWordStart(line, processor)) choices.processor = true;
    if (list != std::string::npos && IsWordStart(line, list)) {
      // Only text after the word LIST is searched: " list p=x, r=dec" is matched in upper case and
      // sets both choices, while " list r=dec" sets the radix alone.
      const std::string_view options = std::string_view{line}.substr(list + 4);
      choices.processor = choices.processor || options.find("P=") != std::string_view::npos;
      choices.radix = options.find("R=") != std::string_view::npos;
    }
    return choices;
  }
  return {};
}

std::vector<std::string> AssemblyOptions(const ProjectSettings& settings, const FirstLineChoices& firstLine) {
  std::vector<std::string> options{"-q", "-l-", "-e-"};
  if (settings.processor && !firstLine.processor) options.push_back("-p" + *settings.processor);
  if (settings.radix && !firstLine.radix) options.push_back("-r" + *settings.radix);
  if (settings.caseSensitive) options.push_back(*settings.caseSensitive ? "-c" : "-c-");
  for (const std::string& define : settings.defines) options.push_back("-d" + define);
  for (const std::string& directory : settings.includeDirectories) options.push_back("-I" + directory);
  // Free arguments go last, after the options built from the named settings.
  options.insert(options.end(), settings.arguments.begin(), settings.arguments.end());
  return options;
}

}  // namespace kesta::lsp
