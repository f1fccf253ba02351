/*
 * Calls the handlers of symbol, constant block and location directives directly, without going
 * through source lines. Each test sets up an assembly, passes a label and an operand text, then
 * reads the effect from the symbol table, the location counter or the listing's code field.
 * Reported numbers are taken out after each step, so each expectation covers just the calls since
 * the last Take. State such as the block counter and the radix carries over between calls within a
 * test, which makes their order matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "captured_diagnostics.hpp"
#include "directives/location_directives.hpp"
#include "directives/processor_directive.hpp"
#include "directives/symbol_directives.hpp"

namespace kesta {
namespace {

int32_t ValueOf(Assembly& a, std::string_view name) {
  // A missing name fails the test and yields -1 instead of following a null pointer.
  const SymbolEntry* entry = a.symbols.FindSymbol(name);
  EXPECT_NE(entry, nullptr) << name;
  return entry ? entry->value : -1;
}

TEST(DirectiveSymbols, EquAndSet) {
  testing::CapturingAssembly t;
  // EQU without a label gives report 111 and defines nothing.
  EquDirective(t.a, "", "5");
  EXPECT_EQ(t.Take(), std::vector<int>{111});
  EXPECT_EQ(t.a.symbols.Size(), 0u);

  EquDirective(t.a, "width", "0x2A");
  EXPECT_EQ(ValueOf(t.a, "width"), 0x2A);
  EXPECT_EQ(t.a.symbols.FindSymbol("width")->kind, SymbolKind::Constant);
  EXPECT_EQ(t.a.listing.CodeField(), "  0000002A");

  // SET may change a value without a report, and -1 is listed as eight hex digits in two's
  // complement.
  SetDirective(t.a, "step", "1");
  SetDirective(t.a, "step", "-1");
  EXPECT_TRUE(t.Take().empty());
  EXPECT_EQ(ValueOf(t.a, "step"), -1);
  EXPECT_EQ(t.a.symbols.FindSymbol("step")->kind, SymbolKind::Variable);
  EXPECT_EQ(t.a.listing.CodeField(), "  FFFFFFFF");
}

TEST(DirectiveSymbols, ValueLists) {
  testing::CapturingAssembly t;
  ConstantDirective(t.a, "", "a=1, b=2");
  EXPECT_TRUE(t.Take().empty());
  EXPECT_EQ(ValueOf(t.a, "a"), 1);
  EXPECT_EQ(ValueOf(t.a, "b"), 2);
  // The code field shows the first value of the list in four digits: 0001 for a, not 0002 for b.
  EXPECT_EQ(t.a.listing.CodeField(), "  0001");

  // A constant needs a value: the report quotes the name and no symbol is made.
  ConstantDirective(t.a, "", "c");
  ASSERT_EQ(t.lines.size(), 1u);
  EXPECT_NE(t.lines[0].find("[128]"), std::string::npos);
  EXPECT_NE(t.lines[0].find("value for \"c\""), std::string::npos);
  t.lines.clear();
  EXPECT_EQ(t.a.symbols.FindSymbol("c"), nullptr);

  // An empty item after the last comma is reported, but the items before it keep their values.
  ConstantDirective(t.a, "", "d=4,");
  EXPECT_EQ(t.Take(), std::vector<int>{128});
  EXPECT_EQ(ValueOf(t.a, "d"), 4);

  // The item without a value is skipped and the list goes on, so f is still defined.
  ConstantDirective(t.a, "", "e=, f=6");
  EXPECT_EQ(t.Take(), std::vector<int>{128});
  EXPECT_EQ(t.a.symbols.FindSymbol("e"), nullptr);
  EXPECT_EQ(ValueOf(t.a, "f"), 6);

  // Unlike a constant, a variable without a value becomes 0 with no report.
  VariableDirective(t.a, "", "x, y=0x1234");
  EXPECT_TRUE(t.Take().empty());
  EXPECT_EQ(ValueOf(t.a, "x"), 0);
  EXPECT_EQ(ValueOf(t.a, "y"), 0x1234);
  EXPECT_EQ(t.a.symbols.FindSymbol("x")->kind, SymbolKind::Variable);
  EXPECT_EQ(t.a.listing.CodeField(), "  0000");
}

TEST(DirectiveSymbols, ExternalNamesTakeNoValue) {
  testing::CapturingAssembly t;
  t.a.settings.objectMode = true;
  // An external with a value is reported and not defined, while the plain name after it is still
  // entered.
  DefineValueList(t.a, "ext1=3, ext2", ValueListKind::External);
  ASSERT_EQ(t.lines.size(), 1u);
  EXPECT_NE(t.lines[0].find("[127]"), std::string::npos);
  EXPECT_NE(t.lines[0].find("external \"ext1\""), std::string::npos);
  EXPECT_EQ(t.a.symbols.FindSymbol("ext1"), nullptr);
  EXPECT_EQ(t.a.symbols.SymbolKindOf("ext2"), SymbolKind::External);
}

TEST(DirectiveSymbols, BlockOfConstants) {
  testing::CapturingAssembly t;
  CblockDirective(t.a, "", "0x20");
  EXPECT_TRUE(t.a.cblock.inside);
  // The number after a colon is how far the counter moves: a takes 0x20, b takes 0x21 and moves on
  // by 2, c takes 0x23, and the counter ends at 0x24.
  CblockLine(t.a, "  a, b:2, c");
  EXPECT_EQ(t.a.listing.CodeField(), "  00000020");
  CblockLine(t.a, "");
  EXPECT_EQ(t.a.listing.CodeField(), "");
  CblockLine(t.a, " ENDC");
  EXPECT_TRUE(t.Take().empty());
  EXPECT_FALSE(t.a.cblock.inside);
  EXPECT_EQ(ValueOf(t.a, "a"), 0x20);
  EXPECT_EQ(ValueOf(t.a, "b"), 0x21);
  EXPECT_EQ(ValueOf(t.a, "c"), 0x23);
  EXPECT_EQ(t.a.cblock.counter, 0x24);

  // A later block without an operand continues where the last one ended.
  CblockDirective(t.a, "", "");
  // Starting at 0x24, adding 0xFFFF gives 0x10023, of which 0x23 is left for e. The step 0x10000
  // does not fit in 16 bits, is reported once and counts as 0, so f gets 0x23 too.
  CblockLine(t.a, "d:0xFFFF, e:0x10000, f");
  CblockLine(t.a, "ENDC");
  EXPECT_EQ(t.Take(), std::vector<int>{205});
  EXPECT_EQ(ValueOf(t.a, "d"), 0x24);
  EXPECT_EQ(ValueOf(t.a, "e"), 0x23);
  EXPECT_EQ(ValueOf(t.a, "f"), 0x23);
  EXPECT_EQ(t.a.cblock.counter, 0x24);
}

TEST(DirectiveSymbols, BlockOfConstantsDiagnostics) {
  testing::CapturingAssembly t;
  // The first block without a start value is reported and begins at 0, as the values of g and h
  // show.
  CblockDirective(t.a, "", "");
  EXPECT_EQ(t.Take(), std::vector<int>{313});
  // The empty item between the commas gives 128, the comma at the end 210, and neither uses up a
  // value.
  CblockLine(t.a, " g, ,h,");
  EXPECT_EQ(t.Take(), (std::vector<int>{128, 210}));
  EXPECT_EQ(ValueOf(t.a, "g"), 0);
  EXPECT_EQ(ValueOf(t.a, "h"), 1);
  // Only a blank or the end of the line makes ENDC the end of the block.
  CblockLine(t.a, " ENDC\t");
  EXPECT_TRUE(t.a.cblock.inside);
  t.Take();
  // Extra text after ENDC is reported, yet the block ends.
  CblockLine(t.a, " endc extra");
  EXPECT_EQ(t.Take(), std::vector<int>{127});
  EXPECT_FALSE(t.a.cblock.inside);
  EndcDirective(t.a, "", "");
  EXPECT_EQ(t.Take(), std::vector<int>{144});
}

TEST(DirectiveLocation, OrgOnWordAndByteAddressedCores) {
  testing::CapturingAssembly t;
  std::string name = "62Q15";
  ASSERT_EQ(SelectProcessor(t.a, name), 1);
  // On this core the counter holds bytes while operand, label and listing use words: word 0x100 is
  // byte 0x200.
  OrgDirective(t.a, "start", "0x100");
  EXPECT_TRUE(t.Take().empty());
  EXPECT_EQ(t.a.location.counter, 0x200);
  EXPECT_EQ(ValueOf(t.a, "start"), 0x100);
  EXPECT_EQ(t.a.listing.CodeField(), "0100   ");
  OrgDirective(t.a, "", "");
  EXPECT_EQ(t.Take(), std::vector<int>{128});
  EXPECT_EQ(t.a.location.counter, 0x200);

  testing::CapturingAssembly e;
  std::string enhanced = "77Q45";
  ASSERT_EQ(SelectProcessor(e.a, enhanced), 1);
  // An odd address is reported but still taken. In object mode ORG is refused, and the counter
  // keeps its old value.
  OrgDirective(e.a, "", "0x101");
  EXPECT_EQ(e.Take(), std::vector<int>{157});
  EXPECT_EQ(e.a.location.counter, 0x101);
  e.a.settings.objectMode = true;
  OrgDirective(e.a, "", "0x200");
  EXPECT_EQ(e.Take(), std::vector<int>{147});
  EXPECT_EQ(e.a.location.counter, 0x101);
}

TEST(DirectiveLocation, RadixWords) {
  testing::CapturingAssembly t;
  RadixDirective(t.a, "", "dec");
  EXPECT_EQ(t.a.eval.radix, Radix::Decimal);
  RadixDirective(t.a, "", "Octal");
  EXPECT_EQ(t.a.eval.radix, Radix::Octal);
  EXPECT_TRUE(t.Take().empty());
  // An unknown word falls back to hexadecimal instead of keeping octal; with a fixed radix, the
  // directive is reported and has no effect.
  RadixDirective(t.a, "", "TEN");
  EXPECT_EQ(t.Take(), std::vector<int>{218});
  EXPECT_EQ(t.a.eval.radix, Radix::Hexadecimal);
  t.a.settings.radixFixed = true;
  RadixDirective(t.a, "", "dec");
  EXPECT_EQ(t.Take(), std::vector<int>{216});
  EXPECT_EQ(t.a.eval.radix, Radix::Hexadecimal);
}

TEST(DirectiveLocation, EndReportsWhatIsStillOpen) {
  testing::CapturingAssembly t;
  EndDirective(t.a, "", "");
  EXPECT_TRUE(t.a.pass.endSeen);
  EXPECT_TRUE(t.Take().empty());

  testing::CapturingAssembly open;
  open.a.cblock.inside = true;
  open.a.ifLevels.depth = 1;
  EndDirective(open.a, "", "");
  EXPECT_TRUE(open.a.pass.endSeen);
  // END reports what is open but does not close it, so the block flag stays set.
  EXPECT_EQ(open.Take(), (std::vector<int>{129, 212}));
  EXPECT_TRUE(open.a.cblock.inside);
}

}  // namespace
}  // namespace kesta
