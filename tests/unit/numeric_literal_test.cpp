/*
 * Checks how number text becomes a value and how a value is fitted to a range or printed.
 * ScanNumericLiteral reads from a position in a text, moves that position past the literal and
 * sends problems to the diagnostics, yet still returns a value for malformed digits. The tables
 * cover prefixes, suffixes, escapes and character constants; the later tests cover radix words, ON
 * and OFF, formatting, and the range checks that mask a value that does not fit. CapturingAssembly
 * collects the report lines, and Take or TakeLines hands them over for comparison.
 */
#include "expr/numeric_literal.hpp"

#include <gtest/gtest.h>

#include "captured_diagnostics.hpp"
#include "expr/number_words.hpp"
#include "expr/range_checks.hpp"

namespace kesta {
namespace {

using testing::CapturingAssembly;

// One scan that starts at position 0. The reports are diagnostic numbers in the order they are
// raised.
struct LiteralCase {
  Radix radix;
  std::string_view text;
  int32_t value;
  std::size_t end;  // position after the scan
  std::vector<int> reports;
};

TEST(NumericLiteral, FormsAndDiagnostics) {
  constexpr Radix H = Radix::Hexadecimal;
  constexpr Radix D = Radix::Decimal;
  constexpr Radix O = Radix::Octal;
  // With hexadecimal as the current radix, a trailing B or D is a digit, so "10D" is 0x10D, while
  // H, O and Q can only be suffixes. In decimal the same B selects binary: "12AB" reports 2 and A
  // as illegal. An illegal digit is left out without shifting the value, which leaves 1 here and
  // makes B'10 1' equal 5. "0x1FFFFFFFF" keeps its low 32 bits and reads as -1.
  const LiteralCase cases[] = {
      {H, "10", 16, 2, {}},           {H, "10D", 0x10D, 3, {}},      {H, "10H", 16, 3, {}},
      {H, "10h+1", 16, 3, {}},        {H, "10O", 8, 3, {}},          {H, "17q", 15, 3, {}},
      {H, "1010B", 0x1010B, 5, {}},   {H, "0FFh", 255, 4, {}},       {H, "0x1F", 31, 4, {}},
      {H, "0X1f,w", 31, 4, {}},       {H, "0x", 0, 1, {}},  // nothing after the x: a plain 0, the x is left
      {H, "0x1FFFFFFFF", -1, 11, {}}, {H, "D'10'", 10, 5, {}},       {H, "B'1010'", 10, 7, {}},
      {H, "b'1010'", 10, 7, {}},      {H, "O'17'", 15, 5, {}},       {H, "q'17'", 15, 5, {}},
      {H, "H'FF'", 255, 5, {}},       {H, "h'ff'", 255, 5, {}},      {H, "B'10 1'", 5, 7, {107}},
      {H, "D'12", 12, 4, {209}},      {H, ".10", 10, 3, {}},         {H, ".abc", 0, 4, {107, 107, 107}},
      {H, ".", 0, 1, {107}},          {H, "\\17", 15, 3, {}},        {H, "\\", 0, 1, {107}},
      {D, "10", 10, 2, {}},           {D, "1010B", 10, 5, {}},       {D, "10D", 10, 3, {}},
      {D, "1FH", 31, 3, {}},          {D, "12AB", 1, 4, {107, 107}}, {D, "19", 19, 2, {}},
      {O, "17", 15, 2, {}},           {O, "18", 1, 2, {107}},        {O, "101b", 5, 4, {}},
  };
  for (const LiteralCase& c : cases) {
    // A new assembly for each row keeps reports from running into the next one.
    CapturingAssembly t;
    std::size_t position = 0;
    const auto literal = ScanNumericLiteral(t.a.diag, c.radix, c.text, position);
    ASSERT_TRUE(literal.has_value()) << c.text;
    EXPECT_EQ(literal->value, c.value) << c.text;
    EXPECT_EQ(position, c.end) << c.text;
    EXPECT_EQ(t.Take(), c.reports) << c.text;
  }
}

TEST(NumericLiteral, CharacterConstants) {
  // The value is the first character after escapes are resolved; none or more than one gives 124.
  // A missing closing quote makes the literal run to the end of the text, so "'AB + 1" ends at 7
  // and reports 209 before 124. The other kind of quote does not close a constant, as "it's"
  // shows. The byte 0xE9 must come out as 233, not as a negative number.
  const LiteralCase cases[] = {
      {Radix::Hexadecimal, "'A'", 65, 3, {}},          {Radix::Hexadecimal, "\"A\"", 65, 3, {}},
      {Radix::Hexadecimal, "A'z'", 122, 4, {}},        {Radix::Hexadecimal, "a'z'", 122, 4, {}},
      {Radix::Hexadecimal, "'\\n'", 10, 4, {}},        {Radix::Hexadecimal, "'\\N'", 10, 4, {}},
      {Radix::Hexadecimal, "'\\a'", 7, 4, {}},         {Radix::Hexadecimal, "'\\b'", 8, 4, {}},
      {Radix::Hexadecimal, "'\\f'", 12, 4, {}},        {Radix::Hexadecimal, "'\\r'", 13, 4, {}},
      {Radix::Hexadecimal, "'\\t'", 9, 4, {}},         {Radix::Hexadecimal, "'\\v'", 11, 4, {}},
      {Radix::Hexadecimal, "'\\0'", 0, 4, {}},         {Radix::Hexadecimal, "'\\?'", '?', 4, {}},
      {Radix::Hexadecimal, "'\\\"'", '"', 4, {}},      {Radix::Hexadecimal, "'\\x41'", 65, 6, {}},
      {Radix::Hexadecimal, "'\\X4a'", 0x4A, 6, {}},    {Radix::Hexadecimal, "'\\101'", 65, 6, {}},
      {Radix::Hexadecimal, "'\\1014'", 65, 7, {}},  // at most three octal digits
      {Radix::Hexadecimal, "'\\\\'", 92, 4, {}},       {Radix::Hexadecimal, "'\\''", 39, 4, {}},
      {Radix::Hexadecimal, "\"it's\"", 'i', 6, {124}}, {Radix::Hexadecimal, "'AB'", 65, 4, {124}},
      {Radix::Hexadecimal, "''", 0, 2, {124}},         {Radix::Hexadecimal, "'\\q'", 0, 4, {107}},
      {Radix::Hexadecimal, "'\\zz'", 0, 5, {108}},     {Radix::Hexadecimal, "'\\19'", 1, 5, {107}},
      {Radix::Hexadecimal, "'A", 65, 2, {209}},        {Radix::Hexadecimal, "'AB + 1", 65, 7, {209, 124}},
      {Radix::Hexadecimal, "'\\'", 39, 3, {209}},  // the escaped quote does not close
      {Radix::Hexadecimal, "'\xE9'", 0xE9, 3, {}},
  };
  for (const LiteralCase& c : cases) {
    CapturingAssembly t;
    std::size_t position = 0;
    const auto literal = ScanNumericLiteral(t.a.diag, c.radix, c.text, position);
    ASSERT_TRUE(literal.has_value()) << c.text;
    EXPECT_EQ(literal->value, c.value) << c.text;
    EXPECT_EQ(position, c.end) << c.text;
    EXPECT_EQ(t.Take(), c.reports) << c.text;
  }
}

TEST(NumericLiteral, ReportTexts) {
  CapturingAssembly t;
  std::size_t position = 0;
  ScanNumericLiteral(t.a.diag, Radix::Decimal, "12AB", position);
  // Each scan moved the position, so it has to go back to 0 before the next text.
  position = 0;
  ScanNumericLiteral(t.a.diag, Radix::Hexadecimal, "'\\q'", position);
  position = 0;
  ScanNumericLiteral(t.a.diag, Radix::Hexadecimal, "'\\zz'", position);
  position = 0;
  ScanNumericLiteral(t.a.diag, Radix::Hexadecimal, "'AB'", position);
  // ConvertDigits is called directly here with a numeric base, to get the report texts for
  // hexadecimal and octal.
  ConvertDigits(t.a.diag, "1G", 16);
  ConvertDigits(t.a.diag, "9", 8);
  // The first two lines name binary although the current radix is decimal: the trailing B of
  // "12AB" had already chosen the base. An unknown escape of one letter reports the letter, a
  // longer one reports the backslash.
  const std::vector<std::string> expected = {
      "Error[107]  : Illegal digit (2 in binary)",
      "Error[107]  : Illegal digit (A in binary)",
      "Error[107]  : Illegal digit (q)",
      "Error[108]  : Illegal character (\\)",
      "Error[124]  : Illegal argument (expected single character)",
      "Error[107]  : Illegal digit (G in hexidecimal)",
      "Error[107]  : Illegal digit (9 in octal)",
  };
  EXPECT_EQ(t.TakeLines(), expected);
}

TEST(NumericLiteral, TextAndPositionOfLiterals) {
  CapturingAssembly t;
  // Starts behind "1+". D'99' is five characters long, so the scan ends at 7.
  std::size_t position = 2;
  auto literal = ScanNumericLiteral(t.a.diag, Radix::Hexadecimal, "1+D'99'", position);
  ASSERT_TRUE(literal);
  EXPECT_EQ(literal->text, "99");
  EXPECT_EQ(position, 7u);

  position = 0;
  literal = ScanNumericLiteral(t.a.diag, Radix::Decimal, "1010b", position);
  ASSERT_TRUE(literal);
  // The text leaves out the suffix, as it leaves out the prefix and quotes above. For an escape it
  // keeps the source spelling, not the resolved character.
  EXPECT_EQ(literal->text, "1010");

  position = 0;
  literal = ScanNumericLiteral(t.a.diag, Radix::Hexadecimal, "'\\n'", position);
  ASSERT_TRUE(literal);
  EXPECT_EQ(literal->text, "\\n");
}

TEST(NumericLiteral, NoLiteralLeavesThePosition) {
  // A word that starts with a letter is no literal even if all its letters are hexadecimal digits,
  // and A, B or Q count as prefixes only with a quote right behind them. The caller gets its
  // position back unchanged and can try something else.
  for (const std::string_view text : {"", "abc", "A", "B ", "Q", "+1", "_x", "$"}) {
    CapturingAssembly t;
    std::size_t position = 0;
    EXPECT_FALSE(ScanNumericLiteral(t.a.diag, Radix::Hexadecimal, text, position).has_value()) << text;
    EXPECT_EQ(position, 0u) << text;
    EXPECT_TRUE(t.lines.empty()) << text;
  }
}

TEST(NumericLiteral, Pass1DropsDiagnostics) {
  CapturingAssembly t;
  t.a.pass.pass1 = true;
  std::size_t position = 0;
  const auto literal = ScanNumericLiteral(t.a.diag, Radix::Decimal, "12AB", position);
  ASSERT_TRUE(literal);
  // Dropping the reports does not change the result: the illegal digits are left out just as in
  // the other pass.
  EXPECT_EQ(literal->value, 1);
  EXPECT_TRUE(t.lines.empty());
}

TEST(NumberWords, RadixWords) {
  // Accepted are one letter, three letters or the full word in any letter case. Nothing in between
  // is taken, and blanks are not trimmed.
  const std::pair<std::string_view, std::optional<Radix>> cases[] = {
      {"D", Radix::Decimal},     {"dec", Radix::Decimal},     {"Decimal", Radix::Decimal},
      {"h", Radix::Hexadecimal}, {"HEX", Radix::Hexadecimal}, {"hexadecimal", Radix::Hexadecimal},
      {"O", Radix::Octal},       {"oct", Radix::Octal},       {"OCTAL", Radix::Octal},
      {"", std::nullopt},        {"BIN", std::nullopt},       {"DECI", std::nullopt},
      {" HEX", std::nullopt},
  };
  for (const auto& [word, radix] : cases) EXPECT_EQ(ParseRadixWord(word), radix) << word;
}

TEST(NumberWords, OnOff) {
  CapturingAssembly t;
  EXPECT_TRUE(ParseOnOff(t.a.diag, "ON"));
  EXPECT_FALSE(ParseOnOff(t.a.diag, "OFF"));
  EXPECT_TRUE(t.lines.empty());
  // Any other word is reported and counts as ON. The call after it shows that this does not stick.
  EXPECT_TRUE(ParseOnOff(t.a.diag, "MAYBE"));
  EXPECT_FALSE(ParseOnOff(t.a.diag, "OFF"));
  EXPECT_EQ(t.TakeLines(), std::vector<std::string>{"Error[129]  : Expected (\"ON\" or \"OFF\", got \"MAYBE\")"});
}

TEST(NumberWords, FormatInRadix) {
  // Decimal keeps the sign. Hexadecimal prints the low 16 bits in four digits, so 0x12345 gives
  // 2345. Octal prints five digits, the low 15 bits, up to 0xFFFF and for negative values, which
  // turns INT32_MIN into 00000; from 0x10000 on it prints ten digits.
  const std::tuple<Radix, int32_t, std::string_view> cases[] = {
      {Radix::Decimal, 300, "300"},
      {Radix::Decimal, -1, "-1"},
      {Radix::Decimal, INT32_MIN, "-2147483648"},
      {Radix::Hexadecimal, 300, "012C"},
      {Radix::Hexadecimal, -1, "FFFF"},
      {Radix::Hexadecimal, 0x12345, "2345"},
      {Radix::Octal, 300, "00454"},
      {Radix::Octal, -1, "77777"},
      {Radix::Octal, 70000, "0000210560"},
      {Radix::Octal, 0xFFFF, "77777"},
      {Radix::Octal, 0x10000, "0000200000"},
      {Radix::Octal, INT32_MAX, "7777777777"},
      {Radix::Octal, INT32_MIN, "00000"},
  };
  for (const auto& [radix, value, text] : cases) EXPECT_EQ(FormatInRadix(value, radix), text) << value;
}

TEST(RangeChecks, FitRange) {
  // Columns are value, low, high, the value afterwards and whether it was inside. A value outside
  // is masked with the smallest run of one bits that covers the high bound: for 100 the mask is
  // 127, so 200 becomes 72. The low bound plays no part in the mask: -129 with a high bound of 127
  // becomes 127.
  const std::tuple<int32_t, int32_t, int32_t, int32_t, bool> cases[] = {
      {300, 0, 255, 44, false},
      {5, 0, 100, 5, true},
      {200, 0, 100, 72, false},
      {0, 0, 0, 0, true},
      {2, 0, 1, 0, false},
      {-1, 0, 1, 1, false},
      {-1, 0, 255, 255, false},
      {-128, -128, 127, -128, true},
      {-129, -128, 127, 127, false},
      {-2, 0, 0, 0, false},  // mask 1 even for a bound of 0
      {-1, 0, INT32_MAX, INT32_MAX, false},
      {INT32_MIN, 0, 0x40000000, 0, false},
  };
  for (const auto& [value, low, high, result, inside] : cases) {
    // FitRange changes its first argument, so it works on a copy.
    int32_t v = value;
    EXPECT_EQ(FitRange(v, low, high), inside) << value << " " << high;
    EXPECT_EQ(v, result) << value << " " << high;
  }
}

TEST(RangeChecks, ReportsAndTexts) {
  CapturingAssembly t;
  t.a.eval.radix = Radix::Hexadecimal;
  int32_t value = 300;
  EXPECT_FALSE(CheckRangeError(t.a.diag, t.a.eval.radix, value, 0, 255));
  EXPECT_EQ(value, 44);
  t.a.eval.radix = Radix::Decimal;
  value = -5;
  EXPECT_FALSE(CheckRangeError(t.a.diag, t.a.eval.radix, value, 0, 7));
  // The low three bits of -5 are 011.
  EXPECT_EQ(value, 3);
  value = 7;
  EXPECT_TRUE(CheckRangeError(t.a.diag, t.a.eval.radix, value, 0, 7));
  value = 2;
  EXPECT_FALSE(CheckRangeWarn(t.a.diag, value, 0, 1));
  EXPECT_EQ(value, 0);
  value = 0x85;
  // The mask is 0x7F, so 0x85 loses its top bit and leaves 5.
  EXPECT_FALSE(CheckRegisterRange(t.a.diag, value, 0, 0x7F));
  EXPECT_EQ(value, 5);
  // The three checks differ in severity: error, warning and message. Only the error prints the
  // value and bounds, in the radix passed in. The value 7 was inside its range and added no line.
  const std::vector<std::string> expected = {
      "Error[126]  : Argument out of range (012C not between 0000 and 00FF)",
      "Error[126]  : Argument out of range (-5 not between 0 and 7)",
      "Warning[202]: Argument out of range.  Least significant bits used.",
      "Message[302]: Register in operand not in bank 0.  Ensure that bank bits are correct.",
  };
  EXPECT_EQ(t.TakeLines(), expected);
}

}  // namespace
}  // namespace kesta
