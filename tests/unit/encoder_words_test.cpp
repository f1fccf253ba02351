/*
 * Encodes single source lines and compares the stored words and the diagnostics, in order, with
 * expected values. For each WordCase, Run sets the location counter from the word address, looks
 * the mnemonic up among the instructions and then among the special mnemonics, dispatches it and
 * collects the results. The case tables are split by core and by kind of mnemonic but share one
 * parameterized test. The separate tests at the end cover message texts, a missing processor,
 * invalid row numbers, pass 1 and the listing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encoder_test_support.hpp"

namespace kesta {
namespace {

using testing::EncoderAssembly;
using testing::Encoded;
using testing::EncoderWords;
using testing::WordCase;

// Processors of the table used here: 12-bit with 512, 1024 and 2048 words; 14-bit with
// 2048, 4096 and 8192 words (register limits 0x1F, 0x6F, 0x4F and 0x7F).
constexpr const char* k12Bit512 = "52E13";
constexpr const char* k12Bit1K = "52E15";
constexpr const char* k12Bit2K = "52E17";
constexpr const char* k14Bit2K = "62EL24";
constexpr const char* k14Bit4K = "62E16";
constexpr const char* k14Bit8K = "62E40";

// Both vectors are compared whole, so an extra word, a missing word or a changed order of reports
// fails the case.
TEST_P(EncoderWords, StoresTheWordsAndReportsInOrder) {
  const WordCase& c = GetParam();
  EncoderAssembly e(c.processor);
  const Encoded out = e.Run(c.mnemonic, c.operands, c.location);
  EXPECT_EQ(out.words, c.words);
  EXPECT_EQ(out.numbers, c.numbers);
}

// The operands are merged into the opcode bits. ADDWF 5 gives 0x0700 | 0x80 | 5 = 0x0785, where
// 0x80 is the default destination, and BSF 3,7 gives 0x1400 | 7 << 7 | 3 = 0x1783. Jumps keep 11
// address bits: GOTO 0x1FFF from 0x1800 stays in its 2048-word page and gives 0x2FFF, while GOTO
// 0x800 from 0x10 crosses a page and reports 306. A target beyond program memory reports 126
// instead. The word is stored in spite of each report.
INSTANTIATE_TEST_SUITE_P(
    Core14Instructions, EncoderWords,
    ::testing::Values(
        WordCase{k14Bit8K, "ADDWF", "5", 0, {0x0785}, {305}}, WordCase{k14Bit8K, "ADDWF", "5,w", 0, {0x0705}, {}},
        WordCase{k14Bit8K, "addwf", "5, 0", 0, {0x0705}, {}}, WordCase{k14Bit8K, "ADDWF", "5 , F", 0, {0x0785}, {}},
        WordCase{k14Bit8K, "ADDWF", "5,1", 0, {0x0785}, {}}, WordCase{k14Bit8K, "ADDWF", "5,2", 0, {0x0705}, {202}},
        WordCase{k14Bit8K, "DECFSZ", "0x20,f", 0, {0x0BA0}, {}}, WordCase{k14Bit8K, "SWAPF", "0x7F,W", 0, {0x0E7F}, {}},
        // bank check after the destination: 0x85 AND 0x7F
        WordCase{k14Bit8K, "MOVF", "0x85", 0, {0x0885}, {305, 302}},
        WordCase{k14Bit8K, "CLRF", "0x85", 0, {0x0185}, {302}}, WordCase{k14Bit8K, "MOVWF", "0x7F", 0, {0x00FF}, {}},
        WordCase{k14Bit2K, "MOVWF", "0x70", 0, {0x00F0}, {302}},  // limit 0x6F, mask 0x7F
        WordCase{k14Bit8K, "BSF", "3,8", 0, {0x1403}, {202}}, WordCase{k14Bit8K, "BSF", "3,7", 0, {0x1783}, {}},
        WordCase{k14Bit8K, "BTFSS", "0x0C,2", 0, {0x1D0C}, {}}, WordCase{k14Bit8K, "BCF", "0x85,3", 0, {0x1185}, {302}},
        WordCase{k14Bit8K, "BTFSC", "3", 0, {0x1803}, {128}}, WordCase{k14Bit8K, "MOVLW", "#5", 0, {0x3005}, {}},
        WordCase{k14Bit8K, "MOVLW", "-1", 0, {0x30FF}, {}}, WordCase{k14Bit8K, "ADDLW", "0xFF", 0, {0x3EFF}, {}},
        WordCase{k14Bit8K, "SUBLW", "-.256", 0, {0x3C00}, {202}}, WordCase{k14Bit8K, "RETLW", "0x41", 0, {0x3441}, {}},
        WordCase{k14Bit8K, "XORLW", "0x100", 0, {0x3A00}, {202}}, WordCase{k14Bit8K, "NOP", "", 0, {0x0000}, {}},
        WordCase{k14Bit8K, "RETFIE", "", 0, {0x0009}, {}}, WordCase{k14Bit8K, "OPTION", "", 0, {0x0062}, {224}},
        WordCase{k14Bit8K, "TRIS", "6", 0, {0x0066}, {224}}, WordCase{k14Bit8K, "TRIS", "4", 0, {0x0064}, {224, 126}},
        WordCase{k14Bit8K, "CALL", "0x7FF", 0, {0x27FF}, {}},
        WordCase{k14Bit8K, "GOTO", "0x1FFF", 0x1800, {0x2FFF}, {}},
        WordCase{k14Bit8K, "CALL", "0x2000", 0, {0x2000}, {126}},
        WordCase{k14Bit4K, "GOTO", "0x800", 0x10, {0x2800}, {306}},
        WordCase{k14Bit4K, "GOTO", "0x7FF", 0x10, {0x2FFF}, {}},
        WordCase{k14Bit2K, "GOTO", "0x800", 0, {0x2800}, {126}}));

// Here the bit number is shifted by 5, so BSF 3,5 is 0x500 | 0xA0 | 3 = 0x5A3. GOTO keeps nine
// address bits and CALL only eight, so CALL 0x150 stores 0x950 and reports 120, because bit 8 is
// lost. Pages hold 512 words: GOTO 0x200 from 0x1FF reports 306. Literals from -255 to 255 are
// silent; -.255 is stored as 0x01, and .256 becomes 0 with 202.
INSTANTIATE_TEST_SUITE_P(
    Core12Instructions, EncoderWords,
    ::testing::Values(
        WordCase{k12Bit2K, "movwf", "0x25", 0, {0x025}, {302}}, WordCase{k12Bit2K, "ADDWF", "5", 0, {0x1E5}, {305}},
        WordCase{k12Bit2K, "ADDWF", "5,W", 0, {0x1C5}, {}}, WordCase{k12Bit2K, "RLF", "0x1F,1", 0, {0x37F}, {}},
        WordCase{k12Bit2K, "BSF", "3,5", 0, {0x5A3}, {}}, WordCase{k12Bit2K, "BTFSC", "0x1F,7", 0, {0x6FF}, {}},
        WordCase{k12Bit2K, "BCF", "3,8", 0, {0x403}, {202}}, WordCase{k12Bit2K, "MOVLW", "-1", 0, {0xCFF}, {}},
        WordCase{k12Bit2K, "MOVLW", ".256", 0, {0xC00}, {202}}, WordCase{k12Bit2K, "MOVLW", "-.255", 0, {0xC01}, {}},
        WordCase{k12Bit2K, "OPTION", "", 0, {0x002}, {}}, WordCase{k12Bit2K, "SLEEP", "", 0, {0x003}, {}},
        WordCase{k12Bit2K, "TRIS", "7", 0, {0x007}, {}}, WordCase{k12Bit2K, "TRIS", "8", 0, {0x000}, {126}},
        WordCase{k12Bit2K, "CALL", "0x150", 0, {0x950}, {120}}, WordCase{k12Bit2K, "CALL", "0xFF", 0, {0x9FF}, {}},
        WordCase{k12Bit2K, "CALL", "0x3FF", 0x200, {0x9FF}, {120}},
        WordCase{k12Bit2K, "CALL", "0x40", 0x200, {0x940}, {306}},
        WordCase{k12Bit1K, "GOTO", "0x200", 0x1FF, {0xA00}, {306}}, WordCase{k12Bit1K, "GOTO", "0x1FF", 0, {0xBFF}, {}},
        WordCase{k12Bit512, "GOTO", "0x200", 0, {0xA00}, {126}}));

// Special mnemonics expand to one or more ordinary instructions. BZ is a skip followed by a jump.
// NEGF complements the register in place and then increments it, so its destination affects only
// the second word: 0x0A85 or 0x0A05. LGOTO 0x1234 first writes address bits 11 and 12 to bits 3
// and 4 of register 0x0A: bit 11 is 0, giving the clear 0x118A, and bit 12 is 1, giving the set
// 0x160A. The jump follows as 0x2800 | 0x234 = 0x2A34.
INSTANTIATE_TEST_SUITE_P(
    Core14Special, EncoderWords,
    ::testing::Values(
        WordCase{k14Bit8K, "SKPZ", "", 0, {0x1D03}, {}}, WordCase{k14Bit8K, "SETC", "", 0, {0x1403}, {}},
        WordCase{k14Bit8K, "HALT", "", 0, {0x0061}, {}}, WordCase{k14Bit8K, "BZ", "0x10", 0, {0x1903, 0x2810}, {}},
        WordCase{k14Bit8K, "B", "0x123", 0, {0x2923}, {}},
        WordCase{k14Bit8K, "BNC", "0x800", 0, {0x1C03, 0x2800}, {306}},
        // the page test uses the address of the jump word, not of the skip
        WordCase{k14Bit4K, "BC", "0x800", 0x7FF, {0x1803, 0x2800}, {}},
        WordCase{k14Bit8K, "ADDCF", "5,1", 0, {0x1803, 0x0A85}, {}},
        WordCase{k14Bit8K, "SUBDCF", "5", 0, {0x1883, 0x0385}, {305}}, WordCase{k14Bit8K, "TSTF", "5", 0, {0x0885}, {}},
        WordCase{k14Bit8K, "MOVFW", "0x85", 0, {0x0805}, {302}},
        WordCase{k14Bit8K, "NEGF", "5", 0, {0x0985, 0x0A85}, {305}},
        WordCase{k14Bit8K, "NEGF", "5,0", 0, {0x0985, 0x0A05}, {}}, WordCase{k14Bit8K, "SETLAT", "2", 0, {0x000E}, {}},
        WordCase{k14Bit8K, "SETLAT", "5", 0, {0x000D}, {202}},
        WordCase{k14Bit8K, "LGOTO", "0x1234", 0, {0x118A, 0x160A, 0x2A34}, {307}},
        WordCase{k14Bit8K, "LCALL", "0x0800", 0, {0x158A, 0x120A, 0x2000}, {307}},
        WordCase{k14Bit8K, "LCALL", "0x2000", 0, {0x118A, 0x120A, 0x2000}, {126, 307}},
        // both page-bit words whatever the size, and no page message
        WordCase{k14Bit2K, "LGOTO", "0x10", 0x700, {0x118A, 0x120A, 0x2810}, {307}}));

// Address bits 9 and 10 go to bits 5 and 6 of register 3 before the jump. For LCALL 0x345 bit 9 is
// 1 (0x5A3) and bit 10 is 0 (0x4C3), then the call stores 0x900 | 0x45 = 0x945. Bit 8 of the
// target is also set, so 120 follows 307. RETURN has no instruction of its own here and is stored
// as 0x800 with 227.
INSTANTIATE_TEST_SUITE_P(
    Core12Special, EncoderWords,
    ::testing::Values(WordCase{k12Bit2K, "SKPZ", "", 0, {0x743}, {}}, WordCase{k12Bit2K, "CLRDC", "", 0, {0x423}, {}},
                      WordCase{k12Bit2K, "HALT", "", 0, {0x001}, {}}, WordCase{k12Bit2K, "TSTF", "5", 0, {0x225}, {}},
                      WordCase{k12Bit2K, "MOVFW", "5", 0, {0x205}, {}},
                      WordCase{k12Bit2K, "RETURN", "", 0, {0x800}, {227}},
                      WordCase{k12Bit2K, "BNZ", "0x1F0", 0, {0x743, 0xBF0}, {}},
                      WordCase{k12Bit2K, "ADDDCF", "0x10,0", 0, {0x623, 0x290}, {}},
                      WordCase{k12Bit2K, "NEGF", "5", 0, {0x265, 0x2A5}, {305}},
                      WordCase{k12Bit2K, "NEGF", "0x1F,w", 0, {0x27F, 0x29F}, {}},
                      WordCase{k12Bit2K, "LCALL", "0x345", 0, {0x5A3, 0x4C3, 0x945}, {307, 120}},
                      WordCase{k12Bit2K, "LGOTO", "0x7FF", 0, {0x5A3, 0x5C3, 0xBFF}, {307}},
                      WordCase{k12Bit2K, "LGOTO", "0x0FF", 0, {0x4A3, 0x4C3, 0xAFF}, {307}}));

// TRIS on the 14-bit core reports 224 first, so the range message is the second line. The size
// checks are assertions because the lines are indexed right after them.
TEST(EncoderDiagnostics, ArgumentTextsOfRangeAndCallErrors) {
  EncoderAssembly tris(k14Bit8K);
  const Encoded port = tris.Run("TRIS", "4");
  ASSERT_EQ(port.lines.size(), 2u);
  EXPECT_NE(port.lines[1].find("(0004 not between 0005 and 0007)"), std::string::npos) << port.lines[1];

  EncoderAssembly call(k12Bit2K);
  const Encoded low = call.Run("CALL", "0x150");
  ASSERT_EQ(low.lines.size(), 1u);
  EXPECT_NE(low.lines[0].find("(must be in low half of page)"), std::string::npos) << low.lines[0];
}

TEST(EncoderDiagnostics, NoProcessorSelected) {
  // A processor chosen in pass 1 leaves its tables installed; pass 2 starts with none.
  EncoderAssembly e(k14Bit8K);
  // Only the core is cleared, so the lookups still succeed and the dispatch itself has to report
  // 131. ADDWF stores nothing. BZ stores its skip word 0x1903 before the jump part reports,
  // leaving one word at 0x20.
  e.a().processor.core = CoreKind::None;
  const Encoded instruction = e.Run("ADDWF", "5");
  EXPECT_TRUE(instruction.words.empty());
  EXPECT_EQ(instruction.numbers, std::vector<int>{131});
  const Encoded special = e.Run("BZ", "0x10", 0x20);
  EXPECT_EQ(special.words, std::vector<uint16_t>{0x1903});
  EXPECT_EQ(special.numbers, std::vector<int>{131});
}

// The lookups are called directly because Run would record a test failure for a name that is in
// neither table.
TEST(EncoderDiagnostics, NothingIsFoundBeforeTheFirstSelection) {
  EncoderAssembly e("");
  EXPECT_EQ(FindInstruction(e.a(), "NOP"), 0);
  EXPECT_EQ(FindSpecialMnemonic(e.a(), "SKPZ"), 0);
}

// Rows count from 1 and the 12-bit instruction table has 33, so 34 is the first row past its end,
// and 0 is the result for a name that was not found. Each gives 131 and leaves the counter at 0.
TEST(EncoderDiagnostics, RowsOutsideTheInstalledTableEmitNothing) {
  EncoderAssembly e(k12Bit2K);
  DispatchInstruction(e.a(), 34, "");
  DispatchSpecialMnemonic(e.a(), 0, "");
  const Encoded out = e.Collect(0);
  EXPECT_TRUE(out.words.empty());
  EXPECT_EQ(out.numbers, (std::vector<int>{131, 131}));
}

// The target 0x3000 lies beyond the 8192 words of this processor, yet pass 1 reports neither that
// nor the page-bit message. The three words must still be counted, 3 * 2 = 6 bytes, or labels
// after the line would get different addresses in the two passes.
TEST(EncoderDiagnostics, Pass1AdvancesTheCounterSilently) {
  EncoderAssembly e(k14Bit8K);
  e.a().pass.pass1 = true;
  const Encoded out = e.Run("LGOTO", "0x3000");
  EXPECT_EQ(e.a().location.counter, 6);
  EXPECT_TRUE(out.numbers.empty());
}

// The words appear in the order they are emitted, each followed by a space, so both page-bit words
// stand before the jump.
TEST(EncoderDiagnostics, ListingCodeFieldCollectsEveryWord) {
  EncoderAssembly e(k14Bit8K);
  e.a().listing.ClearCodeField();
  e.Run("LGOTO", "0x1234");
  EXPECT_EQ(e.a().listing.CodeField(), "118A 160A 2A34 ");
}

}  // namespace
}  // namespace kesta
