/*
 * Answers go to definition and find references. Both first check whether the cursor stands on the
 * operand of an INCLUDE line and look for a symbol only if it does not. Symbol answers come from
 * the uses recorded in the analysis, while INCLUDE lines are found by searching the text of the
 * analysed files again. An operand is matched to a file by its last name part, ignoring case.
 */
#include "lsp/navigation.hpp"

#include <strings.h>

#include <algorithm>
#include <set>

#include "base/text_helpers.hpp"
#include "lsp/source_text.hpp"

namespace kesta::lsp {
namespace {

// The file name an INCLUDE line gives and where it stands, or nothing on another line.
struct IncludeOperand {
  std::string name;  // without quotes or angle brackets, "\" read as "/"
  WordSpan span;
};

std::optional<IncludeOperand> IncludeOn(std::string_view line) {
  // With the comment cut off first, the word INCLUDE in a remark does not count and the operand
  // cannot run on into the remark.
  line = line.substr(0, CommentPosition(line));
  // Positions found in the upper-case copy are used on the line itself, so this relies on
  // UpperCase keeping the length.
  const std::string upper = UpperCase(line);
  std::size_t at = upper.find("INCLUDE");
  while (at != std::string::npos) {
    // The word must stand alone, though a "#" may precede it: "#include" matches, while
    // "MYINCLUDE" and "INCLUDED" are passed over and the search goes on behind them.
    const bool startsWord = at == 0 || upper[at - 1] == ' ' || upper[at - 1] == '\t' || upper[at - 1] == '#';
    const std::size_t end = at + 7;
    const bool endsWord = end == upper.size() || upper[end] == ' ' || upper[end] == '\t';
    if (startsWord && endsWord) break;
    at = upper.find("INCLUDE", at + 1);
  }
  if (at == std::string::npos) return std::nullopt;
  std::size_t start = line.find_first_not_of(" \t", at + 7);
  if (start == std::string_view::npos) return std::nullopt;
  std::size_t end = line.find_last_not_of(" \t") + 1;
  // The length test keeps a single quote mark from serving as both opening and closing one. In a
  // line of two blanks, include, a blank and "defs.inc" in quotes, the operand is first 10 to 20
  // and becomes 11 to 19, end excluded.
  if (end - start >= 2 &&
      ((line[start] == '"' && line[end - 1] == '"') || (line[start] == '<' && line[end - 1] == '>'))) {
    ++start;
    --end;
  }
  std::string name{line.substr(start, end - start)};
  // Swaps one character for one, so the span still fits, and leaves "/" as the only separator
  // FileNamePart has to know.
  std::replace(name.begin(), name.end(), '\\', '/');
  return IncludeOperand{std::move(name), WordSpan{start, end}};
}

std::string_view FileNamePart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool SameFileName(std::string_view left, std::string_view right) {
  return ::strcasecmp(std::string(FileNamePart(left)).c_str(), std::string(FileNamePart(right)).c_str()) == 0;
}

// The file of the analysis an INCLUDE operand opened.
std::optional<std::string> IncludedFile(const Analysis& analysis, std::string_view operand) {
  // Starts at 1 because entry 0 is the main file. Only the last name part counts, so the operand
  // "inc/DEFS.INC" finds "/work/lib/defs.inc"; the first match in the list is taken.
  for (std::size_t i = 1; i < analysis.files.size(); ++i)
    if (SameFileName(analysis.files[i], operand)) return analysis.files[i];
  return std::nullopt;
}

std::optional<IncludeOperand> IncludeUnderCursor(const FeatureQuery& query) {
  std::optional<IncludeOperand> include = IncludeOn(LineOf(query.text, query.line));
  // Both ends are included, so a cursor right behind the last character still counts: for the span
  // 11 to 19, columns 11 through 19.
  if (!include || query.byteColumn < include->span.start || query.byteColumn > include->span.end) return std::nullopt;
  return include;
}

nlohmann::json FileStart(const FeatureQuery& query, const std::string& path) {
  return {{"uri", query.files.uri(path)},
          {"range", {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 0}, {"character", 0}}}}}};
}

// Every INCLUDE line of the analysed files that names the file.
nlohmann::json IncludeLines(const FeatureQuery& query, const std::string& included) {
  nlohmann::json locations = nlohmann::json::array();
  // The set visits a file once even if the list names it several times, which would otherwise
  // repeat its locations.
  const std::set<std::string> files(query.analysis.files.begin(), query.analysis.files.end());
  for (const std::string& path : files) {
    const std::string text = query.files.text(path);
    // The lines are views into text, which therefore has to live as long as they do.
    const std::vector<std::string_view> lines = SplitLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const std::optional<IncludeOperand> include = IncludeOn(lines[n]);
      // Compares the file found, not the spelling, so operands that differ in case or directory
      // count as the same file. An operand that finds no file equals nothing.
      if (include && IncludedFile(query.analysis, include->name) == included)
        locations.push_back({{"uri", query.files.uri(path)}, {"range", RangeOf(text, n, include->span)}});
    }
  }
  return locations;
}

const FoundSymbol* SymbolUnderCursor(const FeatureQuery& query) {
  const std::string_view line = LineOf(query.text, query.line);
  const WordSpan word = WordAt(line, query.byteColumn);
  if (word.Empty()) return nullptr;
  return SymbolNamed(query.analysis, line.substr(word.start, word.end - word.start));
}

// Sorts each use by its definition mark and keeps it if the matching flag is set. Definition asks
// for definitions alone; References always asks for the other uses and adds definitions on
// request.
nlohmann::json Uses(const FeatureQuery& query, const FoundSymbol& symbol, bool definitions, bool others) {
  nlohmann::json locations = nlohmann::json::array();
  for (const SymbolUse& use : symbol.uses)
    if (use.definition ? definitions : others)
      locations.push_back(LocationOf(query.files, use.place, symbol.name, query.analysis.caseSensitive));
  return locations;
}

}  // namespace

nlohmann::json Definition(const FeatureQuery& query) {
  if (const std::optional<IncludeOperand> include = IncludeUnderCursor(query)) {
    const std::optional<std::string> file = IncludedFile(query.analysis, include->name);
    // An operand whose file is not in the analysis gives an empty array; the name is not tried as
    // a symbol instead.
    return file ? nlohmann::json::array({FileStart(query, *file)}) : nlohmann::json::array();
  }
  const FoundSymbol* symbol = SymbolUnderCursor(query);
  return symbol ? Uses(query, *symbol, true, false) : nlohmann::json::array();
}

nlohmann::json References(const FeatureQuery& query, bool includeDeclaration) {
  if (const std::optional<IncludeOperand> include = IncludeUnderCursor(query)) {
    const std::optional<std::string> file = IncludedFile(query.analysis, include->name);
    return file ? IncludeLines(query, *file) : nlohmann::json::array();
  }
  const FoundSymbol* symbol = SymbolUnderCursor(query);
  return symbol ? Uses(query, *symbol, includeDeclaration, true) : nlohmann::json::array();
}

}  // namespace kesta::lsp
