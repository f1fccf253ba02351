/*
 * Holds the table of long options and applies one of them by name. Each row joins a name, a rule
 * on whether it takes a value, and a handler that writes to the Assembly or ends the run. The
 * command line reader first asks LongOptionValue for the rule, to learn whether the next argument
 * belongs to the option, and then calls ApplyLongOption, which looks the row up again and runs its
 * handler. Many handlers pass the value on to the same functions that serve the one-letter
 * options.
 */
#include "cli/long_options.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "base/program_end.hpp"
#include "base/release.hpp"
#include "base/text_helpers.hpp"
#include "cli/command_line.hpp"
#include "cli/diagnostic_output.hpp"
#include "cli/option_values.hpp"
#include "cli/processor_list.hpp"
#include "driver/assembly.hpp"

namespace kesta {
namespace {

// The views may point into a text that lives only for the call, as when ReadLongOption joins two
// arguments, so a handler has to copy what it keeps.
struct LongArgument {
  std::string_view argument;
  std::string_view value;  // empty when none was given
  bool hasValue;
};

using LongHandler = void (*)(Assembly&, const LongArgument&);

// apply is a plain function pointer, so the handlers in the table are lambdas that capture
// nothing.
struct LongOption {
  std::string_view name;
  LongValue value;
  LongHandler apply;
};

// A bare option means on. The words count in either letter case, and "--quiet=" with nothing after
// the sign is an error.
bool OnOff(const LongArgument& given) {
  if (!given.hasValue || EqualsIgnoreCase(given.value, "on")) return true;
  if (EqualsIgnoreCase(given.value, "off")) return false;
  ParameterError(given.argument);
}

// "--listing" turns the file on, "--listing=PATH" also names it.
void FileOption(const LongArgument& given, bool& wanted, std::string& name) {
  // hasValue tells "--listing" from "--listing=", and only the latter is refused. The path must
  // follow the equals sign: in "--listing out.lst" the second argument is not taken here and is
  // read as a source name.
  if (given.hasValue && given.value.empty()) ParameterError(given.argument);
  wanted = true;
  if (given.hasValue) name = given.value;
}

// The value an option requires: an empty one names nothing.
std::string_view Required(const LongArgument& given) {
  // Also catches the option given as the last argument, where no value was left to take.
  if (given.value.empty()) ParameterError(given.argument);
  return given.value;
}

// Names match exactly, including letter case. The rows need no order for the search, which goes
// from first to last, but the check below expects "xref" at the end.
constexpr std::array<LongOption, 29> kLongOptions{{
    {"MD", LongValue::Optional,
     [](Assembly& a, const LongArgument& g) {
       if (g.hasValue && g.value.empty()) ParameterError(g.argument);
       a.settings.dependencyFileWanted = true;
       // Without a value this empties a name given earlier, unlike FileOption, which keeps it.
       a.files.dependency = g.value;
     }},
    {"MP", LongValue::None, [](Assembly& a, const LongArgument&) { a.settings.phonyDependencies = true; }},
    {"MT", LongValue::Required, [](Assembly& a, const LongArgument& g) { a.settings.dependencyTarget = Required(g); }},
    {"case-sensitive", LongValue::Optional,
     [](Assembly& a, const LongArgument& g) { a.settings.caseSensitive = OnOff(g); }},
    {"color", LongValue::Optional,
     [](Assembly& a, const LongArgument& g) {
       // ParseColourOption compares the whole argument, so it gets that and not the value. It
       // knows no empty value, and "--color=" is therefore an error.
       const std::optional<ColourMode> mode = ParseColourOption(g.argument);
       if (!mode) ParameterError(g.argument);
       a.settings.colour = *mode;
     }},
    {"debug", LongValue::Required,
     [](Assembly& a, const LongArgument& g) {
       a.files.debug = Required(g);
       a.settings.debugFileWanted = true;
     }},
    {"define", LongValue::Required,
     [](Assembly& a, const LongArgument& g) { ApplyDefine(a, g.argument, g.argument.size() - g.value.size()); }},
    {"errors", LongValue::Optional,
     [](Assembly& a, const LongArgument& g) { FileOption(g, a.settings.errorFileWanted, a.files.error); }},
    {"format", LongValue::Required, [](Assembly& a, const LongArgument& g) { ApplyHexFormat(a, Required(g)); }},
    {"help", LongValue::None, [](Assembly&, const LongArgument&) { ShowUsage(); }},
    {"hex", LongValue::Required, [](Assembly& a, const LongArgument& g) { a.files.hexGiven = Required(g); }},
    {"include-dir", LongValue::Required,
     [](Assembly& a, const LongArgument& g) { a.settings.includeDirectories.emplace_back(Required(g)); }},
    {"list-processors", LongValue::None,
     [](Assembly&, const LongArgument&) { HaltWithText(kExitOk, ProcessorListText()); }},
    {"listing", LongValue::Optional,
     [](Assembly& a, const LongArgument& g) { FileOption(g, a.settings.listingFileWanted, a.files.listing); }},
    {"macro-expansion", LongValue::Optional,
     [](Assembly& a, const LongArgument& g) {
       a.settings.macroExpansionListed = OnOff(g);
       a.settings.macroExpansionFixed = true;
     }},
    {"no-debug", LongValue::None, [](Assembly& a, const LongArgument&) { a.settings.debugFileWanted = false; }},
    {"no-errors", LongValue::None, [](Assembly& a, const LongArgument&) { a.settings.errorFileWanted = false; }},
    {"no-listing", LongValue::None, [](Assembly& a, const LongArgument&) { a.settings.listingFileWanted = false; }},
    {"no-object", LongValue::None, [](Assembly& a, const LongArgument&) { a.settings.objectMode = false; }},
    {"no-xref", LongValue::None, [](Assembly& a, const LongArgument&) { a.settings.xrefWanted = false; }},
    {"object", LongValue::Optional,
     [](Assembly& a, const LongArgument& g) { FileOption(g, a.settings.objectMode, a.files.object); }},
    {"processor", LongValue::Required, [](Assembly& a, const LongArgument& g) { ApplyProcessor(a, Required(g)); }},
    {"quiet", LongValue::Optional, [](Assembly& a, const LongArgument& g) { a.settings.quiet = OnOff(g); }},
    {"radix", LongValue::Required, [](Assembly& a, const LongArgument& g) { ApplyRadix(a, Required(g)); }},
    {"screen", LongValue::Required, [](Assembly& a, const LongArgument& g) { ApplyScreenType(a, Required(g)); }},
    {"tab-size", LongValue::Required, [](Assembly& a, const LongArgument& g) { ApplyTabSize(a, Required(g)); }},
    {"version", LongValue::None, [](Assembly&, const LongArgument&) { HaltWithText(kExitOk, VersionText()); }},
    {"warning-level", LongValue::Required,
     [](Assembly& a, const LongArgument& g) { ApplyWarningLevel(a, Required(g)); }},
    {"xref", LongValue::Optional,
     [](Assembly& a, const LongArgument& g) { FileOption(g, a.settings.xrefWanted, a.files.xref); }},
}};
// Guards the count in the array type: with a count above the number of rows the last element would
// have an empty name, and too many rows do not compile at all.
static_assert(kLongOptions.back().name == "xref");

// The pointer refers to the constant table and stays valid for the whole run; null means that no
// row has the name.
const LongOption* FindLongOption(std::string_view name) {
  const auto row = std::find_if(kLongOptions.begin(), kLongOptions.end(),
                                [&](const LongOption& option) { return option.name == name; });
  return row == kLongOptions.end() ? nullptr : &*row;
}

}  // namespace

std::vector<std::string_view> LongOptionNames() {
  std::vector<std::string_view> names;
  for (const LongOption& option : kLongOptions) names.push_back(option.name);
  return names;
}

std::optional<LongValue> LongOptionValue(std::string_view name) {
  const LongOption* option = FindLongOption(name);
  if (!option) return std::nullopt;
  return option->value;
}

void ApplyLongOption(Assembly& a, std::string_view argument, std::string_view name,
                     std::optional<std::string_view> value) {
  const LongOption* option = FindLongOption(name);
  // An option without a value refuses even an empty one: "--help=" arrives with a value of length
  // zero, which is still a value.
  if (!option || (option->value == LongValue::None && value)) ParameterError(argument);
  option->apply(a, LongArgument{argument, value.value_or(std::string_view{}), value.has_value()});
}

}  // namespace kesta
