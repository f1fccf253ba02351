/*
 * Checks how a processor is chosen and how long the choice lasts. SelectProcessor() rewrites the
 * name, looks it up in the table, fills the settings and defines a symbol for the part.
 * ProcessorDirective() adds the rules for source lines: it compares the name with one fixed on the
 * command line, refuses a change of core and reports unknown names. ProcessorPassStart() runs
 * before each pass and either restores the command line's choice or forgets the directive's.
 * Diagnostics are compared by number.
 */
#include "processor/processor.hpp"

#include <gtest/gtest.h>

#include "captured_diagnostics.hpp"
#include "directives/processor_directive.hpp"
#include "processor/processor_table.hpp"

namespace kesta {
namespace {

using testing::CapturingAssembly;
using Numbers = std::vector<int>;

TEST(ProcessorTable, RowsKeepTheirColumns) {
  const ProcessorInfo* first = FindProcessor("62QR21");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, &ProcessorTable()[0]);
  EXPECT_EQ(first->deviceId, 0x2020);
  EXPECT_EQ(first->core, CoreKind::Core14);
  EXPECT_EQ(first->lastProgramAddress, 0x1FFu);
  EXPECT_EQ(first->registerLimit, 0x7Fu);
  EXPECT_EQ(first->banks, 2);

  // A row with listed false is still found by name.
  const ProcessorInfo* hidden = FindProcessor("77Q60");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->listed);
  EXPECT_EQ(hidden->accessBankSplit, 0x5F);

  const ProcessorInfo* last = &ProcessorTable()[kProcessorCount - 1];
  EXPECT_EQ(last->name, "62E20");
  EXPECT_EQ(last->eepromSizeMinusOne, 0xFF);

  EXPECT_EQ(FindProcessor("77q10"), nullptr);  // the table is searched with upper-cased names
  EXPECT_EQ(FindProcessor(""), nullptr);
}

TEST(ProcessorSelect, PrefixCaseAndSettings) {
  CapturingAssembly t;
  std::string name = "kob77q10";
  // The name is an in-out argument: the prefix is removed and the rest upper-cased, so "kob77q10"
  // comes back as "77Q10". Callers that store or print the name afterwards get this form.
  EXPECT_EQ(SelectProcessor(t.a, name), 1);
  EXPECT_EQ(name, "77Q10");
  const ProcessorSettings& p = t.a.processor;
  EXPECT_EQ(p.core, CoreKind::Enhanced16);
  EXPECT_EQ(p.tableCore, CoreKind::Enhanced16);
  EXPECT_EQ(p.addressingMode, AddressingMode::Byte);
  EXPECT_EQ(p.lastProgramAddress, 0x3FFFu);
  EXPECT_EQ(p.registerLimit, 0xFFu);
  EXPECT_EQ(p.banks, 16);
  EXPECT_EQ(p.accessBankSplit, 0x7Fu);
  // The start follows from the split: 0xF00 + 0x7F + 1 = 0xF80. A split of 0x5F gives 0xF60 in the
  // same way.
  EXPECT_EQ(p.accessSfrStart, 0xF80u);
  EXPECT_EQ(p.debugName, "77Q10");
  EXPECT_EQ(p.objectInfo.deviceId, 0x7193);
  EXPECT_EQ(p.objectInfo.wordWidth, 8);
  EXPECT_FALSE(p.objectInfo.generic);
  EXPECT_EQ(p.ToAddressUnit(0x101), 0x101u);

  const SymbolEntry* symbol = t.a.symbols.FindSymbol("__77Q10");
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->kind, SymbolKind::Variable);
  EXPECT_EQ(symbol->value, 1);
  EXPECT_TRUE(t.Take().empty());
}

TEST(ProcessorSelect, AccessSplitMovesSfrStart) {
  CapturingAssembly t;
  std::string name = "77Q60";
  ASSERT_EQ(SelectProcessor(t.a, name), 1);
  EXPECT_EQ(t.a.processor.accessSfrStart, 0xF60u);
}

TEST(ProcessorSelect, AddressingModePerCore) {
  struct Case {
    std::string_view name;
    AddressingMode mode;
    uint8_t wordWidth;
  };
  const Case cases[] = {
      {"52Q35", AddressingMode::Word, 12}, {"62QR21", AddressingMode::Word, 14}, {"72QR43", AddressingMode::Word, 16},
      {"MEMB8", AddressingMode::None, 8},  {"MEMW16", AddressingMode::None, 16},
  };
  for (const Case& c : cases) {
    CapturingAssembly t;
    std::string name{c.name};
    ASSERT_EQ(SelectProcessor(t.a, name), 1) << c.name;
    EXPECT_EQ(t.a.processor.addressingMode, c.mode) << c.name;
    EXPECT_EQ(t.a.processor.objectInfo.wordWidth, c.wordWidth) << c.name;
  }
  CapturingAssembly t;
  std::string name = "62QR21";
  SelectProcessor(t.a, name);
  // In word mode the address is halved and the odd byte dropped: 0x101 / 2 = 0x80. In byte mode it
  // is returned unchanged.
  EXPECT_EQ(t.a.processor.ToAddressUnit(0x101), 0x80u);
}

TEST(ProcessorSelect, GenericRowSetsTheFlag) {
  CapturingAssembly t;
  std::string name = "kob62qxx";
  ASSERT_EQ(SelectProcessor(t.a, name), 1);
  EXPECT_TRUE(t.a.processor.objectInfo.generic);
  EXPECT_NE(t.a.symbols.FindSymbol("__62QXX"), nullptr);
}

// A failed lookup still rewrites the name and sets debugName, which is cut to 8 characters:
// "77Q10ABCD" becomes "77Q10ABC". Nothing is selected and no symbol is defined.
TEST(ProcessorSelect, NamesFoundInNoRow) {
  struct Case {
    std::string given;
    std::string rewritten;
    std::string debugName;
  };
  const Case cases[] = {
      {"kob", "KOB", "KOB"},  // the bare prefix is not stripped
      {"77Q10ABCD", "77Q10ABCD", "77Q10ABC"},
      {"KOB99Z99", "99Z99", "99Z99"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    CapturingAssembly t;
    std::string name = c.given;
    EXPECT_EQ(SelectProcessor(t.a, name), 0) << c.given;
    EXPECT_EQ(name, c.rewritten);
    EXPECT_EQ(t.a.processor.debugName, c.debugName);
    EXPECT_FALSE(t.a.processor.Selected());
    EXPECT_EQ(t.a.symbols.Size(), 0u);
  }
}

// Only debugName changes on a failed search, so it can name a part that the other settings do not
// describe. Warning 223 is given although the new name is unknown, because a processor was already
// selected.
TEST(ProcessorSelect, FailedSearchKeepsEarlierSettings) {
  CapturingAssembly t;
  std::string name = "62QR21";
  ASSERT_EQ(SelectProcessor(t.a, name), 1);
  name = "NOSUCH";
  EXPECT_EQ(SelectProcessor(t.a, name), 0);
  EXPECT_EQ(t.Take(), Numbers{223});
  EXPECT_EQ(t.a.processor.core, CoreKind::Core14);
  EXPECT_EQ(t.a.processor.lastProgramAddress, 0x1FFu);
  EXPECT_EQ(t.a.processor.debugName, "NOSUCH");
}

TEST(ProcessorDirective, SameCoreReplacesOtherCoreIsRefused) {
  CapturingAssembly t;
  ProcessorDirective(t.a, "", "62QR21");
  ProcessorDirective(t.a, "", "62E20");
  EXPECT_EQ(t.Take(), Numbers{223});
  // 0xFF comes from the 62E20 row and shows that the second directive took effect. The symbol of
  // the first part stays defined beside the new one.
  EXPECT_EQ(t.a.processor.eepromSizeMinusOne, 0xFF);
  EXPECT_NE(t.a.symbols.FindSymbol("__62QR21"), nullptr);
  EXPECT_NE(t.a.symbols.FindSymbol("__62E20"), nullptr);

  ProcessorDirective(t.a, "", "77Q10");
  EXPECT_EQ(t.Take(), (Numbers{223, 130}));
  // A part with another core is refused before anything is changed: core, tableCore and the
  // symbols remain as they were.
  EXPECT_EQ(t.a.processor.core, CoreKind::Core14);
  EXPECT_EQ(t.a.processor.tableCore, CoreKind::Core14);
  EXPECT_EQ(t.a.symbols.FindSymbol("__77Q10"), nullptr);
}

// The message shows the operand without prefix and trailing blank, in upper case, and with all 9
// characters, not the 8 kept in debugName.
TEST(ProcessorDirective, UnknownNameNamesTheRewrittenOperand) {
  CapturingAssembly t;
  ProcessorDirective(t.a, "", "kob77q10abcd ");
  ASSERT_EQ(t.lines.size(), 1u);
  EXPECT_NE(t.lines[0].find("[132]"), std::string::npos);
  EXPECT_NE(t.lines[0].find("Unknown processor (77Q10ABCD)"), std::string::npos) << t.lines[0];
}

// Silence does not mean that the rules are off: the first directive selects in pass 1, and the
// switch to another core is still refused.
TEST(ProcessorDirective, PassOneReportsNothing) {
  CapturingAssembly t;
  t.a.pass.pass1 = true;
  ProcessorDirective(t.a, "", "62QR21");
  ProcessorDirective(t.a, "", "77Q10");
  ProcessorDirective(t.a, "", "nosuch");
  EXPECT_TRUE(t.Take().empty());
  EXPECT_EQ(t.a.processor.core, CoreKind::Core14);
}

// What the command line does with /p77q10.
void SelectOnCommandLine(Assembly& a, std::string name) {
  a.pass.pass1 = true;
  ASSERT_EQ(SelectProcessor(a, name), 1);
  a.settings.processorFixed = true;
  // Stored after the selection, when name already has its rewritten form. The directive's operand
  // is compared with this form.
  a.commandLineDefines.names[0] = name;
}

TEST(ProcessorDirective, CommandLineProcessorStands) {
  struct Case {
    std::string_view operand;
    Numbers expected;
  };
  // "7Q1" passes without a warning because it occurs within "77Q10"; the longer "77Q10ABCD" does
  // not. Whatever the operand, the command line's processor stays selected.
  const Case cases[] = {
      {"62QR21", {215}}, {"77Q10", {}}, {"kob77q10", {}}, {"7Q1", {}}, {"77Q10ABCD", {215}},
  };
  for (const Case& c : cases) {
    CapturingAssembly t;
    SelectOnCommandLine(t.a, "77q10");
    // Needed to see warning 215, as pass 1 reports nothing.
    t.a.pass.pass1 = false;
    ProcessorDirective(t.a, "", c.operand);
    EXPECT_EQ(t.Take(), c.expected) << c.operand;
    EXPECT_EQ(t.a.processor.core, CoreKind::Enhanced16);
    EXPECT_EQ(t.a.processor.debugName, "77Q10");
  }
}

TEST(ProcessorPassStart, CommandLineSelectionAcrossPasses) {
  CapturingAssembly t;
  SelectOnCommandLine(t.a, "kob77q10");
  EXPECT_EQ(t.a.commandLineDefines.names[0], "77Q10");

  ProcessorPassStart(t.a);  // pass 1: the selection made while reading the options stands
  EXPECT_EQ(t.a.processor.core, CoreKind::Enhanced16);

  // With the table emptied, finding __77Q10 afterwards proves that the start of pass 2 defined it
  // again.
  t.a.symbols.Clear();
  t.a.pass.pass1 = false;
  ProcessorPassStart(t.a);
  EXPECT_EQ(t.a.processor.core, CoreKind::Enhanced16);
  EXPECT_NE(t.a.symbols.FindSymbol("__77Q10"), nullptr);
  EXPECT_TRUE(t.Take().empty());  // no warning 223: the core was reset first
}

// Only the selection itself is dropped between passes. tableCore and addressingMode keep their
// values, so code that depends on them still works before the directive is reached again.
TEST(ProcessorPassStart, DirectiveSelectionIsForgottenButTablesStay) {
  CapturingAssembly t;
  t.a.pass.pass1 = true;
  ProcessorPassStart(t.a);
  ProcessorDirective(t.a, "", "62QR21");

  t.a.pass.pass1 = false;
  ProcessorPassStart(t.a);
  EXPECT_FALSE(t.a.processor.Selected());
  EXPECT_EQ(t.a.processor.tableCore, CoreKind::Core14);
  EXPECT_EQ(t.a.processor.addressingMode, AddressingMode::Word);

  ProcessorDirective(t.a, "", "62QR21");  // selected again in pass 2 without warning 223
  EXPECT_TRUE(t.Take().empty());
  EXPECT_TRUE(t.a.processor.Selected());

  t.a.pass.pass1 = true;
  ProcessorPassStart(t.a);
  EXPECT_FALSE(t.a.processor.Selected());
}

}  // namespace
}  // namespace kesta
