#include "expr/evaluator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "captured_diagnostics.hpp"
#include "expr/expression_parser.hpp"

namespace kesta {
namespace {

using testing::CapturingAssembly;

// One table row. The reports are diagnostic numbers in the order they are raised, so {114, 311}
// differs from {311, 114}, and an empty list demands silence.
struct ExpressionCase {
  std::string_view text;
  int32_t value;
  std::vector<int> reports;
};

void Prepare(CapturingAssembly& t) {
  t.a.eval.radix = Radix::Decimal;
  t.a.symbols.DefineSymbol("COUNT", SymbolKind::Constant, 0x20);
  t.a.symbols.DefineSymbol("Loop", SymbolKind::AddressLabel, 0x10);
  t.a.symbols.DefineSymbol("v", SymbolKind::Variable, 3);
  t.a.symbols.DefineSymbol("MAC", SymbolKind::Macro, 0);
  t.lines.clear();
}

// Each case on an assembly of its own, then all of them in turn on one assembly: the tree an
// evaluation reuses must carry nothing from one operand to the next, errors included.
void ExpectCases(const std::vector<ExpressionCase>& cases) {
  for (const ExpressionCase& c : cases) {
    CapturingAssembly t;
    Prepare(t);
    EXPECT_EQ(Evaluate(t.a, c.text), c.value) << c.text;
    EXPECT_EQ(t.Take(), c.reports) << c.text;
  }
  CapturingAssembly shared;
  Prepare(shared);
  for (const ExpressionCase& c : cases) {
    EXPECT_EQ(Evaluate(shared.a, c.text), c.value) << c.text << " after the cases before it";
    EXPECT_EQ(shared.Take(), c.reports) << c.text << " after the cases before it";
  }
}

// Division truncates toward zero and the remainder takes the dividend's sign: -7 / 2 is -3 and -7
// % 2 is -1. A negative count shifts the other way, so 16 << -2 is 16 >> 2, which is 4. HIGH, PAGE
// and BANK give bits 8 to 15 and UPPER gives bits 16 to 23. The first three report 311 for an
// operand beyond 16 bits but still return the byte, so PAGE 12345h is 23h.
TEST(EvaluatorOperators, ValuesOfEveryOperator) {
  ExpectCases({
      {"6 * 7", 42, {}},
      {"-7 / 2", -3, {}},
      {"7 / -2", -3, {}},
      {"7 % -2", 1, {}},
      {"-7 % 2", -1, {}},
      {"2 + 3", 5, {}},
      {"2 - 3", -1, {}},
      {"1 << 4", 16, {}},
      {"1 << 33", 2, {}},  // counts modulo 32
      {"16 << -2", 4, {}},
      {"80000000h >> 31", 1, {}},  // zero-filling
      {"-1 >> 28", 15, {}},
      {"16 >> -2", 64, {}},
      {"-1 < 1", 1, {}},
      {"1 > 2", 0, {}},
      {"2 <= 2", 1, {}},
      {"1 >= 2", 0, {}},
      {"5 == 5", 1, {}},
      {"5 != 5", 0, {}},
      {"0F0h & 3Ch", 0x30, {}},
      {"0FFh ^ 0Fh", 0xF0, {}},
      {"0F0h | 0Fh", 0xFF, {}},
      {"3 ^ 5 | 1", 7, {}},
      {"3 && 4", 1, {}},
      {"3 && 0", 0, {}},
      {"0 || 2", 1, {}},
      {"0 || 0", 0, {}},
      {"-5", -5, {}},
      {"+5", 5, {}},
      {"!0", 1, {}},
      {"!5", 0, {}},
      {"~0", -1, {}},
      {"--5", 5, {}},
      {"~~5", 5, {}},
      {"!!7", 1, {}},
      {"LOW 1234h", 0x34, {}},
      {"low -1", 0xFF, {}},
      {"HIGH 1234h", 0x12, {}},
      {"PAGE 1234h", 0x12, {}},
      {"bank 1FFh", 1, {}},
      {"BANK 0FFFFh", 0xFF, {}},
      {"UPPER 123456h", 0x12, {}},
      {"UPPER -1", 0xFF, {}},
      {"HIGH 10000h", 0, {311}},
      {"HIGH -1", 0xFF, {311}},
      {"PAGE 12345h", 0x23, {311}},
      {"BANK -2", 0xFF, {311}},
  });
}

// Overflow keeps the low 32 bits: 10000h * 10000h is 2 to the 32nd and leaves 0. The lowest value
// divided by -1 needs care in the evaluator, because that division is undefined in C++ and traps
// on common processors; here it must give INT32_MIN with remainder 0.
TEST(EvaluatorOperators, WrapsIn32Bits) {
  ExpectCases({
      {"7FFFFFFFh + 1", INT32_MIN, {}},
      {"80000000h - 1", INT32_MAX, {}},
      {"-80000000h", INT32_MIN, {}},
      {"80000000h / -1", INT32_MIN, {}},
      {"80000000h % -1", 0, {}},
      {"10000h * 10000h", 0, {}},
      {"0FFFFFFFFh * 0FFFFFFFFh", 1, {}},
      {"1 << 31", INT32_MIN, {}},
      {"1 << -80000000h", 1, {}},
      {"0x1FFFFFFFF", -1, {}},
  });
}

// A division by zero reports 114 and counts as 0 while the rest goes on. && and || must skip a
// right operand that cannot change the result, which shows in these rows as a missing 114.
TEST(EvaluatorOperators, DivideByZeroAndShortCircuit) {
  ExpectCases({
      {"1 / 0", 0, {114}},
      {"1 % 0", 0, {114}},
      {"1 / 0 + 5", 5, {114}},  // only that division is 0
      {"1 / 0 + 2 / 0", 0, {114, 114}},
      {"0 && 1 / 0", 0, {}},
      {"1 || 1 / 0", 1, {}},
      {"1 && 1 / 0", 0, {114}},
      {"HIGH 10000h + 1 / 0", 0, {114, 311}},  // the right operand is evaluated first
  });
}

// An incoming operator is compared with the precedence of the tree's root alone. In 1 << 2 + 3 *
// 4, + binds tighter than the root << and takes over its right operand, giving 1 << (2 + 3). Then
// * is compared with << again and takes the whole (2 + 3), giving 1 << 20, where usual precedence
// would shift by 14.
TEST(EvaluatorGrouping, RootOnlyComparison) {
  ExpectCases({
      {"2 + 3 * 4", 14, {}},
      {"2 * 3 + 4", 10, {}},
      {"10 - 3 - 2", 5, {}},
      {"100 / 10 / 5", 2, {}},
      {"1 + 2 * 3 * 4", 25, {}},
      {"6 & 3 == 3 + 1", 2, {}},        // 6 & ((3 == 3) + 1)
      {"1 << 2 + 3 * 4", 1 << 20, {}},  // 1 << ((2 + 3) * 4)
      {"(1 << 2) + 3", 7, {}},
      {"HIGH 1234h + 1", 0x13, {}},
      {"HIGH (1234h + 1)", 0x12, {}},
      {"-2 * 3", -6, {}},
      {"2 * -5", -10, {}},
      {"1 - -5", 6, {}},
      {"2*(3+4)", 14, {}},
      {"(2+3)*(4+1)", 25, {}},
      {"3+(1+2)*4", 15, {}},
      {"((((1))))", 1, {}},
      {"-(2+3)", -5, {}},
      {"~(1|2)", -4, {}},
      {"1+2-3+4", 4, {}},
      {"1 || 0 && 0", 1, {}},  // && read at once as the right operand of ||
      {"0 && 0 || 1", 1, {}},
  });
}

// Covers operands that directly follow a tighter operator: literals in several notations, symbols,
// unary operators and groups. Parsing must go on normally behind them, as 2 * (1 + 1) + 1 gives 5.
TEST(EvaluatorGrouping, OperandsReadAtOnce) {
  ExpectCases({
      {"1 + 'A'", 66, {}},
      {"2 * 'A'", 130, {}},
      {"2 * \"A\"", 130, {}},
      {"2 * '\\''", 78, {}},
      {"2 * ' '", 64, {}},
      {"2 * H'10'", 32, {}},
      {"2 * 0x10", 32, {}},
      {"2 * .10", 20, {}},
      {"2 * 10h", 32, {}},
      {"2 * COUNT", 64, {}},
      {"2 * ~1", -4, {}},
      {"2 * (1 + 1) + 1", 5, {}},
      {"2 * HIGH 1234h", 0x24, {}},
      {"1 + 2 * HIGH 1234h", 0, {128}},  // read at once, the word alone is the operand
  });
}

// Blank text is a valid 0. An operand that cannot be used is reported and counts as 0 while the
// sum goes on, so missing + 1 is 1. A literal of two characters keeps its first, so 'AB' + 1 is 65
// + 1.
TEST(EvaluatorOperands, LiteralsSymbolsAndKinds) {
  ExpectCases({
      {"", 0, {}},
      {"   ", 0, {}},
      {".10 + 1", 11, {}},
      {"B'1010' + 1", 11, {}},
      {"'AB' + 1", 66, {124}},
      {"COUNT + 1", 0x21, {}},
      {"Loop", 0x10, {}},
      {"v * v", 9, {}},
      {"loop", 0, {113}},  // case-sensitive
      {"missing + 1", 1, {113}},
      {"MAC + 1", 1, {225}},
  });
}

TEST(EvaluatorSyntax, ErrorsGiveZero) {
  ExpectCases({
      {"- 5", 0, {128}},
      {"1 +", 0, {128}},
      {"1 + * 2", 0, {128}},
      {"* 2", 0, {128}},
      {"(1", 0, {109}},
      {"(1 + (2)", 0, {109}},
      {"1)", 0, {110}},
      {")", 0, {110}},
      {"()", 0, {124}},
      {"( )", 0, {124}},
      {"1 2", 0, {112}},
      {"1 (2)", 0, {112}},
      {"(1)(2)", 0, {112}},
      {"COUNT Loop", 0, {112}},
      {"1 + 2 ~3", 0, {112}},
      {"1 ~2", 0, {128}},
      {"1 ` 2", 0, {108}},
      {"HIGH", 0, {128}},
      {"1 + 2 * ~~0", 0, {128}},
      {"2 * (3", 0, {109}},
      {"1 + 1 / 0 + (", 0, {109}},  // a syntax error stops before any evaluation
      {"", 0, {}},                  // nothing left of the broken trees before it
  });
}

// The tables compare numbers; this test pins the wording, the padding after the number and the
// inserted character or name.
TEST(EvaluatorSyntax, ReportTexts) {
  CapturingAssembly t;
  Evaluate(t.a, "1 ` 2");
  Evaluate(t.a, "nothing");
  Evaluate(t.a, "1/0");
  Evaluate(t.a, "HIGH 10000h");
  const std::vector<std::string> expected = {
      "Error[108]  : Illegal character (`)",
      "Error[113]  : Symbol not previously defined (nothing)",
      "Error[114]  : Divide by zero",
      "Message[311]: Operand of HIGH operator was larger than H'FFFF'.",
  };
  EXPECT_EQ(t.TakeLines(), expected);
}

// The counter is in bytes and $ converts it to the unit of the addressing mode: 200 reads as 100
// in Word mode and stays 200 in Byte and None.
TEST(EvaluatorOperands, LocationCounterInAddressUnit) {
  CapturingAssembly t;
  t.a.location.counter = 200;
  t.a.processor.addressingMode = AddressingMode::Word;
  EXPECT_EQ(Evaluate(t.a, "$"), 100);
  EXPECT_EQ(Evaluate(t.a, "$ + 2"), 102);
  EXPECT_EQ(Evaluate(t.a, "2*$"), 200);
  t.a.processor.addressingMode = AddressingMode::Byte;
  EXPECT_EQ(Evaluate(t.a, "$"), 200);
  t.a.processor.addressingMode = AddressingMode::None;
  EXPECT_EQ(Evaluate(t.a, "$ - 1"), 199);
  EXPECT_TRUE(t.lines.empty());
}

// A mark on the number wins over the radix: 10h is 16 under decimal and .10 is 10 under
// hexadecimal, so both sums are 26.
TEST(EvaluatorOperands, RadixOfPlainNumbers) {
  CapturingAssembly t;
  t.a.eval.radix = Radix::Decimal;
  EXPECT_EQ(Evaluate(t.a, "10 + 10h"), 26);
  t.a.eval.radix = Radix::Octal;
  EXPECT_EQ(Evaluate(t.a, "10"), 8);
  t.a.eval.radix = Radix::Hexadecimal;
  EXPECT_EQ(Evaluate(t.a, "10 + .10"), 26);
}

// The third argument limits the characters read. Five characters leave 1 + 2, and the part cut off
// raises no report.
TEST(EvaluatorOperands, MaximumLengthCutsTheText) {
  CapturingAssembly t;
  EXPECT_EQ(Evaluate(t.a, "1 + 2 + 4", 5), 3);
  EXPECT_EQ(Evaluate(t.a, "12", 1), 1);
  EXPECT_TRUE(t.lines.empty());
}

// Pass 1 silences the reports without changing the results: an undefined symbol still counts as 0
// and a syntax error still gives 0.
TEST(EvaluatorOperands, Pass1DropsEveryReport) {
  CapturingAssembly t;
  t.a.pass.pass1 = true;
  EXPECT_EQ(Evaluate(t.a, "later + 1"), 1);
  EXPECT_EQ(Evaluate(t.a, "1 / 0"), 0);
  EXPECT_EQ(Evaluate(t.a, "(1"), 0);
  EXPECT_TRUE(t.lines.empty());
}

TEST(EvaluatorTree, ShapeKeepsOperandsAndPrecedence) {
  CapturingAssembly t;
  t.a.symbols.DefineSymbol("Loop", SymbolKind::AddressLabel, 0x10);
  bool ok = true;
  std::size_t position = 0;
  ExprTree tree;
  ParseExpression(t.a, tree, "(Loop + 3) * 2", 200, position, ok);
  ASSERT_TRUE(ok);
  ASSERT_NE(tree.root, kNoNode);
  const ExprNode& root = tree[tree.root];
  EXPECT_EQ(root.kind, NodeKind::Binary);
  EXPECT_EQ(root.op, Operator::Multiply);
  const ExprNode& group = tree[root.left];
  EXPECT_EQ(group.op, Operator::Add);
  EXPECT_EQ(group.precedence, kGroupPrecedence);
  EXPECT_EQ(tree[group.left].symbolKind, SymbolKind::AddressLabel);
  EXPECT_EQ(tree[group.left].value, 0x10);
  EXPECT_EQ(tree[group.right].symbolKind, SymbolKind::Constant);
  EXPECT_EQ(tree[group.right].value, 3);
  EXPECT_EQ(tree[root.right].value, 2);
}

TEST(EvaluatorRobustness, DeepAndLongTexts) {
  CapturingAssembly t;
  // 99 + 1 + 99 makes 199 characters, just inside the default limit of 200; 100 pairs make 201 and
  // lose the last parenthesis.
  const std::string deep99 = std::string(99, '(') + "1" + std::string(99, ')');
  EXPECT_EQ(Evaluate(t.a, deep99), 1);
  EXPECT_EQ(Evaluate(t.a, std::string(100, '(') + "1" + std::string(100, ')')), 0);  // cut at 200
  EXPECT_EQ(t.Take(), std::vector<int>{109});

  // 66 times -( with the 1 and 66 closing parentheses is 199 characters, and an even number of
  // negations gives back 1.
  std::string chain;
  for (int i = 0; i < 66; ++i) chain += "-(";
  chain += "1" + std::string(66, ')');
  EXPECT_EQ(Evaluate(t.a, chain), 1);

  // Texts far beyond any line stay bounded however long the caller says they are.
  const std::string huge = std::string(100000, '(') + "1";
  EXPECT_EQ(Evaluate(t.a, huge, huge.size()), 0);
  // Take returns the reports since the previous Take, so this also shows that the chain above
  // raised none.
  EXPECT_EQ(t.Take(), std::vector<int>{109});
  std::string sum = "1";
  // A 1 followed by 127 times +1 fills 255 characters, hence the sum of 128.
  for (int i = 0; i < 20000; ++i) sum += "+1";
  EXPECT_EQ(Evaluate(t.a, sum, sum.size()), 128);  // the first 255 characters
  EXPECT_EQ(Evaluate(t.a, "'unterminated"), 'u');
  EXPECT_EQ(t.Take(), (std::vector<int>{209, 124}));
}

// Literals report 108 and 124 too, with their own added texts.
bool IsSyntaxError(const std::string& line) {
  for (const std::string_view tag : {"[109]", "[110]", "[112]", "[128]"}) {
    if (line.find(tag) != std::string::npos) return true;
  }
  // A 108 that names a backslash is taken for a literal's report; one that names another character
  // is a syntax error.
  if (line.find("[108]") != std::string::npos) return line.find("(\\)") == std::string::npos;
  // Compared as a whole line, because a 124 with more text behind it comes from a literal.
  return line == "Error[124]  : Illegal argument";
}

// Random operand texts: no crash, no hang, a syntax error always yields 0 and is reported
// once, and the same text evaluates alike twice.
TEST(EvaluatorRobustness, RandomTexts) {
  // Many pieces join with their neighbours into new tokens: two < make a shift, and H' takes what
  // follows as its digits. The byte \xE9 is negative where char is signed.
  static constexpr std::string_view kPieces[] = {
      "(",  ")",  "+",  "-",   "*",    "/",     "%",    "<<",    ">>",    "<",    ">",         "<=",
      ">=", "==", "!=", "&",   "&&",   "|",     "||",   "^",     "!",     "~",    "$",         "'",
      "\"", "\\", ".",  " ",   "0",    "1",     "7",    "9",     "0x",    "0FFh", "10d",       "1010b",
      "H'", "B'", "A'", "LOW", "HIGH", "UPPER", "PAGE", "BANK",  "COUNT", "x",    "80000000h", "-1",
      "31", "32", "`",  "#",   "@",    "\t",    "\xE9", "'\\n'", "'\\x4", "\\1",
  };
  std::mt19937 random(20240601u);
  // The standard fixes the engine's numbers but not how this distribution maps them, so the texts
  // can differ between libraries. The checks below therefore do not depend on particular texts.
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> count(0, 90);
  CapturingAssembly t;
  t.a.symbols.DefineSymbol("COUNT", SymbolKind::Constant, 0x20);
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    for (int n = count(random); n > 0; --n) text += kPieces[piece(random)];
    const int32_t value = Evaluate(t.a, text);
    const std::vector<std::string> reports = t.TakeLines();
    const auto syntax = std::count_if(reports.begin(), reports.end(), IsSyntaxError);
    EXPECT_LE(syntax, 1) << text;
    if (syntax != 0) {
      EXPECT_EQ(value, 0) << text;
    }
    // The assembly is shared by the rounds, so a first evaluation that left state behind would
    // show here as a different value or report.
    EXPECT_EQ(Evaluate(t.a, text), value) << text;
    EXPECT_EQ(t.TakeLines(), reports) << text;
  }
}

}  // namespace
}  // namespace kesta
