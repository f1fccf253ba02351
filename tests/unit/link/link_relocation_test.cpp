// Every relocation kind linked with a known value gives the word an absolute assembly of the
// same instruction gives: the module's operand is an EXTERN that a second module defines at
// the address the absolute source names.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "link/link_harness.hpp"

namespace kesta {
namespace {

// One row describes one instruction with its operand, from which both the absolute source and the
// two modules are made. The title becomes part of the test name, so it must be unique and hold
// only characters GoogleTest accepts there: letters, digits and underscores.
struct KindCase {
  const char* title;
  const char* processor;
  const char* instruction;  // with X (and Y) as the operands
  // Decides how X is defined, not how the instruction is written: a program label brings a nop
  // word at its address, a register brings no program word at all.
  bool code;                // X is a program label; otherwise a register
  unsigned address;         // of X; Y stands one register above X
  // Address of the instruction under test, the last field so that a row can leave it out.
  // RelativeBranchBack sets 0x200 to have X at 0x20 behind it: (0x20 - 0x202) / 2 gives -241
  // words. From the default 0x10 the same X would lie ahead.
  const char* site = "0x10";
};

// X defined where the absolute source puts it: a code label, or registers.
std::string Definition(const KindCase& c, bool object) {
  // The "0x" is written out so that the number reads the same whatever radix the source has in
  // force; 0x2A0 becomes "0x2a0".
  std::ostringstream hex;
  hex << "0x" << std::hex << c.address;
  const std::string at = hex.str();
  // Both forms place a nop at X, because the test compares whole hex files and a word present on
  // one side alone would break the match. Y is not defined for a label, so a row with code set
  // must not use Y in its instruction.
  if (c.code)
    return object ? "        CODE " + at + "\nX       nop\n        GLOBAL X\n"
                  : "        ORG " + at + "\nX       nop\n";
  // Two one-byte reservations in a row put Y at X + 1, the same place the EQU form below computes.
  // GLOBAL lets the EXTERN line of use.o find them.
  if (object) return "        UDATA " + at + "\nX       res 1\nY       res 1\n        GLOBAL X, Y\n";
  return "X       EQU " + at + "\nY       EQU " + at + " + 1\n";
}

// Holds no state: each row makes its own LinkHarness, so the names use.o, def.o and out.hex can be
// the same in every run.
class LinkedKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(LinkedKinds, WordEqualsTheAbsoluteBuild) {
  const KindCase& c = GetParam();
  const std::string header = std::string("        PROCESSOR ") + c.processor + "\n";
  // The definition comes first and the ORG after it, because a code label moves the location
  // counter to X. The ORG then brings it back to the place where the instruction belongs.
  const std::string absolute =
      header + Definition(c, false) + "        ORG " + c.site + "\n" + c.instruction + "\n        END\n";
  testing::LinkHarness link;
  // The section is fixed at the same address as the ORG above. Left to the linker it could land
  // elsewhere, and relative branches would then encode another distance.
  ASSERT_TRUE(link.Module("use.o", header + "        EXTERN X, Y\n        CODE " + c.site + "\n" + c.instruction +
                                       "\n        END\n"));
  ASSERT_TRUE(link.Module("def.o", header + Definition(c, true) + "        END\n"));
  const testing::LinkResult result = link.Link({"-a", "INHX32", "-o", "out.hex", "use.o", "def.o"});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  // Both sides are written as INHX32, since the text of the files is compared and not just their
  // words. Should the absolute assembly give no hex, AbsoluteHex returns a "(no hex: ...)" text,
  // which cannot equal the empty string used for a missing out.hex, so two failures never pass as
  // a match.
  EXPECT_EQ(link.File("out.hex").value_or(""), testing::AbsoluteHex(absolute, "INHX32"));
}

// 62QXX: 14-bit, 8192 words, 4 banks. 52Q5X: 12-bit, 2048 words, 4 banks. 72Q42: 16-bit.
// 72QXX: 16-bit with multiplier. 77Q45: enhanced, split 0x7F.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, LinkedKinds,
    ::testing::Values(KindCase{"Call12", "52Q5X", "        call X", true, 0x2A0},
                      KindCase{"Goto12", "52Q5X", "        goto X", true, 0x3F0},
                      KindCase{"Call14", "62QXX", "        call X", true, 0x1234},
                      KindCase{"Goto14", "62QXX", "        goto X", true, 0x0FFE},
                      KindCase{"Call16", "72Q42", "        call X", true, 0x1234},
                      KindCase{"Goto16", "72Q42", "        goto X", true, 0x0FFE},
                      KindCase{"HighLiteral", "62QXX", "        movlw HIGH X", true, 0x1234},
                      KindCase{"Literal8", "62QXX", "        movlw LOW (X + 3)", true, 0x1234},
                      KindCase{"LongCall16", "72Q42", "        lcall X", true, 0x1234},
                      KindCase{"PeripheralRegister", "72Q42", "        movpf X, 0x30", false, 0x14},
                      KindCase{"BankSelect12", "52Q5X", "        banksel X", false, 0x50},
                      KindCase{"BankSelect14", "62QXX", "        banksel X", false, 0x1A0},
                      KindCase{"BankSelect16", "72QXX", "        banksel X", false, 0x320},
                      KindCase{"BankSelectEnhanced", "77Q45", "        banksel X", false, 0x2F0},
                      KindCase{"DataWord", "62QXX", "        dw X + 1", true, 0x1234},
                      KindCase{"DataWordTable", "62QXX", "        dt X", false, 0x45},
                      KindCase{"BankIndirect14", "62QXX", "        bankisel X", false, 0x120},
                      KindCase{"BankIndirect16", "72QXX", "        bankisel X", false, 0x320},
                      KindCase{"FileRegister14", "62QXX", "        movwf X", false, 0xA5},
                      KindCase{"FileRegister12", "52Q5X", "        decfsz X, w", false, 0x35},
                      KindCase{"FileRegisterEnhanced", "77Q45", "        movwf X, 1", false, 0x2F0},
                      KindCase{"TrisPort", "52Q5X", "        tris X", false, 6},
                      KindCase{"MovlrBank", "72QXX", "        movlr X", false, 3},
                      KindCase{"MovlbBank", "77Q45", "        movlb X", false, 5},
                      KindCase{"LongGotoEnhanced", "77Q45", "        goto X", true, 0x1234},
                      KindCase{"LongCallEnhanced", "77Q45", "        call X, 1", true, 0x2346},
                      KindCase{"MoveBothRegisters", "77Q45", "        movff X, Y", false, 0x2F0},
                      KindCase{"LfsrLiteral", "77Q45", "        lfsr 2, X", false, 0x123},
                      KindCase{"RelativeBranchForward", "77Q45", "        bra X", true, 0x400},
                      KindCase{"RelativeBranchBack", "77Q45", "        rcall X", true, 0x20, "0x200"},
                      KindCase{"ConditionalBranch", "77Q45", "        bz X", true, 0x80},
                      KindCase{"UpperLiteral", "77Q45", "        movlw UPPER X", true, 0x7F00},
                      KindCase{"AccessBitBanked", "77Q45", "        movwf X", false, 0x150},
                      KindCase{"AccessBitInAccessBank", "77Q45", "        movwf X", false, 0x20},
                      KindCase{"PageSelectViaW14", "62QXX", "        pageselw X", true, 0x1800},
                      KindCase{"PageSelect16", "72Q42", "        pagesel X", true, 0x4000},
                      KindCase{"PageBits14", "62QXX", "        pagesel X", true, 0x1800},
                      KindCase{"PageBits12", "52Q5X", "        pagesel X", true, 0x600},
                      KindCase{"LongJump14", "62QXX", "        lgoto X", true, 0x0A00},
                      KindCase{"LongCall12", "52Q5X", "        lcall X", true, 0x4F0}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace kesta
