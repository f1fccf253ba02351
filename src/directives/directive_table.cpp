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
#include "driver/assembly.hpp"
#include "source/conditionals.hpp"
#include "source/define_directives.hpp"
#include "source/macros.hpp"
#include "source/while_loops.hpp"
#include "base/limits.hpp"
#include "base/text_helpers.hpp"

namespace kesta {
namespace {

constexpr std::array<DirectiveEntry, kDirectiveCount> kDirectives = {{
    {"#DEFINE", OperandRule::Required, 0, DefineDirective},
    {"#ELSE", OperandRule::None, 0, DoElse},
    {"#ENDIF", OperandRule::None, 0, DoEndif},
    {"#IF", OperandRule::Required, 0, DoIf},
    {"#IFDEF", OperandRule::Required, 0, DoIfdef},
    {"#IFNDEF", OperandRule::Required, 0, DoIfndef},
    {"#INCLUDE", OperandRule::Required, 0, IncludeDirective},
    {"#UNDEFINE", OperandRule::Required, 0, UndefineDirective},
    {".ELSE", OperandRule::None, 0, DoElse},
    {".ENDIF", OperandRule::None, 0, DoEndif},
    {".ENDW", OperandRule::None, 0, DoEndw},
    {".FI", OperandRule::None, 0, DoEndif},
    {".IF", OperandRule::Required, 0, DoIf},
    {".LOCAL", OperandRule::Required, 0, LocalDirective},
    {".SET", OperandRule::Required, 1, SetDirective},
    {".WHILE", OperandRule::Required, 0, DoWhile},
    {"ACCESS_OVR", OperandRule::Optional, 1, AccessOvrDirective},
    {"BANKISEL", OperandRule::Required, 0, BankiselDirective},
    {"BANKSEL", OperandRule::Required, 0, BankselDirective},
    {"BCDIRECT", OperandRule::Required, 0, BcdirectDirective},
    {"CBLOCK", OperandRule::Optional, 0, CblockDirective},
    {"CODE", OperandRule::Optional, 1, CodeDirective},
    {"CONSTANT", OperandRule::Required, 0, ConstantDirective},
    {"DA", OperandRule::Required, 1, DaDirective},
    {"DATA", OperandRule::Required, 1, DataDirective},
    {"DB", OperandRule::Required, 1, DbDirective},
    {"DE", OperandRule::Required, 1, DeDirective},
    {"DT", OperandRule::Required, 1, DtDirective},
    {"DW", OperandRule::Required, 1, DataDirective},
    {"ELSE", OperandRule::None, 0, DoElse},
    {"END", OperandRule::None, 0, EndDirective},
    {"ENDC", OperandRule::None, 0, EndcDirective},
    {"ENDIF", OperandRule::None, 0, DoEndif},
    {"ENDM", OperandRule::None, 0, EndMacroDirective},
    {"ENDW", OperandRule::None, 0, DoEndw},
    {"EQU", OperandRule::Required, 1, EquDirective},
    {"ERROR", OperandRule::Required, 0, ErrorDirective},
    {"ERRORLEVEL", OperandRule::Required, 0, ErrorlevelDirective},
    {"EXITM", OperandRule::None, 0, ExitMacro},
    {"EXPAND", OperandRule::None, 0, ExpandDirective},
    {"EXTERN", OperandRule::Required, 0, ExternDirective},
    {"FILL", OperandRule::Required, 1, FillDirective},
    {"GLOBAL", OperandRule::Required, 0, GlobalDirective},
    {"IDATA", OperandRule::Optional, 1, IdataDirective},
    {"IDATA_ACS", OperandRule::Optional, 1, IdataAcsDirective},
    {"IF", OperandRule::Required, 0, DoIf},
    {"IFDEF", OperandRule::Required, 0, DoIfdef},
    {"IFNDEF", OperandRule::Required, 0, DoIfndef},
    {"INCLUDE", OperandRule::Required, 0, IncludeDirective},
    {"LIST", OperandRule::Optional, 0, ListDirective},
    {"LOCAL", OperandRule::Required, 0, LocalDirective},
    {"MACRO", OperandRule::Optional, 1, DefineMacro},
    {"MESSG", OperandRule::Required, 0, MessgDirective},
    {"NOEXPAND", OperandRule::None, 0, NoexpandDirective},
    {"NOLIST", OperandRule::None, 0, NolistDirective},
    {"ORG", OperandRule::Optional, 1, OrgDirective},
    {"PAGE", OperandRule::None, 0, PageDirective},
    {"PAGESEL", OperandRule::Required, 0, PageselDirective},
    {"PAGESELW", OperandRule::Required, 0, PageselwDirective},
    {"PROCESSOR", OperandRule::Required, 0, ProcessorDirective},
    {"RADIX", OperandRule::Required, 0, RadixDirective},
    {"RES", OperandRule::Required, 1, ResDirective},
    {"SET", OperandRule::Required, 1, SetDirective},
    {"SPAC", OperandRule::Optional, 0, SpaceDirective},
    {"SPACE", OperandRule::Optional, 0, SpaceDirective},
    {"STITLE", OperandRule::Required, 0, SubtitleDirective},
    {"SUBTITL", OperandRule::Required, 0, SubtitleDirective},
    {"SUBTITLE", OperandRule::Required, 0, SubtitleDirective},
    {"TITLE", OperandRule::Required, 0, TitleDirective},
    {"UDATA", OperandRule::Optional, 1, UdataDirective},
    {"UDATA_ACS", OperandRule::Optional, 1, UdataAcsDirective},
    {"UDATA_OVR", OperandRule::Optional, 1, UdataOvrDirective},
    {"UDATA_SHR", OperandRule::Optional, 1, UdataShrDirective},
    {"VARIABLE", OperandRule::Required, 0, VariableDirective},
    {"WHILE", OperandRule::Required, 0, DoWhile},
    {"__BADRAM", OperandRule::Required, 0, BadramDirective},
    {"__CONFIG", OperandRule::Required, 0, ConfigDirective},
    {"__FUSES", OperandRule::Required, 0, ConfigDirective},
    {"__IDLOCS", OperandRule::Required, 0, IdlocsDirective},
    {"__MAXRAM", OperandRule::Required, 0, MaxramDirective},
    {"__MAXROM", OperandRule::Required, 0, MaxromDirective},
}};

constexpr bool RowsValid() {
  for (std::size_t i = 0; i < kDirectives.size(); ++i) {
    const DirectiveEntry& row = kDirectives[i];
    if (row.name.empty() || row.name.size() > 10 || row.labelFlag > 1) {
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

OperandRule DirectiveOperandRule(uint16_t index) { return DirectiveRow(index).operandRule; }

void DispatchDirective(Assembly& a, std::string_view label, std::string_view, uint16_t index,
                       std::string_view operands) {
  const DirectiveEntry& row = DirectiveRow(index);
  if (row.labelFlag == 0 && !label.empty()) a.diag.Report(Diagnostic::IllegalLabel, label);
  row.handler(a, label, operands);
}

}  // namespace kesta
