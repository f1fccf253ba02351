/*
 * Checks the values of the options and stores them in the Assembly, for the one-letter and the
 * long spellings alike. Each Apply function converts its text first and ends the run through
 * ParameterError or HaltWithText when it does not fit, so a refused value is not stored. Several
 * also set a "Fixed" flag beside the setting, which records that it came from an option.
 */
#include "cli/option_values.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "base/limits.hpp"
#include "base/program_end.hpp"
#include "base/text_helpers.hpp"
#include "base/video_types.hpp"
#include "cli/processor_list.hpp"
#include "directives/processor_directive.hpp"
#include "driver/assembly.hpp"
#include "expr/number_words.hpp"
#include "output/hex_writer.hpp"
#include "source/define_directives.hpp"

namespace kesta {
namespace {

struct VideoWord {
  std::string_view word;
  uint8_t type;
};
constexpr std::array<VideoWord, 4> kVideoWords{{
    {"MONO", kVideoTypeMonochrome},
    {"EGA", kVideoTypeEga},
    {"VGA", kVideoTypeVga},
    {"CGA", kVideoTypeCga},
}};
static_assert(kVideoWords.back().type == kVideoTypeCga);

// The standard text-to-integer conversion: an optional sign, then decimal digits or "$" and
// hexadecimal digits; nothing when the whole text does not convert to a 16-bit value.
std::optional<int16_t> ConvertInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with('$')) {
    base = 16;
    text.remove_prefix(1);
  }
  // Catches a sign or "$" with no digits after it.
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  for (const char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && ToUpper(c) >= 'A' && ToUpper(c) <= 'F')
      digit = ToUpper(c) - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    // Stopping at 32768 keeps the next multiplication far inside 32 bits. That value itself must
    // pass, since "-32768" is legal; the check after the sign is applied refuses it when positive,
    // so "$7FFF" converts and "$8000" does not.
    if (value > -int32_t{std::numeric_limits<int16_t>::min()}) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int16_t>::max()) return std::nullopt;
  return static_cast<int16_t>(value);
}

}  // namespace

void ParameterError(std::string_view text) {
  std::string message = "Error in parameter \"";
  message += text;
  message += "\".";
  HaltWithText(kExitCommandLine, message);
}

std::string_view WithoutLeadingEquals(std::string_view text) { return text.starts_with('=') ? text.substr(1) : text; }

void ApplyHexFormat(Assembly& a, std::string_view word) {
  const std::string upper = UpperCase(TrimBlanks(word));
  const std::optional<HexFormat> format = HexFormatCode(upper);
  if (!format) ParameterError(upper);
  a.settings.hexFormat = *format;
  a.settings.hexFormatFixed = true;
  // Drops a name set earlier, so that DeriveOutputNames can name the file anew for this format.
  a.files.hex.clear();
}

void ApplyScreenType(Assembly& a, std::string_view word) {
  const std::string upper = UpperCase(word);
  const auto row =
      std::find_if(kVideoWords.begin(), kVideoWords.end(), [&](const VideoWord& v) { return v.word == upper; });
  if (row == kVideoWords.end()) ParameterError(upper);
  uint8_t& type = a.settings.screenType;
  // EGA and VGA do not replace each other: with EGA already set, the word "VGA" leaves the type as
  // it is. The option still counts as given.
  const bool egaVgaSwap =
      (type == kVideoTypeEga && row->type == kVideoTypeVga) || (type == kVideoTypeVga && row->type == kVideoTypeEga);
  if (!egaVgaSwap) type = row->type;
  a.settings.screenTypeGiven = true;
}

void ApplyRadix(Assembly& a, std::string_view word) {
  const std::optional<Radix> radix = ParseRadixWord(word);
  if (!radix) ParameterError(UpperCase(word));
  a.settings.commandLineRadix = *radix;
  a.settings.radixFixed = true;
}

void ApplyTabSize(Assembly& a, std::string_view text) {
  // Zero stands in for text that does not convert, so one test refuses both that and sizes below
  // 1.
  const int16_t size = ConvertInteger(text).value_or(0);
  if (size <= 0) ParameterError(text);
  a.settings.tabSize = size;
}

void ApplyWarningLevel(Assembly& a, std::string_view text) {
  const std::optional<int16_t> level = ConvertInteger(text);
  if (!level || *level < 0 || *level > 2) ParameterError(text);
  // The level goes straight to the diagnostics; the settings keep only the flag.
  a.diag.SetWarningLevel(static_cast<uint8_t>(*level));
  a.settings.warningLevelFixed = true;
}

// nameStart is where the name begins in argument: 2 for "/dX=5", 9 for "--define=X=5". The whole
// argument is kept so that errors can quote it.
void ApplyDefine(Assembly& a, std::string_view argument, std::size_t nameStart) {
  CommandLineDefines& defines = a.commandLineDefines;
  if (defines.count >= CommandLineDefines::kMaxDefines) {
    HaltWithText(kExitCommandLine, "Too many /d on command line.");
  }
  std::string text{argument};
  // Uses the setting as it is at this moment, so an option for case sensitivity affects only the
  // defines that come after it.
  if (!a.settings.caseSensitive) UpperCaseOutsideQuotes(text, text.size());

  std::string_view rest = std::string_view{text}.substr(nameStart);
  while (rest.starts_with(' ')) rest.remove_prefix(1);
  const auto equals = rest.find('=');
  const std::string_view name = TrimBlanks(rest.substr(0, equals));
  if (!a.symbols.LabelIsLegal(name, false)) ParameterError(text);
  // A name alone is fine and gets an empty value, but a text that ends in "=" is refused.
  if (text.back() == '=') ParameterError(text);
  const std::string_view value = equals == std::string_view::npos ? std::string_view{} : rest.substr(equals + 1);

  // Counting up first leaves slot 0 free, where ApplyProcessor puts the processor name. The
  // defines fill slots 1 to kMaxDefines.
  ++defines.count;
  defines.names[defines.count] = Cut(name, kMaxNameLength);
  defines.values[defines.count] = Cut(value, kMaxLineLength);
  DefineText(a, defines.names[defines.count], {}, defines.values[defines.count], true);
}

void ApplyProcessor(Assembly& a, std::string_view given) {
  std::string name{given};
  const int selected = SelectProcessor(a, name);
  // A result of 0 gets the message for an unknown processor; anything else but 1 is reported as an
  // error in the parameter.
  if (selected == 0) HaltWithText(kExitCommandLine, UnknownProcessorText(name));
  if (selected != 1) ParameterError(name);
  a.settings.processorFixed = true;
  a.commandLineDefines.names[0] = Cut(name, kMaxNameLength);
}

}  // namespace kesta
