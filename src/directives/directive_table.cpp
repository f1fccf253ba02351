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
    {"#DEFINE", 0, 0, DefineDirective},
    {"#ELSE", 1, 0, DoElse},
    {"#ENDIF", 1, 0, DoEndif},
    {"#IF", 0, 0, DoIf},
    {"#IFDEF", 0, 0, DoIfdef},
    {"#IFNDEF", 0, 0, DoIfndef},
    {"#INCLUDE", 0, 0, IncludeDirective},
    {"#UNDEFINE", 0, 0, UndefineDirective},
    {".ELSE", 1, 0, DoElse},
    {".ENDIF", 1, 0, DoEndif},
    {".ENDW", 1, 0, DoEndw},
    {".FI", 1, 0, DoEndif},
    {".IF", 0, 0, DoIf},
    {".LOCAL", 0, 0, LocalDirective},
    {".SET", 0, 1, SetDirective},
    {".WHILE", 0, 0, DoWhile},
    {"ACCESS_OVR", 2, 1, AccessOvrDirective},
    {"BANKISEL", 0, 0, BankiselDirective},
    {"BANKSEL", 0, 0, BankselDirective},
    {"BCDIRECT", 0, 0, BcdirectDirective},
    {"CBLOCK", 2, 0, CblockDirective},
    {"CODE", 2, 1, CodeDirective},
    {"CONSTANT", 0, 0, ConstantDirective},
    {"DA", 0, 1, DaDirective},
    {"DATA", 0, 1, DataDirective},
    {"DB", 0, 1, DbDirective},
    {"DE", 0, 1, DeDirective},
    {"DT", 0, 1, DtDirective},
    {"DW", 0, 1, DataDirective},
    {"ELSE", 1, 0, DoElse},
    {"END", 1, 0, EndDirective},
    {"ENDC", 1, 0, EndcDirective},
    {"ENDIF", 1, 0, DoEndif},
    {"ENDM", 1, 0, EndMacroDirective},
    {"ENDW", 1, 0, DoEndw},
    {"EQU", 0, 1, EquDirective},
    {"ERROR", 0, 0, ErrorDirective},
    {"ERRORLEVEL", 0, 0, ErrorlevelDirective},
    {"EXITM", 1, 0, ExitMacro},
    {"EXPAND", 1, 0, ExpandDirective},
    {"EXTERN", 0, 0, ExternDirective},
    {"FILL", 0, 1, FillDirective},
    {"GLOBAL", 0, 0, GlobalDirective},
    {"IDATA", 2, 1, IdataDirective},
    {"IDATA_ACS", 2, 1, IdataAcsDirective},
    {"IF", 0, 0, DoIf},
    {"IFDEF", 0, 0, DoIfdef},
    {"IFNDEF", 0, 0, DoIfndef},
    {"INCLUDE", 0, 0, IncludeDirective},
    {"LIST", 2, 0, ListDirective},
    {"LOCAL", 0, 0, LocalDirective},
    {"MACRO", 2, 1, DefineMacro},
    {"MESSG", 0, 0, MessgDirective},
    {"NOEXPAND", 1, 0, NoexpandDirective},
    {"NOLIST", 1, 0, NolistDirective},
    {"ORG", 2, 1, OrgDirective},
    {"PAGE", 1, 0, PageDirective},
    {"PAGESEL", 0, 0, PageselDirective},
    {"PAGESELW", 0, 0, PageselwDirective},
    {"PROCESSOR", 0, 0, ProcessorDirective},
    {"RADIX", 0, 0, RadixDirective},
    {"RES", 0, 1, ResDirective},
    {"SET", 0, 1, SetDirective},
    {"SPAC", 2, 0, SpaceDirective},
    {"SPACE", 2, 0, SpaceDirective},
    {"STITLE", 0, 0, SubtitleDirective},
    {"SUBTITL", 0, 0, SubtitleDirective},
    {"SUBTITLE", 0, 0, SubtitleDirective},
    {"TITLE", 0, 0, TitleDirective},
    {"UDATA", 2, 1, UdataDirective},
    {"UDATA_ACS", 2, 1, UdataAcsDirective},
    {"UDATA_OVR", 2, 1, UdataOvrDirective},
    {"UDATA_SHR", 2, 1, UdataShrDirective},
    {"VARIABLE", 0, 0, VariableDirective},
    {"WHILE", 0, 0, DoWhile},
    {"__BADRAM", 0, 0, BadramDirective},
    {"__CONFIG", 0, 0, ConfigDirective},
    {"__FUSES", 0, 0, ConfigDirective},
    {"__IDLOCS", 0, 0, IdlocsDirective},
    {"__MAXRAM", 0, 0, MaxramDirective},
    {"__MAXROM", 0, 0, MaxromDirective},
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

void DispatchDirective(Assembly& a, std::string_view label, std::string_view, uint16_t index,
                       std::string_view operands) {
  const DirectiveEntry& row = DirectiveRow(index);
  if (row.labelFlag == 0 && !label.empty()) a.diag.Report(Diagnostic::IllegalLabel, label);
  row.handler(a, label, operands);
}

}  // namespace kesta
