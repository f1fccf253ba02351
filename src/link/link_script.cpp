/*
 * Reads a linker script line by line into regions and pins. The first word of a line picks the
 * kind of statement, the rest become fields, and a statement is stored only when its fields pass
 * the checks. A bad line is reported and dropped while parsing goes on, so one run can show errors
 * from several lines. Region names are checked after the last line, which lets SECTION pin to a
 * region defined further down.
 */
#include "link/link_script.hpp"

#include <array>
#include <charconv>
#include <map>
#include <optional>

#include "base/text_helpers.hpp"
#include "link/link_report.hpp"

namespace kesta {
namespace {

struct RegionKeyword {
  std::string_view word;
  RegionKind kind;
};

// The words are in upper case because the keyword is converted to upper case before the
// comparison.
constexpr std::array<RegionKeyword, 4> kRegionKeywords = {{
    {"CODEPAGE", RegionKind::CodePage},
    {"DATABANK", RegionKind::DataBank},
    {"SHAREBANK", RegionKind::ShareBank},
    {"ACCESSBANK", RegionKind::AccessBank},
}};

// The words are views into the line and stay valid only as long as the text behind it.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

// The whole text must be one number that fits 32 bits: "0x1F" gives 31 and "010" gives 10, while
// "12k", "-1" and "0x" give nothing.
std::optional<uint32_t> Number(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// One parser serves all lines of a script. Line sets where_ first, so that an error from any later
// check names the current line.
class ScriptParser {
 public:
  ScriptParser(std::string_view fileName, LinkReport& report) : fileName_(fileName), report_(report) {}

  void Line(std::string_view line, std::size_t number, LinkScript& script) {
    where_ = std::string(fileName_) + ":" + std::to_string(number);
    const std::size_t comment = line.find('#');
    if (comment != std::string_view::npos) line = line.substr(0, comment);
    // Words splits only at blanks and tabs, so the carriage return of a CRLF line would stay on
    // the last value and make "END=0x7FF" fail as a number.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) return;
    const std::string keyword = UpperCase(words[0]);
    const RegionKeyword* region = nullptr;
    for (const RegionKeyword& row : kRegionKeywords)
      if (keyword == row.word) region = &row;
    if (region == nullptr && keyword != "SECTION") {
      Fail("unknown statement \"" + std::string(words[0]) + "\"");
      return;
    }
    std::map<std::string, std::string> fields;
    bool isProtected = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
      const std::size_t equals = words[i].find('=');
      if (equals == std::string_view::npos) {
        if (UpperCase(words[i]) == "PROTECTED") {
          isProtected = true;
          continue;
        }
        Fail("expected NAME=VALUE, not \"" + std::string(words[i]) + "\"");
        return;
      }
      // Splits at the first "=". Names ignore letter case, values keep theirs, and a repeated
      // field keeps its last value.
      fields[UpperCase(words[i].substr(0, equals))] = std::string(words[i].substr(equals + 1));
    }
    if (region == nullptr) {
      if (isProtected)
        Fail("PROTECTED belongs to a region, not to SECTION");
      else if (Require(fields, {"NAME", "REGION"}))
        script.pins.push_back(SectionPin{fields["NAME"], fields["REGION"]});
      return;
    }
    if (!Require(fields, {"NAME", "START", "END"})) return;
    const std::optional<uint32_t> start = Number(fields["START"]);
    const std::optional<uint32_t> end = Number(fields["END"]);
    if (!start || !end) {
      Fail("START and END must be numbers");
      return;
    }
    // END is the last address of the region, so equal bounds describe a region of one unit.
    if (*end < *start) {
      Fail("region " + fields["NAME"] + " ends before it starts");
      return;
    }
    script.regions.push_back(MemoryRegion{fields["NAME"], region->kind, *start, *end, isProtected});
  }

 private:
  // Accepts exactly the given fields, each with a value; "END=" counts as missing.
  bool Require(const std::map<std::string, std::string>& fields, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
      const auto found = fields.find(std::string(name));
      if (found == fields.end() || found->second.empty()) {
        Fail(std::string(name) + "= is missing");
        return false;
      }
    }
    // All names were found by now, so a different count can only mean an extra field: NAME, START,
    // END and SIZE are four against three.
    if (fields.size() != names.size()) {
      Fail("unknown field in the statement");
      return false;
    }
    return true;
  }
  void Fail(const std::string& text) { report_.Error(where_, text); }

  std::string_view fileName_;
  LinkReport& report_;
  std::string where_;
};

}  // namespace

LinkScript ParseLinkScript(std::string_view fileName, std::string_view text, LinkReport& report) {
  LinkScript script;
  ScriptParser parser(fileName, report);
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Without a final newline, end is npos and substr takes the whole rest, so the last line is
    // still read.
    parser.Line(text.substr(0, end), ++number, script);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  std::map<std::string, bool> names;
  for (const MemoryRegion& region : script.regions) {
    // Looking up a new name inserts false, so only a second definition is reported. Names are
    // compared exactly, letter case included.
    if (names[region.name]) report.Error(fileName, "region " + region.name + " is defined twice");
    names[region.name] = true;
  }
  for (const SectionPin& pin : script.pins)
    if (!names[pin.region])
      report.Error(fileName, "section " + pin.section + " is pinned to unknown region " + pin.region);
  return script;
}

}  // namespace kesta
