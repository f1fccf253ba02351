/*
 * Checks the words and diagnostics produced when a program selects a data bank or a program page,
 * on processors of several instruction widths. One table calls the Emit functions directly with a
 * given bank or page count; a second sends operand text through the directive table, so the count
 * is no longer an input. Both build a fresh EncoderAssembly per case, emit, and compare what
 * Collect returns. The object mode tests read the words from the listing's code field instead, and
 * the last one expects the same page words in front of a long jump.
 */
#include "codegen/selection_sequences.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "directives/directive_table.hpp"
#include "encoder_test_support.hpp"

namespace kesta {
namespace {

using testing::EncoderAssembly;
using testing::Encoded;

enum class Sequence { BankIndirect, BankSelect, PageSelect, PageSelectViaW };

struct SequenceCase {
  const char* processor;
  Sequence sequence;
  int32_t address;
  uint32_t count;  // banks or pages
  std::vector<uint16_t> words;
  // Diagnostic numbers in the order they are reported; an empty list means the case must report
  // nothing.
  std::vector<int> numbers;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// case, so it has to stay in the namespace of SequenceCase.
void PrintTo(const SequenceCase& c, std::ostream* os) {
  // Indexed by the numeric value of Sequence, so the names must keep the order of the enumerators;
  // a new enumerator needs a name here too.
  constexpr const char* kNames[] = {"bank indirect", "bank select", "page select", "page select via W"};
  *os << c.processor << ' ' << kNames[static_cast<int>(c.sequence)] << " 0x" << std::hex << c.address << std::dec
      << " of " << c.count;
}

class SelectionSequence : public ::testing::TestWithParam<SequenceCase> {};

// Each selecting word carries one address bit on the 12-bit and 14-bit cores. On 62E19, bank
// address 0x120 has bit 7 clear and bit 8 set, giving 0x1283 then 0x1703, while 0x1A0 has both set
// and gives 0x1683 then 0x1703. With two banks the second word is dropped. On 72QR43 the low byte
// picks the form: 0x0310 gives 0xB803 and 0x0320 gives 0xBA30, both carrying bank 3.
TEST_P(SelectionSequence, EmitsTheCoresWords) {
  const SequenceCase& c = GetParam();
  EncoderAssembly e(c.processor);
  Assembly& a = e.a();
  switch (c.sequence) {
    // Takes no count, so the count in a BankIndirect case only shows up in the printed case name.
    case Sequence::BankIndirect: EmitBankIndirect(a, c.address); break;
    case Sequence::BankSelect: EmitBankSelect(a, c.address, c.count); break;
    case Sequence::PageSelect: EmitPageSelect(a, c.address, c.count, false); break;
    // Through W, the 14-bit core loads the whole high byte of the address: 0x1FFF gives 0x301F,
    // then 0x008A, even with two pages. The 12-bit core still gets one word per address bit: 0x400
    // has bit 9 clear and bit 10 set, giving 0x04A3 and 0x05C3.
    case Sequence::PageSelectViaW: EmitPageSelect(a, c.address, c.count, true); break;
  }
  const Encoded out = e.Collect(0);
  EXPECT_EQ(out.words, c.words);
  EXPECT_EQ(out.numbers, c.numbers);
}

// 52E17: 12-bit, 2048 words. 62E16: 14-bit, 4096 words. 62E19: 14-bit, 8192 words.
// 72Q42: 16-bit. 72QR43: 16-bit with multiplier. 77Q45: enhanced. MEMB8, MEMW16: memory devices.
INSTANTIATE_TEST_SUITE_P(
    Cores, SelectionSequence,
    ::testing::Values(SequenceCase{"62E19", Sequence::BankSelect, 0x1A0, 4, {0x1683, 0x1703}, {}},
                      SequenceCase{"62E19", Sequence::BankSelect, 0x1A0, 2, {0x1683}, {}},
                      SequenceCase{"62E19", Sequence::BankSelect, 0x120, 4, {0x1283, 0x1703}, {}},
                      SequenceCase{"52E17", Sequence::BankSelect, 0x30, 4, {0x05A4, 0x04C4}, {}},
                      SequenceCase{"52E17", Sequence::BankSelect, 0x30, 1, {0x05A4, 0x04C4}, {}},
                      SequenceCase{"52E17", Sequence::BankSelect, 0x50, 4, {0x04A4, 0x05C4}, {}},
                      SequenceCase{"72QR43", Sequence::BankSelect, 0x0320, 4, {0xBA30}, {}},
                      SequenceCase{"72QR43", Sequence::BankSelect, 0x0310, 4, {0xB803}, {}},
                      SequenceCase{"72Q42", Sequence::BankSelect, 0x0320, 4, {0xB803}, {}},
                      SequenceCase{"77Q45", Sequence::BankSelect, 0x0F60, 16, {0x010F}, {}},
                      SequenceCase{"MEMW16", Sequence::BankSelect, 0x0120, 4, {}, {}},
                      SequenceCase{"62E19", Sequence::BankIndirect, 0x120, 4, {0x1783}, {}},
                      SequenceCase{"62E19", Sequence::BankIndirect, 0x0A0, 4, {0x1383}, {}},
                      SequenceCase{"72Q42", Sequence::BankIndirect, 0x0345, 4, {0xB803}, {}},
                      SequenceCase{"72QR43", Sequence::BankIndirect, 0x0345, 4, {0xBA30}, {}},
                      SequenceCase{"72QR43", Sequence::BankIndirect, 0x0305, 4, {0xB803}, {}},
                      SequenceCase{"77Q45", Sequence::BankIndirect, 0x0F60, 16, {}, {}},
                      SequenceCase{"52E17", Sequence::BankIndirect, 0x30, 4, {}, {}},
                      SequenceCase{"62E19", Sequence::PageSelect, 0x0800, 4, {0x158A, 0x120A}, {}},
                      SequenceCase{"62E19", Sequence::PageSelect, 0x1800, 4, {0x158A, 0x160A}, {}},
                      SequenceCase{"62E19", Sequence::PageSelect, 0x1000, 2, {0x118A}, {}},
                      SequenceCase{"62E19", Sequence::PageSelectViaW, 0x0800, 2, {0x3008, 0x008A}, {}},
                      SequenceCase{"62E19", Sequence::PageSelectViaW, 0x1FFF, 2, {0x301F, 0x008A}, {}},
                      SequenceCase{"52E17", Sequence::PageSelect, 0x600, 4, {0x05A3, 0x05C3}, {}},
                      SequenceCase{"52E17", Sequence::PageSelect, 0x600, 2, {0x05A3}, {}},
                      SequenceCase{"52E17", Sequence::PageSelectViaW, 0x400, 4, {0x04A3, 0x05C3}, {}},
                      SequenceCase{"72Q42", Sequence::PageSelect, 0x1234, 8, {0xB012, 0x0103}, {}},
                      SequenceCase{"72QR43", Sequence::PageSelectViaW, 0xFF00, 2, {0xB0FF, 0x0103}, {}},
                      SequenceCase{"77Q45", Sequence::PageSelect, 0x100, 1, {}, {}},
                      SequenceCase{"MEMB8", Sequence::PageSelect, 0x10, 0, {}, {}},
                      // Above the last program address: error 126, then the words of the address cut to 0xFFF.
                      SequenceCase{"62E16", Sequence::PageSelect, 0x1800, 2, {0x158A}, {126}},
                      SequenceCase{"62E16", Sequence::PageSelect, -1, 2, {0x158A}, {126}}));

// The message shows the address as given, 1800, not the value after it is cut to the 0FFF limit.
TEST(SelectionSequence, RangeErrorNamesTheBounds) {
  EncoderAssembly e("62E16");
  EmitPageSelect(e.a(), 0x1800, 2, false);
  const Encoded out = e.Collect(0);
  // An assertion rather than an expectation, because the next line indexes the first entry and
  // must not run on an empty list.
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_NE(out.lines[0].find("(1800 not between 0000 and 0FFF)"), std::string::npos) << out.lines[0];
}

// A refused RAM address is reported but does not stop the emission. The select and the indirect
// select of 0x120 each report 219, and 0x0A0 reports nothing, yet all five words come out in call
// order.
TEST(SelectionSequence, BankWordsCheckTheRamAddressAndStillEmit) {
  EncoderAssembly e("62E19");
  Assembly& a = e.a();
  a.ram.maximumRam = 0x1FF;
  a.ram.ValidateAll(a.ram.maximumRam);
  // Done after ValidateAll, so that 0x120 is the one address used here that fails the check.
  a.ram.Invalidate(0x120);
  EmitBankSelect(a, 0x120, 4);
  EmitBankIndirect(a, 0x120);
  EmitBankSelect(a, 0x0A0, 4);
  const Encoded out = e.Collect(0);
  EXPECT_EQ(out.words, (std::vector<uint16_t>{0x1283, 0x1703, 0x1783, 0x1683, 0x1303}));
  EXPECT_EQ(out.numbers, (std::vector<int>{219, 219}));
}

// --- the directives, through the directive table ---

struct DirectiveCase {
  const char* processor;
  const char* directive;
  // Operand as source text, so the directive's own evaluation of it is part of what is tested.
  const char* operand;
  std::vector<uint16_t> words;
  // In this table 312 comes with no words at all, while 126, 316 and 317 accompany words that are
  // still emitted.
  std::vector<int> numbers;
};

void PrintTo(const DirectiveCase& c, std::ostream* os) { *os << c.processor << ' ' << c.directive << ' ' << c.operand; }

// Runs one directive with no label as if it stood at startWord, and returns what was emitted from
// there. The location counter is set anew on each call, so a second call on the same assembly
// starts again at startWord instead of following the first.
Encoded RunDirective(EncoderAssembly& e, std::string_view directive, std::string_view operand, uint32_t startWord = 0) {
  Assembly& a = e.a();
  // The counter is doubled for word-addressed processors: start word 0x10 becomes counter 0x20.
  a.location.counter = static_cast<int32_t>(startWord * (a.processor.WordAddressed() ? 2 : 1));
  // Leaves only this directive's words in the field when several directives are run on one
  // assembly.
  a.listing.ClearCodeField();
  const uint16_t row = FindDirective(directive);
  // Row 0 means the name was not found. ASSERT_NE cannot be used here because the function returns
  // a value.
  EXPECT_NE(row, 0) << directive;
  DispatchDirective(a, {}, directive, row, operand);
  return e.Collect(startWord);
}

class SelectionDirective : public ::testing::TestWithParam<DirectiveCase> {};

// Bank and page counts now follow from the processor: PAGESEL 0x800 gives one word on 62E16 and
// 0x1800 gives two on 62E19. PAGESELW on 62EL24 still emits its two words where PAGESEL reports
// 312. An address past the end is cut first: 0x2000 on 62E19 becomes 0, hence 0x118A and 0x120A
// with error 126.
TEST_P(SelectionDirective, EmitsOrExplains) {
  const DirectiveCase& c = GetParam();
  EncoderAssembly e(c.processor);
  const Encoded out = RunDirective(e, c.directive, c.operand);
  EXPECT_EQ(out.words, c.words);
  EXPECT_EQ(out.numbers, c.numbers);
  // The counter advances by 2 for each word, so two words leave it at 4, and a directive that
  // emits nothing must leave it at 0.
  EXPECT_EQ(e.a().location.counter, static_cast<int32_t>(2 * c.words.size()));
}

// 52E13: 12-bit, 512 words, one bank. 52Q35: 12-bit, 1024 words. 62EL24: 14-bit, 2048
// words, two banks.
INSTANTIATE_TEST_SUITE_P(
    Cores, SelectionDirective,
    ::testing::Values(
        DirectiveCase{"62E19", "PAGESEL", "0x1800", {0x158A, 0x160A}, {}},
        DirectiveCase{"62E16", "PAGESEL", "0x800", {0x158A}, {}},
        DirectiveCase{"62EL24", "PAGESEL", "0x100", {}, {312}}, DirectiveCase{"52E13", "PAGESEL", "0x100", {}, {312}},
        DirectiveCase{"52E17", "pagesel", "0x7FF", {0x05A3, 0x05C3}, {}},
        DirectiveCase{"52Q35", "PAGESEL", "0x200", {0x05A3}, {}},
        DirectiveCase{"72Q42", "PAGESEL", "0x2345", {0xB023, 0x0103}, {316}},
        DirectiveCase{"72QR43", "PAGESEL", "0x2345", {0xB023, 0x0103}, {316}},
        DirectiveCase{"77Q45", "PAGESEL", "0x2345", {}, {312}}, DirectiveCase{"MEMB8", "PAGESEL", "0x10", {}, {312}},
        DirectiveCase{"62E19", "PAGESEL", "0x2000", {0x118A, 0x120A}, {126}},
        DirectiveCase{"62E19", "PAGESELW", "0x1800", {0x3018, 0x008A}, {}},
        DirectiveCase{"62EL24", "PAGESELW", "0x100", {0x3001, 0x008A}, {}},
        DirectiveCase{"52E17", "PAGESELW", "0x600", {0x05A3, 0x05C3}, {317}},
        DirectiveCase{"52Q35", "PAGESELW", "0x200", {0x05A3}, {317}},
        DirectiveCase{"52E13", "PAGESELW", "0x100", {}, {312}},
        DirectiveCase{"72Q42", "PAGESELW", "0x2345", {0xB023, 0x0103}, {}},
        DirectiveCase{"62E19", "BANKSEL", "0xA0", {0x1683, 0x1303}, {}},
        DirectiveCase{"62EL24", "BANKSEL", "0xA0", {0x1683}, {}},
        DirectiveCase{"52E17", "BANKSEL", "0x30", {0x05A4, 0x04C4}, {}},
        DirectiveCase{"52E13", "BANKSEL", "0x10", {}, {312}}, DirectiveCase{"77Q45", "BANKSEL", "0x123", {0x0101}, {}},
        DirectiveCase{"72QR43", "BANKSEL", "0x320", {0xBA30}, {}}, DirectiveCase{"MEMB8", "BANKSEL", "0x10", {}, {312}},
        DirectiveCase{"62E19", "BANKISEL", "0x120", {0x1783}, {}},
        DirectiveCase{"72Q42", "BANKISEL", "0x120", {0xB801}, {}},
        DirectiveCase{"62EL24", "BANKISEL", "0x120", {}, {312}}, DirectiveCase{"52E17", "BANKISEL", "0x30", {}, {312}},
        DirectiveCase{"77Q45", "BANKISEL", "0x123", {}, {312}}));

TEST(SelectionDirective, ListsTheLocationBeforeTheWords) {
  EncoderAssembly e("62E19");
  RunDirective(e, "PAGESEL", "0x1800", 0x10);
  // The location is listed in words, so start word 0x10 appears as 0010 whatever the counter
  // holds.
  EXPECT_EQ(e.a().listing.CodeField(), "0010   158A 160A ");
}

// When no selection is needed, even the location is left out of the code field.
TEST(SelectionDirective, NotNeededListsNothing) {
  EncoderAssembly e("52E13");
  RunDirective(e, "BANKSEL", "0x10", 0x10);
  EXPECT_EQ(e.a().listing.CodeField(), "");
}

TEST(SelectionDirective, ObjectModeWithAKnownAddressEmitsTheSequence) {
  EncoderAssembly e("62E19");
  e.a().settings.objectMode = true;
  // With this value the section accepts the words; with the 0x80 of the next test they are
  // refused.
  e.a().section.attributes = 0x20;
  // The words go to the section, not the image: read them from the listing.
  EXPECT_TRUE(RunDirective(e, "BANKSEL", "0x1A0").numbers.empty());
  EXPECT_EQ(e.a().listing.CodeField(), "0000   1683 1703 ");
  EXPECT_TRUE(RunDirective(e, "PAGESELW", "0x0800").numbers.empty());
  // Shows 0000 again because RunDirective put the counter back to the start.
  EXPECT_EQ(e.a().listing.CodeField(), "0000   3008 008A ");
}

TEST(SelectionDirective, ObjectModeOutsideACodeSectionRefusesTheWords) {
  EncoderAssembly e("62E19");
  e.a().settings.objectMode = true;
  e.a().section.attributes = 0x80;
  const Encoded out = RunDirective(e, "BANKSEL", "0x1A0");
  EXPECT_TRUE(out.words.empty());
  // The sequence for 0x1A0 has two words on this processor, and 152 is expected twice.
  EXPECT_EQ(out.numbers, (std::vector<int>{152, 152}));
}

// A long jump in an object module to a known address: the page words follow the page count.
TEST(SelectionLongJump, ObjectModeKnownTargetTakesThePageSequence) {
  struct Case {
    const char* processor;
    const char* target;
    // Expected code field, each word followed by a space; no location precedes the words here.
    const char* code;
  };
  // The target is split between page words and jump. For 0x1234 on 62E19, bit 11 is clear (118A),
  // bit 12 is set (160A), and the low eleven bits, 0x234, go into 2A34. For 0x634 on 52E17, bits 9
  // and 10 are set and the jump keeps 0x34.
  for (const Case c : {Case{"62E19", "0x1234", "118A 160A 2A34 "}, Case{"62E16", "0x834", "158A 2834 "},
                       Case{"52E17", "0x634", "05A3 05C3 0A34 "}}) {
    SCOPED_TRACE(c.processor);
    EncoderAssembly e(c.processor);
    e.a().settings.objectMode = true;
    e.a().section.attributes = 0x20;
    e.a().listing.ClearCodeField();
    e.Run("LGOTO", c.target, 0x600);
    EXPECT_EQ(e.a().listing.CodeField(), c.code);
  }
}

}  // namespace
}  // namespace kesta
