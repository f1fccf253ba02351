/*
 * Checks the words and report numbers that instructions of the 16-bit cores produce. The case
 * tables feed the shared EncoderWords test: processor, mnemonic, operand text, location, expected
 * words, and expected reports in order. The location counts words, also on the enhanced core,
 * where operand addresses and the location counter count bytes. Single tests cover report texts,
 * instruction tables and the location. The object module tests run source lines through the
 * assembler instead and check which listed digits are hidden and how many relocations are counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "directives/processor_directive.hpp"
#include "encoder_test_support.hpp"

namespace kesta {
namespace {

using testing::EncoderAssembly;
using testing::Encoded;
using testing::EncoderWords;
using Core16Case = testing::WordCase;

// 16-bit core (65536 words, register limit 0xFF); the same with multiplier; enhanced cores
// with 16 KB and access-bank split 0x7F, 32 KB and split 0x5F, and 2 MB.
constexpr const char* kCore16 = "72Q42";
constexpr const char* kCore16Mul = "72Q56";
constexpr const char* kEnhanced = "77Q10";
constexpr const char* kEnhancedSplit5F = "77E52";
constexpr const char* kEnhanced2M = "77Q90";

// Operands too large for their field are cut to its width and reported. BCF 0x10,8 keeps bit 0 of
// 8's low three bits and gives 0x8810 with 202; MOVFP 0x20,.32 keeps five bits of 32, which are 0,
// and gives 0x6020 with 302. An omitted destination counts as 1 and is reported as 305. CALL and
// GOTO hold 13 bits, so GOTO must stay within its 0x2000-word page: 0x2005 from 0x2100 gives
// 0xC005 without a report, while 0x0005 gives the same word with 126.
INSTANTIATE_TEST_SUITE_P(
    Encoder16Core16, EncoderWords,
    ::testing::Values(
        Core16Case{kCore16, "ADDWF", "0x20,w", 0, {0x0E20}, {}},
        Core16Case{kCore16, "ADDWF", "0x20", 0, {0x0F20}, {305}},
        Core16Case{kCore16, "ADDWF", "0x20,2", 0, {0x0E20}, {202}},
        Core16Case{kCore16, "CLRF", "0x30,1", 0, {0x2930}, {}},
        Core16Case{kCore16, "DAW", "0x1FF", 0, {0x2FFF}, {305, 302}},
        Core16Case{kCore16, "BSF", "0x10,7", 0, {0x8710}, {}}, Core16Case{kCore16, "BCF", "0x10,8", 0, {0x8810}, {202}},
        Core16Case{kCore16, "BTG", "5", 0, {0x3805}, {128}},
        Core16Case{kCore16, "BTFSC", "0x1FF,3", 0, {0x9BFF}, {302}},
        Core16Case{kCore16, "MOVWF", "#0x20", 0, {0x0120}, {}}, Core16Case{kCore16, "MOVWF", "0x20", 0, {0x0120}, {}},
        Core16Case{kCore16, "CPFSEQ", "0x21", 0, {0x3121}, {}}, Core16Case{kCore16, "MOVLW", "-1", 0, {0xB0FF}, {}},
        Core16Case{kCore16, "MOVLW", "0x100", 0, {0xB000}, {202}}, Core16Case{kCore16, "ADDLW", "#5", 0, {0xB105}, {}},
        Core16Case{kCore16, "LCALL", "0x1234", 0, {0xB734}, {}},
        Core16Case{kCore16, "LCALL", "0x10000", 0, {0xB700}, {126}},
        Core16Case{kCore16, "CALL", "0x1234", 0, {0xF234}, {}}, Core16Case{kCore16, "CALL", "0x1FFF", 0, {0xFFFF}, {}},
        Core16Case{kCore16, "GOTO", "0x2000", 0x0100, {0xC000}, {126}},
        Core16Case{kCore16, "GOTO", "0x2005", 0x2100, {0xC005}, {}},
        Core16Case{kCore16, "GOTO", "0x0005", 0x2100, {0xC005}, {126}},
        Core16Case{kCore16, "MOVFP", "0x20,5", 0, {0x6520}, {}},
        Core16Case{kCore16, "MOVFP", "#0x20,0x1F", 0, {0x7F20}, {}},
        Core16Case{kCore16, "MOVFP", "0x20,.32", 0, {0x6020}, {302}},
        Core16Case{kCore16, "MOVFP", "0x20", 0, {0x6020}, {128}},
        Core16Case{kCore16, "MOVPF", "5,0x20", 0, {0x4520}, {}},
        // f, the second operand, is taken before p
        Core16Case{kCore16, "MOVPF", ".40", 0, {0x4800}, {128, 302}},
        Core16Case{kCore16, "TABLRD", "1,1,0x20", 0, {0xAB20}, {}},
        Core16Case{kCore16, "TABLWT", "0,1,0x21", 0, {0xAD21}, {}},
        Core16Case{kCore16, "TABLRD", "2,0,0x20", 0, {0xA820}, {202}},
        Core16Case{kCore16, "TABLRD", "1", 0, {0xAA00}, {128}},
        Core16Case{kCore16, "TABLWT", "1,0", 0, {0xAE00}, {128}},
        Core16Case{kCore16, "TABLRD", "0,3,0x20", 0, {0xA920}, {202}},
        Core16Case{kCore16, "TLRD", "1,0x20", 0, {0xA220}, {}}, Core16Case{kCore16, "TLWT", "0,0x21", 0, {0xA421}, {}},
        Core16Case{kCore16, "TLRD", "1", 0, {0xA200}, {128}}, Core16Case{kCore16, "MOVLB", ".15", 0, {0xB80F}, {}},
        Core16Case{kCore16, "MOVLB", "#3", 0, {0xB803}, {}}, Core16Case{kCore16, "MOVLB", ".16", 0, {0xB800}, {202}},
        Core16Case{kCore16, "HALT", "", 0, {0x0001}, {}}, Core16Case{kCore16, "RETURN", "", 0, {0x0002}, {}},
        Core16Case{kCore16, "RETFIE", "", 0, {0x0005}, {}}));

// MOVLR puts its operand into bits 4 to 7: 5 gives 0xBA50. 16 does not fit into four bits, so the
// field becomes 0 and 202 is reported. The ADDWF and XORWF rows show that instructions shared with
// the plain core encode here too.
INSTANTIATE_TEST_SUITE_P(Encoder16Multiplier, EncoderWords,
                         ::testing::Values(Core16Case{kCore16Mul, "MOVLR", ".16", 0, {0xBA00}, {202}},
                                           Core16Case{kCore16Mul, "MOVLR", "5", 0, {0xBA50}, {}},
                                           Core16Case{kCore16Mul, "MOVLR", "#.15", 0, {0xBAF0}, {}},
                                           Core16Case{kCore16Mul, "MULLW", "0x7F", 0, {0xBC7F}, {}},
                                           Core16Case{kCore16Mul, "MULWF", "0x20", 0, {0x3420}, {}},
                                           Core16Case{kCore16Mul, "ADDWF", "0x20,0", 0, {0x0E20}, {}},
                                           Core16Case{kCore16Mul, "XORWF", "0x20,1", 0, {0x0D20}, {}}));

// Bit 8 is the access bit: MOVWF to 0x7F gives 0x6E7F, to 0x80 gives 0x6F80. Branches count words
// from the following instruction: BRA 0x20 at word 0x10 is itself at byte 0x20, so the distance is
// 0x20 - 0x22 = -2 bytes, or -1 word, and the result 0xD7FF. GOTO spreads a word address over two
// words: 0x1234 / 2 = 0x91A leaves 0x1A in the first and 0x09 in the second. Unlike on the plain
// core, an omitted destination brings no report.
INSTANTIATE_TEST_SUITE_P(
    Encoder16Enhanced, EncoderWords,
    ::testing::Values(
        // access bit from the address: low part of the access bank, banked, access SFRs
        Core16Case{kEnhanced, "MOVWF", "0x7F", 0, {0x6E7F}, {}},
        Core16Case{kEnhanced, "MOVWF", "0x80", 0, {0x6F80}, {}},
        Core16Case{kEnhanced, "MOVWF", "0xF80", 0, {0x6E80}, {}},
        Core16Case{kEnhanced, "MOVWF", "0xF7F", 0, {0x6F7F}, {}},
        Core16Case{kEnhancedSplit5F, "MOVWF", "0x60", 0, {0x6F60}, {}},
        Core16Case{kEnhancedSplit5F, "MOVWF", "0x5F", 0, {0x6E5F}, {}},
        Core16Case{kEnhancedSplit5F, "MOVWF", "0xF60", 0, {0x6E60}, {}},
        Core16Case{kEnhancedSplit5F, "MOVWF", "0xF5F", 0, {0x6F5F}, {}},
        Core16Case{kEnhanced, "MOVWF", "0x80,0", 0, {0x6E80}, {}},
        Core16Case{kEnhanced, "MOVWF", "0x20,1", 0, {0x6F20}, {}},
        Core16Case{kEnhanced, "MOVWF", "0x20,2", 0, {0x6E20}, {202}},
        // no RAM check and no bank check on the enhanced core's file operands
        Core16Case{kEnhanced, "CLRF", "0x120", 0, {0x6B20}, {}},
        Core16Case{kEnhanced, "ADDWF", "0x20", 0, {0x2620}, {}},
        Core16Case{kEnhanced, "ADDWF", "0x20,w", 0, {0x2420}, {}},
        Core16Case{kEnhanced, "ADDWF", "0x20,0,1", 0, {0x2520}, {}},
        Core16Case{kEnhanced, "ADDWF", "0x90,f", 0, {0x2790}, {}},
        // the access operand is taken before the destination
        Core16Case{kEnhanced, "SUBWF", "0x20,3,2", 0, {0x5E20}, {202, 202}},
        Core16Case{kEnhanced, "BSF", "0x20,7", 0, {0x8E20}, {}},
        Core16Case{kEnhanced, "BCF", "0x20,8", 0, {0x9020}, {202}},
        Core16Case{kEnhanced, "BTFSS", "0xF81,3,0", 0, {0xA681}, {}},
        Core16Case{kEnhanced, "BTG", "0x20", 0, {0x7020}, {128}},
        Core16Case{kEnhanced, "BTFSC", "0x20,,2", 0, {0xB020}, {128, 202}},
        Core16Case{kEnhanced, "BRA", "0x20", 0x10, {0xD7FF}, {}},
        Core16Case{kEnhanced, "BRA", "0x24", 0x10, {0xD001}, {}},
        Core16Case{kEnhanced, "RCALL", "0", 0x10, {0xDFEF}, {}}, Core16Case{kEnhanced, "BRA", ".2048", 0, {0xD3FF}, {}},
        Core16Case{kEnhanced, "BRA", ".2050", 0, {0xD000}, {126}},
        Core16Case{kEnhanced, "BZ", "0x11", 0, {0xE007}, {226}}, Core16Case{kEnhanced, "BZ", "0x100", 0, {0xE07F}, {}},
        Core16Case{kEnhanced, "BZ", "0x102", 0, {0xE000}, {126}}, Core16Case{kEnhanced, "BNZ", "0", 0x10, {0xE1EF}, {}},
        Core16Case{kEnhanced, "BC", "0x4000", 0, {0xE2FF}, {126}},
        Core16Case{kEnhanced, "GOTO", "0x1234", 0, {0xEF1A, 0xF009}, {}},
        Core16Case{kEnhanced, "GOTO", "0x1235", 0, {0xEF1A, 0xF009}, {226}},
        Core16Case{kEnhanced, "GOTO", "0x3FFE", 0, {0xEFFF, 0xF01F}, {}},
        Core16Case{kEnhanced, "GOTO", "0x4000", 0, {0xEF00, 0xF000}, {126}},
        Core16Case{kEnhanced2M, "GOTO", "0x1FFFFE", 0, {0xEFFF, 0xFFFF}, {}},
        Core16Case{kEnhanced, "CALL", "0x1234,1", 0, {0xED1A, 0xF009}, {}},
        Core16Case{kEnhanced, "CALL", "0x1234", 0, {0xEC1A, 0xF009}, {}},
        Core16Case{kEnhanced, "CALL", "0x1234,2", 0, {0xEC1A, 0xF009}, {202}},
        Core16Case{kEnhanced, "MOVFF", "0x10,0xFFD", 0, {0xC010}, {122}},
        Core16Case{kEnhanced, "MOVFF", "0x10,0xFFC", 0, {0xC010, 0xFFFC}, {}},
        Core16Case{kEnhanced, "MOVFF", "0x123,0x456", 0, {0xC123, 0xF456}, {}},
        Core16Case{kEnhanced, "MOVFF", "0x1000,0x20", 0, {0xC000, 0xF020}, {302}},
        Core16Case{kEnhanced, "MOVFF", "0x10", 0, {0xC010, 0xF000}, {128}},
        Core16Case{kEnhanced, "MOVLB", ".15", 0, {0x010F}, {}},
        Core16Case{kEnhanced, "MOVLB", ".16", 0, {0x0100}, {202}}, Core16Case{kEnhanced, "TBLRD", "*", 0, {0x0008}, {}},
        Core16Case{kEnhanced, "TBLRD", "*+", 0, {0x0009}, {}}, Core16Case{kEnhanced, "TBLRD", "*-", 0, {0x000A}, {}},
        Core16Case{kEnhanced, "TBLRD", "+*", 0, {0x000B}, {}}, Core16Case{kEnhanced, "TBLWT", "*+", 0, {0x000D}, {}},
        Core16Case{kEnhanced, "TBLRD", "**", 0, {0x0008}, {124}}, Core16Case{kEnhanced, "RETURN", "", 0, {0x0012}, {}},
        Core16Case{kEnhanced, "RETURN", "1", 0, {0x0013}, {}}, Core16Case{kEnhanced, "RETFIE", "1", 0, {0x0011}, {}},
        Core16Case{kEnhanced, "RETURN", "2", 0, {0x0012}, {202}},
        Core16Case{kEnhanced, "LFSR", "2,0x123", 0, {0xEE21, 0xF023}, {314, 315}},
        Core16Case{kEnhanced, "LFSR", "0,0xFFF", 0, {0xEE0F, 0xF0FF}, {314, 315}},
        Core16Case{kEnhanced, "LFSR", "3,0", 0, {0xEE30, 0xF000}, {314, 315, 126}},
        Core16Case{kEnhanced, "LFSR", "0,0x1000", 0, {0xEE00, 0xF000}, {314, 315, 126}},
        Core16Case{kEnhanced, "LFSR", "1", 0, {0xEE10, 0xF000}, {314, 315, 128}},
        // the second evaluation for the second word repeats no report of the first
        Core16Case{kEnhanced, "GOTO", "nowhere", 0, {0xEF00, 0xF000}, {113}},
        Core16Case{kEnhanced, "CALL", "(1", 0, {0xEC00, 0xF000}, {109}},
        Core16Case{kEnhanced, "LFSR", "1,1/0", 0, {0xEE10, 0xF000}, {314, 315, 114}},
        Core16Case{kEnhanced, "MOVLW", "#0x55", 0, {0x0E55}, {}},
        Core16Case{kEnhanced, "MULLW", "0x100", 0, {0x0D00}, {202}},
        Core16Case{kEnhanced, "RESET", "", 0, {0x00FF}, {}}, Core16Case{kEnhanced, "DAW", "", 0, {0x0007}, {}}));

// The report line of the given number, or empty text.
std::string LineOf(const Encoded& out, int number) {
  // Numbers and lines run in parallel, one pair for each report, so the index of a number also
  // finds its text. The first match wins.
  for (std::size_t i = 0; i < out.numbers.size(); ++i)
    if (out.numbers[i] == number) return out.lines[i];
  // Empty text makes ends_with false in the callers, so a report that never came fails the test.
  return {};
}

TEST(Encoder16Texts, ArgumentTextsOfTheErrors) {
  EncoderAssembly core16(kCore16);
  // From word 0x100 the target 0x2000 lies in the next page; the report quotes the operand.
  EXPECT_TRUE(LineOf(core16.Run("GOTO", "0x2000", 0x100), 126).ends_with("(0x2000)"));

  EncoderAssembly enhanced(kEnhanced);
  // The report shows the destination as it would stand in the second word: 0xF000 with 0xFFD gives
  // FFFD.
  EXPECT_TRUE(LineOf(enhanced.Run("MOVFF", "0x10,0xFFD", 0), 122).ends_with("(FFFD)"));
  EXPECT_TRUE(LineOf(enhanced.Run("TBLRD", "**", 0x10), 124).ends_with("(**)"));
  // The register number is reported with its range, 0 to 2, as four-digit hex numbers.
  EXPECT_TRUE(LineOf(enhanced.Run("LFSR", "3,0", 0x20), 126).ends_with("(0003 not between 0000 and 0002)"));
}

TEST(Encoder16Texts, LfsrNotices) {
  EncoderAssembly enhanced(kEnhanced);
  // Both operands are valid, so the two notices come from the instruction itself. Their order
  // counts, since the lines are checked by index.
  const Encoded out = enhanced.Run("LFSR", "0,0");
  ASSERT_EQ(out.lines.size(), 2u);
  EXPECT_NE(out.lines[0].find("LFSR instruction is not supported on some versions of the 77Qxx2 devices."),
            std::string::npos);
  EXPECT_NE(out.lines[1].find("Please refer to Tarnel document TD40711Q for more details."), std::string::npos);
}

TEST(Encoder16Tables, MultiplierRowsOnlyWithTheMultiplier) {
  for (std::string_view name : {"MOVLR", "MULLW", "MULWF"}) {
    // Rows are numbered from 1, which leaves 0 to mean that the core has no such instruction.
    EXPECT_EQ(FindInstructionRow(CoreKind::Core16, name), 0) << name;
    EXPECT_NE(FindInstructionRow(CoreKind::Core16Multiplier, name), 0) << name;
  }
  EXPECT_EQ(InstructionTable(CoreKind::Core16).size(), 56u);
  // The three names looked up above account for the difference: 56 + 3 = 59. A row added to a
  // table has to be counted here as well.
  EXPECT_EQ(InstructionTable(CoreKind::Core16Multiplier).size(), 59u);
  EXPECT_EQ(InstructionTable(CoreKind::Enhanced16).size(), 72u);
}

TEST(Encoder16Tables, EveryRowIsFoundByItsName) {
  for (CoreKind core : {CoreKind::Core16, CoreKind::Core16Multiplier, CoreKind::Enhanced16}) {
    const auto rows = InstructionTable(core);
    // This also rules out a name used twice in one table: a lookup yields one row number, so the
    // other row with that name would fail.
    for (std::size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(FindInstructionRow(core, std::string{rows[i].mnemonic}), i + 1) << rows[i].mnemonic;
  }
}

TEST(Encoder16Location, EnhancedBranchesCountFromTheByteLocation) {
  // A label at byte 0x100 branched to from byte 0x200: 0x80 - (0x100 + 1) words.
  EncoderAssembly enhanced(kEnhanced);
  // The distance is -0x81 words, which is 0x77F in 11 bits; with the opcode 0xD000 that makes
  // 0xD77F. The last argument is word 0x100, the same place as byte 0x200.
  EXPECT_EQ(enhanced.Run("BRA", "0x100", 0x100).words, std::vector<uint16_t>{0xD77F});
}

TEST(Encoder16Location, EveryFormAdvancesByItsSizeDespiteErrors) {
  EncoderAssembly enhanced(kEnhanced);
  const Encoded out = enhanced.Run("GOTO", "undefined_label");
  EXPECT_EQ(out.words.size(), 2u);
  // The counter runs in bytes, so two words make 4. If an error shortened the instruction, the
  // labels after it would move.
  EXPECT_EQ(enhanced.a().location.counter, 4);
}

// Object modules: which digits of each word the listing hides, and how many relocations the
// line records. A known register keeps the access bit of its address.
struct ObjectCase {
  const char* processor;
  // A whole source line with its leading tab, as ProcessLine takes it; ext and per are declared
  // external by the test.
  const char* line;
  // The code field after the address: a question mark for each hidden digit, and a blank after
  // each word.
  const char* listed;
  uint16_t relocations;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ObjectCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ObjectCase& c, std::ostream* os) { *os << c.processor << ' ' << c.line; }

class Encoder16Object : public ::testing::TestWithParam<ObjectCase> {};

TEST_P(Encoder16Object, ListsTheRelocatedDigitsAndRecordsEachField) {
  const ObjectCase& c = GetParam();
  testing::CapturingAssembly run;
  Assembly& a = run.a;
  a.settings.objectMode = true;
  a.settings.processorFixed = true;
  std::string processor = c.processor;
  a.commandLineDefines.names[0] = processor;
  ASSERT_EQ(SelectProcessor(a, processor), 1);
  // Both passes read the same three lines. Pass 2 comes last, so the checks after the loop see its
  // listing and its sections.
  for (const bool pass1 : {true, false}) {
    a.pass.pass1 = pass1;
    ResetPassFields(a);
    // The purge belongs between the passes: after pass 1 has defined its symbols and before a line
    // is read again.
    if (!pass1) a.symbols.PurgeBeforePass2();
    ProcessorPassStart(a);
    // The instruction comes last because the listing's code field is read after the loop and must
    // still be that of this line.
    for (const std::string line : {"\tEXTERN\text, per", "\tCODE", c.line}) ProcessLine(a, line, line);
  }
  // The field starts with the line's address: six byte digits, or four word digits.
  const std::string address = a.processor.core == CoreKind::Enhanced16 ? "000000 " : "0000   ";
  EXPECT_EQ(a.listing.CodeField(), address + c.listed);
  // CODE opens the one section; the EXTERN line before it must not add another.
  ASSERT_EQ(a.object.Sections().size(), 1u);
  EXPECT_EQ(a.object.Sections()[0].relocationCount, c.relocations);
  // Reports of other kinds are let through; just those with the word Error in their line fail the
  // case.
  for (const std::string& report : run.TakeLines()) EXPECT_EQ(report.find("Error"), std::string::npos) << report;
}

// The omitted access bit makes f be evaluated twice; its problems are reported once.
TEST(Encoder16Object, OmittedAccessReportsAProblemOfFOnce) {
  testing::CapturingAssembly run;
  Assembly& a = run.a;
  a.settings.objectMode = true;
  a.settings.processorFixed = true;
  std::string processor = kEnhanced;
  a.commandLineDefines.names[0] = processor;
  ASSERT_EQ(SelectProcessor(a, processor), 1);
  // One pass is enough here: the lines use no symbols, and the reports looked for are those of
  // pass 2.
  a.pass.pass1 = false;
  ResetPassFields(a);
  ProcessorPassStart(a);
  // Each of the two instructions has a faulty f and no access operand: a division by zero, then an
  // open parenthesis.
  for (const std::string line : {"\tCODE", "\tMOVWF\t1/0", "\tADDWF\t(2,w"}) ProcessLine(a, line, line);
  const std::vector<std::string> reports = run.TakeLines();
  // One report for each line. If the second evaluation of f reported again, there would be more
  // than two.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].find("[114]"), std::string::npos) << reports[0];
  EXPECT_NE(reports[1].find("[109]"), std::string::npos) << reports[1];
}

INSTANTIATE_TEST_SUITE_P(
    Encoder16ObjectModule, Encoder16Object,
    ::testing::Values(
        ObjectCase{kEnhanced, "\tMOVWF\text", "6E?? ", 2}, ObjectCase{kEnhanced, "\tMOVWF\text,1", "6F00 ", 1},
        ObjectCase{kEnhanced, "\tADDWF\text,w", "24?? ", 2}, ObjectCase{kEnhanced, "\tADDWF\text,0,0", "2400 ", 1},
        ObjectCase{kEnhanced, "\tMOVWF\t0x80", "6F80 ", 0}, ObjectCase{kEnhanced, "\tMOVWF\t0x7F", "6E7F ", 0},
        ObjectCase{kEnhanced, "\tGOTO\text", "EF?? F??? ", 2}, ObjectCase{kEnhanced, "\tCALL\text,1", "ED00 F??? ", 2},
        ObjectCase{kEnhanced, "\tMOVFF\text,per", "C??? F??? ", 2},
        ObjectCase{kEnhanced, "\tLFSR\t1,ext", "EE?? F0?? ", 2}, ObjectCase{kEnhanced, "\tBRA\text", "D??? ", 1},
        ObjectCase{kEnhanced, "\tBZ\text", "E0?? ", 1}, ObjectCase{kCore16, "\tMOVFP\text,per", "6??? ", 2},
        ObjectCase{kCore16, "\tMOVFP\text,5", "65?? ", 1}, ObjectCase{kCore16, "\tMOVFP\t0x20,per", "6?20 ", 1},
        ObjectCase{kCore16, "\tMOVPF\tper,ext", "4??? ", 2}, ObjectCase{kCore16, "\tMOVPF\t5,ext", "45?? ", 1},
        ObjectCase{kCore16, "\tMOVPF\tper,0x20", "4?20 ", 1}, ObjectCase{kCore16, "\tGOTO\text", "C??? ", 1},
        ObjectCase{kCore16, "\tLCALL\text", "B7?? ", 1}, ObjectCase{kCore16Mul, "\tMOVLR\text", "BA?0 ", 1}));

}  // namespace
}  // namespace kesta
