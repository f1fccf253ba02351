/*
 * Carries out one item of a LIST operand list. ListOption makes an upper-case copy, splits it at
 * the first equals sign and switches number reading to decimal while RunOption works. RunOption
 * tries the whole-word keys first and the one-letter keys second, and the chosen handler changes
 * the listing, source or settings state or passes the value to the directive that does the same
 * job. Errors go to the diagnostics and leave the remaining items of the list to be processed by
 * the caller.
 */
#include "directives/list_options.hpp"

#include <array>
#include <string>

#include "base/text_helpers.hpp"
#include "directives/directive_context.hpp"
#include "directives/listing_directives.hpp"
#include "directives/location_directives.hpp"
#include "directives/memory_limit_directives.hpp"
#include "directives/message_directives.hpp"
#include "directives/processor_directive.hpp"
#include "expr/evaluator.hpp"
#include "expr/number_words.hpp"
#include "expr/range_checks.hpp"
#include "output/hex_writer.hpp"

namespace kesta {
namespace {

constexpr int32_t kShortestPage = 6;

// The key and value are views into the upper-case copy owned by ListOption, so they are valid only
// until that call returns.
struct OptionItem {
  std::string_view written;  // as in the source, for error 124
  std::string_view key;      // upper case, before the first "="
  std::string_view value;    // upper case, after it
  bool hasValue;             // an "=" was written
};

using OptionHandler = void (*)(DirectiveContext& a, const OptionItem& item);

bool OnOff(DirectiveContext& a, const OptionItem& item) { return ParseOnOff(a.diag, item.value); }

void Accept(DirectiveContext&, const OptionItem&) {}

void Wrap(DirectiveContext& a, const OptionItem& item) {
  if (item.hasValue) {
    a.diag.Report(Diagnostic::TooManyArguments);
    return;
  }
  a.listing.options.wrap = true;
}

void NoWrap(DirectiveContext& a, const OptionItem& item) {
  if (item.hasValue) {
    a.diag.Report(Diagnostic::TooManyArguments);
    return;
  }
  a.listing.options.wrap = false;
}

void Fixed(DirectiveContext& a, const OptionItem&) { a.source.fixedFormat = true; }
void Free(DirectiveContext& a, const OptionItem&) { a.source.fixedFormat = false; }
void MemoryMap(DirectiveContext& a, const OptionItem& item) { a.listing.SetMemoryMapListed(OnOff(a, item)); }
void SymbolTable(DirectiveContext& a, const OptionItem& item) { a.listing.SetSymbolTableListed(OnOff(a, item)); }

// The value is parsed just for the diagnostics ParseOnOff may give; the result is dropped.
void OnOffOnly(DirectiveContext& a, const OptionItem& item) { OnOff(a, item); }

void TabWidth(DirectiveContext& a, const OptionItem& item) {
  int32_t width = Evaluate(a, item.value);
  if (!FitRange(width, 1, 20)) {
    a.diag.Report(Diagnostic::ArgumentOutOfRange, std::to_string(width));
    return;
  }
  a.source.SetTabSize(static_cast<int16_t>(width));
}

void Columns(DirectiveContext& a, const OptionItem& item) {
  int32_t columns = Evaluate(a, item.value);
  if (!FitRange(columns, 28, 255)) {
    a.diag.Report(Diagnostic::ArgumentOutOfRange, std::to_string(columns));
    return;
  }
  a.listing.options.columns = static_cast<uint16_t>(columns);
}

void HexFormat(DirectiveContext& a, const OptionItem& item) {
  // A format fixed on the command line wins, so the item is refused before its value is even
  // looked at.
  if (a.settings.hexFormatFixed) {
    a.diag.Report(Diagnostic::HexFormatFixedByCommandLine);
    return;
  }
  if (!SelectHexFormat(a.settings.hexFormat, item.value)) a.diag.Report(Diagnostic::IllegalHexFormat, item.value);
}

void Lines(DirectiveContext& a, const OptionItem& item) {
  const int32_t lines = Evaluate(a, item.value);
  if (lines >= kShortestPage) {
    a.listing.options.pageLength = static_cast<uint8_t>(lines);
    return;
  }
  // Below six, 0 is the ordinary accepted value and turns page breaks off. A length of 5 is
  // reported as 5, while -1 loses its sign bit and is reported as 2147483647.
  const int32_t reduced = lines & 0x7FFFFFFF;
  if (reduced != 0) {
    a.diag.Report(Diagnostic::ArgumentOutOfRange, std::to_string(reduced));
    return;
  }
  a.listing.options.pageLength = 0;
}

// The label argument is empty, as it is in the other handlers that forward to a directive, because
// a LIST item has no label of its own.
void MaximumRom(DirectiveContext& a, const OptionItem& item) { MaxromDirective(a, {}, item.value); }

void Processor(DirectiveContext& a, const OptionItem& item) { ProcessorDirective(a, {}, item.value); }
void RadixOption(DirectiveContext& a, const OptionItem& item) { RadixDirective(a, {}, item.value); }
// Truncating is the opposite of wrapping and uses the same field as WRAP and NOWRAP, so the last
// of these items in a list decides.
void Truncate(DirectiveContext& a, const OptionItem& item) { a.listing.options.wrap = !OnOff(a, item); }
void Level(DirectiveContext& a, const OptionItem& item) { ErrorlevelDirective(a, {}, item.value); }

void Expansion(DirectiveContext& a, const OptionItem& item) {
  if (OnOff(a, item)) {
    ExpandDirective(a, {}, {});
  } else {
    NoexpandDirective(a, {}, {});
  }
}

struct NamedOption {
  std::string_view key;
  OptionHandler handler;
};

// Whole-word keys, tested before the one-letter keys.
constexpr std::array<NamedOption, 7> kNamedOptions = {{
    {"WRAP", Wrap},
    {"NOWRAP", NoWrap},
    {"FIXED", Fixed},
    {"FREE", Free},
    {"XREF", Accept},
    {"MM", MemoryMap},
    {"ST", SymbolTable},
}};

// Longer keys that stand for their first letter.
constexpr std::array<std::string_view, 3> kLongLetterKeys = {"COLUMNS", "LINES", "TRUNC"};

struct LetterOption {
  char letter;
  OptionHandler handler;
};

constexpr std::array<LetterOption, 14> kLetterOptions = {{
    {'A', OnOffOnly},
    {'B', TabWidth},
    {'C', Columns},
    {'D', Accept},
    {'E', Accept},
    {'F', HexFormat},
    {'L', Lines},
    {'M', MaximumRom},
    {'N', Lines},
    {'P', Processor},
    {'R', RadixOption},
    {'T', Truncate},
    {'W', Level},
    {'X', Expansion},
}};

// Strict order also rules out duplicate letters, which matters because LetterHandler returns the
// first match and would never reach a second row.
constexpr bool LettersAscending() {
  for (std::size_t i = 1; i < kLetterOptions.size(); ++i) {
    if (!(kLetterOptions[i - 1].letter < kLetterOptions[i].letter)) return false;
  }
  return true;
}
static_assert(kLetterOptions.size() == 14);
static_assert(LettersAscending(), "letter options must be strictly ascending");

bool IsLongLetterKey(std::string_view key) {
  for (const std::string_view name : kLongLetterKeys) {
    if (key == name) return true;
  }
  return false;
}

OptionHandler LetterHandler(char letter) {
  for (const LetterOption& row : kLetterOptions) {
    if (row.letter == letter) return row.handler;
  }
  return nullptr;
}

// Whole words must be tested first, since WRAP or MM would otherwise be refused as an overlong
// key. They also skip the missing-value test below, so a bare WRAP is accepted while a bare C is
// reported.
void RunOption(DirectiveContext& a, const OptionItem& item) {
  for (const NamedOption& row : kNamedOptions) {
    if (item.key == row.key) {
      row.handler(a, item);
      return;
    }
  }
  // Only the listed long keys may stand for their first letter: COLUMNS=80 acts like C=80, but
  // COL=80 is illegal.
  if (item.key.size() > 1 && !IsLongLetterKey(item.key)) {
    a.diag.Report(Diagnostic::IllegalArgument, item.written);
    return;
  }
  if (item.value.empty()) {
    a.diag.Report(Diagnostic::MissingArguments);
    return;
  }
  // An item such as =5 has a value but an empty key, and front() on an empty view is undefined, so
  // it is given no handler and reported as illegal.
  const OptionHandler handler = item.key.empty() ? nullptr : LetterHandler(item.key.front());
  if (handler == nullptr) {
    a.diag.Report(Diagnostic::IllegalArgument, item.written);
    return;
  }
  handler(a, item);
}

}  // namespace

void ListOption(DirectiveContext& a, std::string_view item) {
  const std::string upper = UpperCase(item);
  const std::size_t equals = upper.find('=');
  // Taking substr from a view keeps the pieces pointing into upper; std::string::substr would
  // return temporaries and leave the option's views dangling.
  const std::string_view text{upper};
  const OptionItem option{
      .written = item,
      .key = text.substr(0, equals),
      .value = equals == std::string_view::npos ? std::string_view{} : text.substr(equals + 1),
      .hasValue = equals != std::string_view::npos,
  };
  const Radix saved = a.eval.radix;
  // C=80 has to mean 80 columns even under a hexadecimal source radix, where those digits would be
  // 128. Decimal is set before RunOption so that it cannot overwrite a radix chosen by an R item.
  a.eval.radix = Radix::Decimal;
  RunOption(a, option);
  // An R item leaves the radix it chose (or decimal, when it was refused) for the rest of
  // the source, unless the command line fixed the radix.
  if (upper.empty() || upper.front() != 'R' || a.settings.radixFixed) a.eval.radix = saved;
}

}  // namespace kesta
