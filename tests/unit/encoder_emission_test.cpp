/*
 * Checks the lowest layer of the encoder, from a value or operand text to a stored word, its
 * listing text and its diagnostics. Most tests build an EncoderAssembly for one processor, set its
 * mode fields directly, call one helper and then look at up to three results: the image, the
 * listing code field and the reported numbers. Collect flushes the image before reading words and
 * drains the reports, so a second call sees only what came after the first. Tests that read the
 * code field clear it first, since emitted words are appended to it. The location counter counts
 * bytes, so one word normally moves it by 2.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "codegen/word_emission.hpp"
#include "encoder_test_support.hpp"
#include "expr/operand_helpers.hpp"

namespace kesta {
namespace {

using testing::EncoderAssembly;
using testing::Encoded;

struct EmitCase {
  const char* processor;
  int32_t value;
  uint16_t stored;
  std::vector<int> numbers;
  std::string messageText;  // the argument text of message 303, when given
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the failing
// parameter; without it the struct would be printed as raw bytes.
void PrintTo(const EmitCase& c, std::ostream* os) { *os << c.processor << ' ' << c.value; }

class EncoderEmitWord : public ::testing::TestWithParam<EmitCase> {};

// Collect(0) reads from word 0 up to the location counter, so comparing with a one-element vector
// also proves that EmitWord advanced by exactly one word.
TEST_P(EncoderEmitWord, FitsTheWordToTheCore) {
  const EmitCase& c = GetParam();
  EncoderAssembly e(c.processor);
  EmitWord(e.a(), c.value);
  const Encoded out = e.Collect(0);
  EXPECT_EQ(out.words, std::vector<uint16_t>{c.stored});
  EXPECT_EQ(out.numbers, c.numbers);
  // An empty messageText skips the text check. The size is asserted because lines[0] must exist,
  // and the parentheses pin the whole argument: "1000" would not match a message that shows
  // "(00001000)".
  if (!c.messageText.empty()) {
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_NE(out.lines[0].find("(" + c.messageText + ")"), std::string::npos) << out.lines[0];
  }
}

// The value is cut to the width of the core, and 303 is reported when it does not fit. On the
// 12-bit core -2047 and 4095 pass silently, while -2048 is stored as 0x800 and 4096 as 0x000, both
// with 303. The message shows the uncut value, in four digits on the 12-bit and 14-bit cores and
// in eight on the 16-bit ones.
INSTANTIATE_TEST_SUITE_P(
    Cores, EncoderEmitWord,
    ::testing::Values(EmitCase{"52E17", -1, 0xFFF, {}, ""}, EmitCase{"52E17", -2047, 0x801, {}, ""},
                      EmitCase{"52E17", -2048, 0x800, {303}, "F800"}, EmitCase{"52E17", 4095, 0xFFF, {}, ""},
                      EmitCase{"52E17", 4096, 0x000, {303}, "1000"}, EmitCase{"62E40", 16383, 0x3FFF, {}, ""},
                      EmitCase{"62E40", -8191, 0x2001, {}, ""}, EmitCase{"62E40", -8192, 0x2000, {303}, "E000"},
                      EmitCase{"72QR43", 65535, 0xFFFF, {}, ""}, EmitCase{"72QR43", 65536, 0x0000, {303}, "00010000"},
                      EmitCase{"72QR43", -32768, 0x8000, {303}, "FFFF8000"},
                      EmitCase{"77Q45", 0x12345, 0x2345, {303}, "00012345"}));

// 0x1A5 is cut to A5 without a check for a report. The counter moves by 1 here, so Collect, which
// divides it by 2, would find no word; the test therefore flushes the image itself and asks the
// used map about bytes 0 and 1.
TEST(EncoderEmitWord, ByteDeviceListsTwoDigitsAndStoresOneByte) {
  EncoderAssembly e("MEMB8");
  e.a().listing.ClearCodeField();
  EmitWord(e.a(), 0x1A5);
  EXPECT_EQ(e.a().listing.CodeField(), "A5 ");
  EXPECT_EQ(e.a().location.counter, 1);
  e.a().image.Flush(e.a().used, e.a().diag);
  EXPECT_TRUE(e.a().used.IsUsed(0));
  EXPECT_FALSE(e.a().used.IsUsed(1));
}

// The counter starts at 8, which is word 4, so Collect(4) covers an empty range and serves only to
// fetch the diagnostics. Report 152 takes the place of the word: neither the counter nor the code
// field changes.
TEST(EncoderEmitWord, ObjectModeOutsideACodeSectionEmitsNothing) {
  EncoderAssembly e("62E40");
  e.a().settings.objectMode = true;
  e.a().section.attributes = 0x40;  // initialised data
  e.a().location.counter = 8;
  e.a().listing.ClearCodeField();
  EmitWord(e.a(), 0x0785);
  EXPECT_EQ(e.a().location.counter, 8);
  EXPECT_EQ(e.a().listing.CodeField(), "");
  EXPECT_EQ(e.Collect(4).numbers, std::vector<int>{152});
}

// An empty name makes the constructor skip SelectProcessor. 0x1903 needs 13 bits, so a default
// mask of 12 bits would show up as 0903.
TEST(EncoderEmitWord, NoProcessorKeepsEveryBit) {
  EncoderAssembly e("");
  e.a().listing.ClearCodeField();
  EmitWord(e.a(), 0x1903);
  EXPECT_EQ(e.a().listing.CodeField(), "1903 ");
  EXPECT_TRUE(e.Collect(0).numbers.empty());
}

TEST(EncoderEmitWord, ObjectByteListsAndAdvancesByTwo) {
  EncoderAssembly e("62E40");
  e.a().settings.objectMode = true;
  e.a().pass.pass1 = true;
  e.a().listing.ClearCodeField();
  EmitObjectByte(e.a(), 0x3F);
  e.a().eval.relocationHandle = 7;
  EmitObjectByte(e.a(), 0x40);
  EXPECT_EQ(e.a().listing.CodeField(), "3F ?? ");
  EXPECT_EQ(e.a().location.counter, 4);
}

// With a single page there are no page bits to set, so only the jump is emitted: 0x2800 | 0x10 =
// 0x2810, with 312. Outside object mode the same processor and operand give three words and 307.
TEST(EncoderEmitWord, OnePageLongJumpInObjectModeIsTheJumpAlone) {
  EncoderAssembly e("62EL24");  // 2048 words: one page
  e.a().settings.objectMode = true;
  e.a().section.attributes = 0x20;
  e.a().listing.ClearCodeField();
  const Encoded out = e.Run("LGOTO", "0x10");
  EXPECT_EQ(e.a().listing.CodeField(), "2810 ");
  EXPECT_EQ(e.a().location.counter, 2);
  EXPECT_EQ(out.numbers, std::vector<int>{312});
}

// The text holds the four listed digits, with ? for each digit whose value the relocation may
// still change.
struct HiddenCase {
  RelocationKind kind;
  CoreKind core;
  const char* text;
};

TEST(EncoderRelocatableText, DigitsTheRelocationFills) {
  const HiddenCase cases[] = {
      {RelocationKind::Call, CoreKind::Core14, "2???"},
      {RelocationKind::Goto, CoreKind::Core12, "A8??"},
      {RelocationKind::Call, CoreKind::Enhanced16, "A8??"},
      {RelocationKind::Call, CoreKind::ByteDevice, "A812"},
      {RelocationKind::HighLiteral, CoreKind::Core14, "A8??"},
      {RelocationKind::Literal8, CoreKind::Core14, "A8??"},
      {RelocationKind::FileRegister, CoreKind::Core12, "A8??"},
      {RelocationKind::OmittedAccessBit, CoreKind::Enhanced16, "A8??"},
      {RelocationKind::PeripheralRegister, CoreKind::Core16, "A?12"},
      {RelocationKind::BankSelect, CoreKind::Enhanced16, "A81?"},
      {RelocationKind::BankSelect, CoreKind::Core14, "????"},
      {RelocationKind::DataWord, CoreKind::Core14, "????"},
      {RelocationKind::PageBits, CoreKind::Core12, "????"},
      {RelocationKind::TrisPort, CoreKind::Core12, "A81?"},
      {RelocationKind::MovlbBank, CoreKind::Core16, "A81?"},
      {RelocationKind::MovlrBank, CoreKind::Core16, "A8?2"},
      {RelocationKind::LongSecondWord, CoreKind::Enhanced16, "A???"},
      {RelocationKind::RelativeBranch, CoreKind::Enhanced16, "A???"},
      {RelocationKind::Unused7, CoreKind::Core14, "A812"},
  };
  for (const HiddenCase& c : cases) {
    // The digits of 0xA812 all differ, so the expected text shows exactly which positions survive:
    // "A8?2" hides only the third. The 14-bit call uses a word with its own opcode, 0x2000, of
    // which the leading 2 remains.
    const uint16_t word = c.kind == RelocationKind::Call && c.core == CoreKind::Core14 ? 0x2000 : 0xA812;
    EXPECT_EQ(RelocatableWordText(word, c.kind, c.core), c.text)
        << static_cast<int>(c.kind) << " core " << static_cast<int>(c.core);
  }
}

struct DestinationCase {
  const char* text;
  int32_t value;
  std::vector<int> numbers;
};

// The helper returns 0 or 1 and also rewrites the caller's text to that digit, so "w" becomes "0"
// and "1+0" becomes "1". A value of 2 falls back to 0 with 202, and an omitted operand means 1
// with 305.
TEST(EncoderOperandHelpers, Destination) {
  const DestinationCase cases[] = {
      {"w", 0, {}}, {"W", 0, {}},   {"f", 1, {}},    {"F", 1, {}},   {"0", 0, {}},
      {"1", 1, {}}, {"", 1, {305}}, {"2", 0, {202}}, {"1+0", 1, {}},
  };
  for (const DestinationCase& c : cases) {
    EncoderAssembly e("62E40");
    std::string text = c.text;
    EXPECT_EQ(DestinationOperand(e.a(), text), c.value) << c.text;
    EXPECT_EQ(text, std::to_string(c.value)) << c.text;
    EXPECT_EQ(e.Collect(0).numbers, c.numbers) << c.text;
  }
  // On this core an omitted destination still means 1 but is not reported.
  EncoderAssembly enhanced("77Q45");
  std::string empty;
  EXPECT_EQ(DestinationOperand(enhanced.a(), empty), 1);
  EXPECT_TRUE(enhanced.Collect(0).numbers.empty());
}

TEST(EncoderOperandHelpers, AccessAndOptionalFlag) {
  EncoderAssembly e("77Q45");  // access bank up to 0x7F, access registers from 0xF80
  EXPECT_EQ(AccessOperand(e.a(), "", 0x7F), 0);
  EXPECT_EQ(AccessOperand(e.a(), "", 0x80), 1);
  EXPECT_EQ(AccessOperand(e.a(), "", 0xF7F), 1);
  EXPECT_EQ(AccessOperand(e.a(), "", 0xF80), 0);
  EXPECT_EQ(AccessOperand(e.a(), "1", 0x10), 1);
  EXPECT_EQ(OptionalFlagOperand(e.a(), ""), 0);
  EXPECT_EQ(OptionalFlagOperand(e.a(), "1"), 1);
  // This call drains the reports and proves the valid operands silent; the later Collect then
  // holds just the two 202 entries from "3" and "2".
  EXPECT_TRUE(e.Collect(0).numbers.empty());
  EXPECT_EQ(AccessOperand(e.a(), "3", 0x80), 1);
  EXPECT_EQ(OptionalFlagOperand(e.a(), "2"), 0);
  EXPECT_EQ(e.Collect(0).numbers, (std::vector<int>{202, 202}));

  // The limits come from the selected processor: 0x60 lies inside the access bank of the 77Q45 but
  // outside this one, and for 0xF60 it is the other way round.
  EncoderAssembly low("77Q60");  // access bank up to 0x5F, access registers from 0xF60
  EXPECT_EQ(AccessOperand(low.a(), "", 0x60), 1);
  EXPECT_EQ(AccessOperand(low.a(), "", 0xF60), 0);
}

}  // namespace
}  // namespace kesta
