#include "directives/processor_directive.hpp"
#include "directives/directive_table.hpp"

#include <array>

#include "processor/processor.hpp"
#include "directives/config_directives.hpp"
#include "directives/data_directives.hpp"
#include "directives/debug_directives.hpp"
#include "directives/listing_directives.hpp"
#include "directives/location_directives.hpp"
#include "directives/section_directives.hpp"
#include "directives/selection_directives.hpp"
#include "directives/memory_limit_directives.hpp"
#include "directives/message_directives.hpp"
#include "directives/symbol_directives.hpp"
#include "directives/directive_context.hpp"
#include "source/conditionals.hpp"
#include "source/define_directives.hpp"
#include "source/macros.hpp"
#include "source/while_loops.hpp"
#include "base/limits.hpp"
#include "base/text_helpers.hpp"

namespace kesta {
namespace {

// Each handler takes the narrowest context its work needs; the table calls them all alike.
template <auto Handler>
void Handle(DirectiveContext& a, std::string_view label, std::string_view operands) {
  Handler(a, label, operands);
}

constexpr std::array<DirectiveEntry, kDirectiveCount> kDirectives = {{
    {"#DEFINE", 0, 0, Handle<DefineDirective>},
    {"#ELSE", 1, 0, Handle<DoElse>},
    {"#ENDIF", 1, 0, Handle<DoEndif>},
    {"#IF", 0, 0, Handle<DoIf>},
    {"#IFDEF", 0, 0, Handle<DoIfdef>},
    {"#IFNDEF", 0, 0, Handle<DoIfndef>},
    {"#INCLUDE", 0, 0, Handle<IncludeDirective>},
    {"#UNDEFINE", 0, 0, Handle<UndefineDirective>},
    {".ELSE", 1, 0, Handle<DoElse>},
    {".ENDIF", 1, 0, Handle<DoEndif>},
    {".ENDW", 1, 0, Handle<DoEndw>},
    {".FI", 1, 0, Handle<DoEndif>},
    {".IF", 0, 0, Handle<DoIf>},
    {".LOCAL", 0, 0, Handle<LocalDirective>},
    {".SET", 0, 1, Handle<SetDirective>},
    {".WHILE", 0, 0, Handle<DoWhile>},
    {"ACCESS_OVR", 2, 1, Handle<AccessOvrDirective>},
    {"BANKISEL", 0, 0, Handle<BankiselDirective>},
    {"BANKSEL", 0, 0, Handle<BankselDirective>},
    {"BCDIRECT", 0, 0, Handle<BcdirectDirective>},
    {"CBLOCK", 2, 0, Handle<CblockDirective>},
    {"CODE", 2, 1, Handle<CodeDirective>},
    {"CONSTANT", 0, 0, Handle<ConstantDirective>},
    {"DA", 0, 1, Handle<DaDirective>},
    {"DATA", 0, 1, Handle<DataDirective>},
    {"DB", 0, 1, Handle<DbDirective>},
    {"DE", 0, 1, Handle<DeDirective>},
    {"DT", 0, 1, Handle<DtDirective>},
    {"DW", 0, 1, Handle<DataDirective>},
    {"ELSE", 1, 0, Handle<DoElse>},
    {"END", 1, 0, Handle<EndDirective>},
    {"ENDC", 1, 0, Handle<EndcDirective>},
    {"ENDIF", 1, 0, Handle<DoEndif>},
    {"ENDM", 1, 0, Handle<EndMacroDirective>},
    {"ENDW", 1, 0, Handle<DoEndw>},
    {"EQU", 0, 1, Handle<EquDirective>},
    {"ERROR", 0, 0, Handle<ErrorDirective>},
    {"ERRORLEVEL", 0, 0, Handle<ErrorlevelDirective>},
    {"EXITM", 1, 0, Handle<ExitMacro>},
    {"EXPAND", 1, 0, Handle<ExpandDirective>},
    {"EXTERN", 0, 0, Handle<ExternDirective>},
    {"FILL", 0, 1, Handle<FillDirective>},
    {"GLOBAL", 0, 0, Handle<GlobalDirective>},
    {"IDATA", 2, 1, Handle<IdataDirective>},
    {"IDATA_ACS", 2, 1, Handle<IdataAcsDirective>},
    {"IF", 0, 0, Handle<DoIf>},
    {"IFDEF", 0, 0, Handle<DoIfdef>},
    {"IFNDEF", 0, 0, Handle<DoIfndef>},
    {"INCLUDE", 0, 0, Handle<IncludeDirective>},
    {"LIST", 2, 0, Handle<ListDirective>},
    {"LOCAL", 0, 0, Handle<LocalDirective>},
    {"MACRO", 2, 1, Handle<DefineMacro>},
    {"MESSG", 0, 0, Handle<MessgDirective>},
    {"NOEXPAND", 1, 0, Handle<NoexpandDirective>},
    {"NOLIST", 1, 0, Handle<NolistDirective>},
    {"ORG", 2, 1, Handle<OrgDirective>},
    {"PAGE", 1, 0, Handle<PageDirective>},
    {"PAGESEL", 0, 0, Handle<PageselDirective>},
    {"PAGESELW", 0, 0, Handle<PageselwDirective>},
    {"PROCESSOR", 0, 0, Handle<ProcessorDirective>},
    {"RADIX", 0, 0, Handle<RadixDirective>},
    {"RES", 0, 1, Handle<ResDirective>},
    {"SET", 0, 1, Handle<SetDirective>},
    {"SPAC", 2, 0, Handle<SpaceDirective>},
    {"SPACE", 2, 0, Handle<SpaceDirective>},
    {"STITLE", 0, 0, Handle<SubtitleDirective>},
    {"SUBTITL", 0, 0, Handle<SubtitleDirective>},
    {"SUBTITLE", 0, 0, Handle<SubtitleDirective>},
    {"TITLE", 0, 0, Handle<TitleDirective>},
    {"UDATA", 2, 1, Handle<UdataDirective>},
    {"UDATA_ACS", 2, 1, Handle<UdataAcsDirective>},
    {"UDATA_OVR", 2, 1, Handle<UdataOvrDirective>},
    {"UDATA_SHR", 2, 1, Handle<UdataShrDirective>},
    {"VARIABLE", 0, 0, Handle<VariableDirective>},
    {"WHILE", 0, 0, Handle<DoWhile>},
    {"__BADRAM", 0, 0, Handle<BadramDirective>},
    {"__CONFIG", 0, 0, Handle<ConfigDirective>},
    {"__FUSES", 0, 0, Handle<ConfigDirective>},
    {"__IDLOCS", 0, 0, Handle<IdlocsDirective>},
    {"__MAXRAM", 0, 0, Handle<MaxramDirective>},
    {"__MAXROM", 0, 0, Handle<MaxromDirective>},
}};

constexpr bool RowsValid() {
  for (std::size_t i = 0; i < kDirectives.size(); ++i) {
    const DirectiveEntry& row = kDirectives[i];
    if (row.name.empty() || row.name.size() > 10 || row.operandFlag > kOperandsOptional || row.labelFlag > 1) {
      return false;
    }
    if (i > 0 && !(kDirectives[i - 1].name < row.name)) return false;
  }
  return true;
}
static_assert(kDirectives.size() == 81);
static_assert(RowsValid(), "directive rows must be strictly ascending with valid flags");

}  // namespace

uint16_t FindDirective(std::string_view name) {
  const std::string_view key = Cut(name, kMaxNameLength);
  int lower = 1;
  int upper = static_cast<int>(kDirectives.size());
  while (lower <= upper) {
    const int middle = (lower + upper) / 2;
    const int order = CompareUpperCase(key, kDirectives[static_cast<std::size_t>(middle - 1)].name);
    if (order == 0) return static_cast<uint16_t>(middle);
    if (order < 0) {
      upper = middle - 1;
    } else {
      lower = middle + 1;
    }
  }
  return 0;
}

const DirectiveEntry& DirectiveRow(uint16_t index) { return kDirectives.at(static_cast<std::size_t>(index) - 1); }

uint8_t DirectiveOperandRule(uint16_t index) { return DirectiveRow(index).operandFlag; }

void DispatchDirective(DirectiveContext& a, std::string_view label, std::string_view, uint16_t index,
                       std::string_view operands) {
  const DirectiveEntry& row = DirectiveRow(index);
  if (row.labelFlag == 0 && !label.empty()) a.diag.ReportError(121, label);
  row.handler(a, label, operands);
}

}  // namespace kesta
