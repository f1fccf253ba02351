/*
 * Turns the name of a directive into a row number and runs the handler stored in that row. The
 * rows sit in one constant array whose order, names and label flags are checked while compiling,
 * so a bad edit there stops the build. A line is served in two steps: FindDirective gives the
 * number, and DispatchDirective takes that same number to reach the handler. Numbers start at 1 so
 * that 0 can mean "no directive", while the array starts at 0; DirectiveRow makes the conversion
 * for the other functions.
 */
#include "directives/directive_table.hpp"

#include <array>

#include "base/case_blind_index.hpp"
#include "base/limits.hpp"
#include "base/text_helpers.hpp"
#include "directives/config_directives.hpp"
#include "directives/data_directives.hpp"
#include "directives/debug_directives.hpp"
#include "directives/directive_context.hpp"
#include "directives/listing_directives.hpp"
#include "directives/location_directives.hpp"
#include "directives/memory_limit_directives.hpp"
#include "directives/message_directives.hpp"
#include "directives/processor_directive.hpp"
#include "directives/section_directives.hpp"
#include "directives/selection_directives.hpp"
#include "directives/symbol_directives.hpp"
#include "processor/processor.hpp"
#include "source/conditionals.hpp"
#include "source/define_directives.hpp"
#include "source/macros.hpp"
#include "source/while_loops.hpp"

namespace kesta {
namespace {

// Each handler takes the narrowest context its work needs; the table calls them all alike.
template <auto Handler>
void Handle(DirectiveContext& a, std::string_view label, std::string_view operands) {
  // A function that takes a base context has a different type from DirectiveHandler and could not
  // be stored in a row, so each instance of this template supplies the exact signature. The call
  // converts a to the base the handler names; it stays a reference, so the handler changes the
  // same state.
  Handler(a, label, operands);
}

// Sorted by character code: '#' (0x23), '.' (0x2E), capital letters, then '_' (0x5F), and a name
// precedes its own extensions, as IDATA does IDATA_ACS. Spellings with one meaning need a row
// each: ENDIF, #ENDIF, .ENDIF and .FI share DoEndif. A new row shifts the numbers of the rows
// after it, and needs kDirectiveCount and the size assertion below raised with it.
constexpr std::array<DirectiveEntry, kDirectiveCount> kDirectives = {{
    {"#DEFINE", OperandRule::Required, 0, Handle<DefineDirective>},
    {"#ELSE", OperandRule::None, 0, Handle<DoElse>},
    {"#ENDIF", OperandRule::None, 0, Handle<DoEndif>},
    {"#IF", OperandRule::Required, 0, Handle<DoIf>},
    {"#IFDEF", OperandRule::Required, 0, Handle<DoIfdef>},
    {"#IFNDEF", OperandRule::Required, 0, Handle<DoIfndef>},
    {"#INCLUDE", OperandRule::Required, 0, Handle<IncludeDirective>},
    {"#UNDEFINE", OperandRule::Required, 0, Handle<UndefineDirective>},
    {".ELSE", OperandRule::None, 0, Handle<DoElse>},
    {".ENDIF", OperandRule::None, 0, Handle<DoEndif>},
    {".ENDW", OperandRule::None, 0, Handle<DoEndw>},
    {".FI", OperandRule::None, 0, Handle<DoEndif>},
    {".IF", OperandRule::Required, 0, Handle<DoIf>},
    {".LOCAL", OperandRule::Required, 0, Handle<LocalDirective>},
    {".SET", OperandRule::Required, 1, Handle<SetDirective>},
    {".WHILE", OperandRule::Required, 0, Handle<DoWhile>},
    {"ACCESS_OVR", OperandRule::Optional, 1, Handle<AccessOvrDirective>},
    {"BANKISEL", OperandRule::Required, 0, Handle<BankiselDirective>},
    {"BANKSEL", OperandRule::Required, 0, Handle<BankselDirective>},
    {"BCDIRECT", OperandRule::Required, 0, Handle<BcdirectDirective>},
    {"CBLOCK", OperandRule::Optional, 0, Handle<CblockDirective>},
    {"CODE", OperandRule::Optional, 1, Handle<CodeDirective>},
    {"CONSTANT", OperandRule::Required, 0, Handle<ConstantDirective>},
    {"DA", OperandRule::Required, 1, Handle<DaDirective>},
    {"DATA", OperandRule::Required, 1, Handle<DataDirective>},
    {"DB", OperandRule::Required, 1, Handle<DbDirective>},
    {"DE", OperandRule::Required, 1, Handle<DeDirective>},
    {"DT", OperandRule::Required, 1, Handle<DtDirective>},
    {"DW", OperandRule::Required, 1, Handle<DataDirective>},
    {"ELSE", OperandRule::None, 0, Handle<DoElse>},
    {"END", OperandRule::None, 0, Handle<EndDirective>},
    {"ENDC", OperandRule::None, 0, Handle<EndcDirective>},
    {"ENDIF", OperandRule::None, 0, Handle<DoEndif>},
    {"ENDM", OperandRule::None, 0, Handle<EndMacroDirective>},
    {"ENDW", OperandRule::None, 0, Handle<DoEndw>},
    {"EQU", OperandRule::Required, 1, Handle<EquDirective>},
    {"ERROR", OperandRule::Required, 0, Handle<ErrorDirective>},
    {"ERRORLEVEL", OperandRule::Required, 0, Handle<ErrorlevelDirective>},
    {"EXITM", OperandRule::None, 0, Handle<ExitMacro>},
    {"EXPAND", OperandRule::None, 0, Handle<ExpandDirective>},
    {"EXTERN", OperandRule::Required, 0, Handle<ExternDirective>},
    {"FILL", OperandRule::Required, 1, Handle<FillDirective>},
    {"GLOBAL", OperandRule::Required, 0, Handle<GlobalDirective>},
    {"IDATA", OperandRule::Optional, 1, Handle<IdataDirective>},
    {"IDATA_ACS", OperandRule::Optional, 1, Handle<IdataAcsDirective>},
    {"IF", OperandRule::Required, 0, Handle<DoIf>},
    {"IFDEF", OperandRule::Required, 0, Handle<DoIfdef>},
    {"IFNDEF", OperandRule::Required, 0, Handle<DoIfndef>},
    {"INCLUDE", OperandRule::Required, 0, Handle<IncludeDirective>},
    {"LIST", OperandRule::Optional, 0, Handle<ListDirective>},
    {"LOCAL", OperandRule::Required, 0, Handle<LocalDirective>},
    {"MACRO", OperandRule::Optional, 1, Handle<DefineMacro>},
    {"MESSG", OperandRule::Required, 0, Handle<MessgDirective>},
    {"NOEXPAND", OperandRule::None, 0, Handle<NoexpandDirective>},
    {"NOLIST", OperandRule::None, 0, Handle<NolistDirective>},
    {"ORG", OperandRule::Optional, 1, Handle<OrgDirective>},
    {"PAGE", OperandRule::None, 0, Handle<PageDirective>},
    {"PAGESEL", OperandRule::Required, 0, Handle<PageselDirective>},
    {"PAGESELW", OperandRule::Required, 0, Handle<PageselwDirective>},
    {"PROCESSOR", OperandRule::Required, 0, Handle<ProcessorDirective>},
    {"RADIX", OperandRule::Required, 0, Handle<RadixDirective>},
    {"RES", OperandRule::Required, 1, Handle<ResDirective>},
    {"SET", OperandRule::Required, 1, Handle<SetDirective>},
    {"SPAC", OperandRule::Optional, 0, Handle<SpaceDirective>},
    {"SPACE", OperandRule::Optional, 0, Handle<SpaceDirective>},
    {"STITLE", OperandRule::Required, 0, Handle<SubtitleDirective>},
    {"SUBTITL", OperandRule::Required, 0, Handle<SubtitleDirective>},
    {"SUBTITLE", OperandRule::Required, 0, Handle<SubtitleDirective>},
    {"TITLE", OperandRule::Required, 0, Handle<TitleDirective>},
    {"UDATA", OperandRule::Optional, 1, Handle<UdataDirective>},
    {"UDATA_ACS", OperandRule::Optional, 1, Handle<UdataAcsDirective>},
    {"UDATA_OVR", OperandRule::Optional, 1, Handle<UdataOvrDirective>},
    {"UDATA_SHR", OperandRule::Optional, 1, Handle<UdataShrDirective>},
    {"VARIABLE", OperandRule::Required, 0, Handle<VariableDirective>},
    {"WHILE", OperandRule::Required, 0, Handle<DoWhile>},
    {"__BADRAM", OperandRule::Required, 0, Handle<BadramDirective>},
    {"__CONFIG", OperandRule::Required, 0, Handle<ConfigDirective>},
    {"__FUSES", OperandRule::Required, 0, Handle<ConfigDirective>},
    {"__IDLOCS", OperandRule::Required, 0, Handle<IdlocsDirective>},
    {"__MAXRAM", OperandRule::Required, 0, Handle<MaxramDirective>},
    {"__MAXROM", OperandRule::Required, 0, Handle<MaxromDirective>},
}};

constexpr bool RowsValid() {
  for (std::size_t i = 0; i < kDirectives.size(); ++i) {
    const DirectiveEntry& row = kDirectives[i];
    // Rows left out of the initialiser would be filled with empty names, so the first test also
    // catches a table shorter than kDirectiveCount. The limit of 10 is just met by ACCESS_OVR and
    // ERRORLEVEL.
    if (row.name.empty() || row.name.size() > 10 || row.labelFlag > 1) {
      return false;
    }
    // Strictly less, so a name entered twice fails as well as one out of order. Row 0 has no
    // predecessor to compare with.
    if (i > 0 && !(kDirectives[i - 1].name < row.name)) return false;
  }
  return true;
}
// Ties the table to the range 1 to 81 that the header promises to callers.
static_assert(kDirectives.size() == 81);
static_assert(RowsValid(), "directive rows must be strictly ascending with valid flags");

}  // namespace

uint16_t FindDirective(std::string_view name) {
  // Built on the first call and kept for later ones; the table is constant, so the index cannot go
  // stale.
  static const CaseBlindIndex index(kDirectives,
                                    [](const DirectiveEntry& entry) { return std::string_view(entry.name); });
  // The result counts from 1: "#else" gives 2, although its row is kDirectives[1].
  return index.Find(name);
}

// Row number 1 reads element 0 and 81 reads element 80. For 0 the subtraction wraps to the largest
// size_t, so at() throws std::out_of_range, as it does for 82 and above; a failed look-up must
// therefore be sorted out before coming here.
const DirectiveEntry& DirectiveRow(uint16_t index) { return kDirectives.at(static_cast<std::size_t>(index) - 1); }

OperandRule DirectiveOperandRule(uint16_t index) { return DirectiveRow(index).operandRule; }

// The operand rule is not applied here: a caller that wants it enforced asks DirectiveOperandRule
// beforehand. The operation name is ignored because index already identifies the row.
void DispatchDirective(DirectiveContext& a, std::string_view label, std::string_view, uint16_t index,
                       std::string_view operands) {
  const DirectiveEntry& row = DirectiveRow(index);
  // Reported without returning, so a labelled ENDIF still reaches DoEndif. On rows with flag 1 the
  // label passes silently, and its meaning is up to the handler.
  if (row.labelFlag == 0 && !label.empty()) a.diag.Report(Diagnostic::IllegalLabel, label);
  row.handler(a, label, operands);
}

}  // namespace kesta
