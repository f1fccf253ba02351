/*
 * Checks assignments on two levels. The first tests call the operator arithmetic directly, with
 * plain numbers; the fixture's tests run whole assignments through ExecuteAssignment and then look
 * at the symbol table, the listing's code field and the reports. Both levels meet at division by
 * zero, where the arithmetic gives no value and the assignment turns that into a report and a
 * stored 0.
 */
#include "expr/assignment.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "driver/assembly.hpp"

namespace kesta {
namespace {

TEST(AssignmentOperator, ComputesEachOperatorIn32Bits) {
  struct Case {
    std::string op;
    int32_t current;
    int32_t operand;
    int32_t expected;
  };
  // Results wrap to 32 bits and division truncates toward zero. A shift uses its count modulo 32,
  // so 33 shifts by 1 and 32 by nothing, and a negative count shifts the other way: 16 <<= -2 is
  // 4. The right shift fills with zeros, so -16, FFFFFFF0, gives 3FFFFFFC. INT32_MIN divided by -1
  // must be handled apart, since its true quotient does not fit and the plain C++ division is
  // undefined.
  const std::vector<Case> cases = {
      {"=", 7, 3, 3},
      {"+=", 7, 3, 10},
      {"+=", INT32_MAX, 1, INT32_MIN},
      {"-=", 7, 10, -3},
      {"-=", INT32_MIN, 1, INT32_MAX},
      {"*=", 7, -3, -21},
      {"*=", 0x10000, 0x10000, 0},
      {"/=", 7, 2, 3},
      {"/=", -7, 2, -3},
      {"/=", 7, -2, -3},
      {"/=", INT32_MIN, -1, INT32_MIN},
      {"%=", 7, 3, 1},
      {"%=", -7, 3, -1},
      {"%=", 7, -3, 1},
      {"%=", INT32_MIN, -1, 0},
      {"<<=", 1, 4, 16},
      {"<<=", 16, -2, 4},
      {"<<=", 1, 33, 2},
      {"<<=", 1, 32, 1},
      {"<<=", -1, INT32_MIN, -1},
      {">>=", -16, 2, 0x3FFFFFFC},
      {">>=", 1, -3, 8},
      {">>=", 256, 36, 16},
      {"&=", 0x0F0F, 0x00FF, 0x000F},
      {"|=", 0x0F00, 0x00F0, 0x0FF0},
      {"^=", 0x0FF0, 0x00FF, 0x0F0F},
      {"++", 41, 0, 42},
      {"++", INT32_MAX, 0, INT32_MIN},
      {"--", 0, 0, -1},
  };
  for (const Case& c : cases) {
    const std::optional<int32_t> result = ApplyAssignmentOperator(c.op, c.current, c.operand);
    ASSERT_TRUE(result.has_value()) << c.current << ' ' << c.op << ' ' << c.operand;
    EXPECT_EQ(*result, c.expected) << c.current << ' ' << c.op << ' ' << c.operand;
  }
}

// The missing value lets the caller tell a division by zero from a result that is really 0.
TEST(AssignmentOperator, DivisionAndRemainderByZeroHaveNoValue) {
  EXPECT_FALSE(ApplyAssignmentOperator("/=", 5, 0).has_value());
  EXPECT_FALSE(ApplyAssignmentOperator("%=", 5, 0).has_value());
}

TEST(AssignmentOperator, CodeFieldIsTwoBlanksAndEightHexDigits) {
  EXPECT_EQ(AssignmentCodeField(0x1A), "  0000001A");
  EXPECT_EQ(AssignmentCodeField(-1), "  FFFFFFFF");
}

// Second-pass assignments through the evaluator and the symbol table.
class AssignmentTest : public ::testing::Test {
 protected:
  // Passing the stream here needs screen to be declared before a, because members are constructed
  // in the order of their declaration.
  AssignmentTest() : a(screen) {
    a.pass.pass1 = false;
    // The callback stores a pointer to this fixture, so the reports land in its own vector, one
    // listing line each.
    a.diag.SetSite(DiagnosticSite{.assemblyActive = {},
                                  .describe = {},
                                  .listDiagnostic = [this](std::string_view line) { reports.emplace_back(line); },
                                  .listingToConsole = {}});
  }
  // The number is matched with its brackets, as [113], so the same digits elsewhere in a line do
  // not count.
  bool Reported(Diagnostic id) const {
    const std::string tag = "[" + std::to_string(NumberOf(id)) + "]";
    for (const std::string& line : reports)
      if (line.find(tag) != std::string::npos) return true;
    return false;
  }
  // An unknown name fails the test but returns a default entry, so the checks after it go on
  // without a null pointer. A name expected to be absent is looked up with FindSymbol instead.
  SymbolEntry Symbol(std::string_view name) const {
    const SymbolEntry* entry = a.symbols.FindSymbol(name);
    EXPECT_NE(entry, nullptr) << name;
    return entry ? *entry : SymbolEntry{};
  }

  std::ostringstream screen;
  Assembly a;
  std::vector<std::string> reports;
};

TEST_F(AssignmentTest, NewNameBecomesAVariableAndCompoundOperatorsUpdateIt) {
  ExecuteAssignment(a, "N", "=", "0x10");
  EXPECT_EQ(Symbol("N").kind, SymbolKind::Variable);
  EXPECT_EQ(Symbol("N").value, 0x10);
  EXPECT_EQ(a.listing.CodeField(), "  00000010");

  // The operand is evaluated with the old N: 0x10 + (0x10 + 2) = 0x22.
  ExecuteAssignment(a, "N", "+=", "N + 2");
  EXPECT_EQ(Symbol("N").value, 0x22);
  EXPECT_EQ(a.listing.CodeField(), "  00000022");

  // The shift by -2 goes right: 0x22 is 34, and 34 / 4 leaves 8.
  ExecuteAssignment(a, "N", "<<=", "-2");
  EXPECT_EQ(Symbol("N").value, 8);
  EXPECT_TRUE(reports.empty());
}

// The unknown name counts as 0 after the report, so the increment still defines it, with the value
// 1.
TEST_F(AssignmentTest, IncrementOfAnUnknownNameGivesOneWithError113) {
  ExecuteAssignment(a, "FRESH", "++", "");
  EXPECT_TRUE(Reported(Diagnostic::UndefinedSymbol));
  EXPECT_EQ(Symbol("FRESH").kind, SymbolKind::Variable);
  EXPECT_EQ(Symbol("FRESH").value, 1);
}

// The old 9 does not survive the failed operation; both the symbol and the code field show 0.
TEST_F(AssignmentTest, RemainderByZeroReportsAndSetsZero) {
  ExecuteAssignment(a, "R", "=", "9");
  ExecuteAssignment(a, "R", "%=", "0");
  EXPECT_TRUE(Reported(Diagnostic::DivideByZero));
  EXPECT_EQ(Symbol("R").value, 0);
  EXPECT_EQ(a.listing.CodeField(), "  00000000");
}

// A constant accepts an assignment that gives its present value, 4. The += would make it 5, so it
// is reported and the 4 stays.
TEST_F(AssignmentTest, ConstantKeepsItsKindAndRejectsAnotherValue) {
  a.symbols.DefineSymbol("K", SymbolKind::Constant, 4);
  ExecuteAssignment(a, "K", "=", "4");
  EXPECT_TRUE(reports.empty());
  ExecuteAssignment(a, "K", "+=", "1");
  EXPECT_TRUE(Reported(Diagnostic::DuplicateLabel));
  EXPECT_EQ(Symbol("K").kind, SymbolKind::Constant);
  EXPECT_EQ(Symbol("K").value, 4);
}

TEST_F(AssignmentTest, AssignmentInsideAnExpansionUpdatesItsLocalName) {
  a.symbols.SetLocalScopeId(1, 2);
  a.nesting.macroDepth = 1;
  a.symbols.DefineSymbol("_2I", SymbolKind::LocalName, 3);
  ExecuteAssignment(a, "I", "--", "");
  EXPECT_EQ(a.symbols.FindSymbol("I"), nullptr);
  EXPECT_EQ(Symbol("_2I").value, 2);
  EXPECT_EQ(Symbol("_2I").kind, SymbolKind::LocalName);
}

}  // namespace
}  // namespace kesta
