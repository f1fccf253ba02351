/*
 * Checks how configuration words, ID locations and RAM and ROM limits are applied to an image. The
 * tests call the directive handlers directly on a DirectiveImage, then compare the reports, the
 * stored bytes or words, the code field of the listing and the location counter. Reading Reports
 * or ReportLines also empties them, so a later check sees just what was reported since the last
 * one. Location counters and image keys are byte addresses, while the word cores take and list
 * word addresses, hence the factors of 2.
 */
#include "directives/config_directives.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/text_helpers.hpp"
#include "codegen/instruction_set.hpp"
#include "directive_image_fixture.hpp"
#include "directives/memory_limit_directives.hpp"
#include "output/hex_writer.hpp"

namespace kesta {
namespace {

using testing::DirectiveImage;

constexpr const char* kCore12 = "52Q04";  // last program address 0x1FF
constexpr const char* kCore14 = "62E40";  // register limit 0x7F
constexpr const char* kCore16 = "72QR43";
constexpr const char* kEnhanced = "77Q10";

// True if at least one line contains the text. To tie a text to one particular report, callers
// pass a one-element list such as {lines[0]}.
bool HasText(const std::vector<std::string>& lines, std::string_view text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// With a single operand the directive picks the address itself, one fixed word per core, and
// leaves the location counter where it was.
TEST(ConfigDirectives, ConfigWordOfTheWordCores) {
  struct Case {
    const char* processor;
    uint32_t wordAddress;
  };
  for (const Case c : {Case{kCore12, 0xFFF}, Case{kCore14, 0x2007}}) {
    DirectiveImage t(c.processor);
    t.a().location.counter = 0x10;
    ConfigDirective(t.a(), "", "0x0FF1");
    EXPECT_TRUE(t.Reports().empty()) << c.processor;  // no warning 220 beyond program memory
    EXPECT_EQ(t.a().location.counter, 0x10);
    EXPECT_EQ(t.a().listing.CodeField(), Hex4(c.wordAddress) + "   0FF1 ");
    EXPECT_EQ(t.Words(), std::vector<uint16_t>{0x0FF1});
    // Image keys are byte addresses: word 0x2007 starts at 0x400E.
    EXPECT_EQ(t.Bytes().begin()->first, c.wordAddress * 2);
    EXPECT_NE(t.a().listing.LineFlags() & kLineFlagNoCode, 0);
  }
}

TEST(ConfigDirectives, AddressAndValueOnTheWordCores) {
  struct Case {
    const char* processor;
    const char* operands;
    uint32_t wordAddress;
  };
  for (const Case c : {Case{kCore12, "0xFFF, 0x0FF2", 0xFFF}, Case{kCore14, "0x2007,0x3FF2", 0x2007},
                       Case{kCore14, "0x2008 , 0x3EFF", 0x2008}}) {
    DirectiveImage t(c.processor);
    t.a().location.counter = 0x10;
    ConfigDirective(t.a(), "", c.operands);
    EXPECT_TRUE(t.Reports().empty()) << c.operands;
    EXPECT_EQ(t.a().location.counter, 0x10);
    const std::map<uint32_t, uint8_t> bytes = t.Bytes();
    // Two bytes are exactly one word, so nothing was stored at the location counter as well.
    ASSERT_EQ(bytes.size(), 2u) << c.operands;
    EXPECT_EQ(bytes.begin()->first, c.wordAddress * 2) << c.operands;
    EXPECT_EQ(t.a().listing.CodeField().substr(0, 4), Hex4(c.wordAddress));
  }
}

TEST(ConfigDirectives, AddressThatIsNoConfigurationLocationIsRefused) {
  struct Case {
    const char* processor;
    const char* operands;
    // The range is quoted in word addresses. The 12-bit core has one configuration word, so both
    // of its bounds read 0FFF.
    const char* bounds;
  };
  for (const Case c : {Case{kCore14, "0x2006, 1", "(2006 not between 2007 and 2008)"},
                       Case{kCore14, "0x2009, 1", "(2009 not between 2007 and 2008)"},
                       Case{kCore12, "0x2007, 1", "(2007 not between 0FFF and 0FFF)"}}) {
    DirectiveImage t(c.processor);
    t.a().location.counter = 8;
    ConfigDirective(t.a(), "", c.operands);
    const std::vector<std::string> lines = t.ReportLines();
    ASSERT_EQ(lines.size(), 1u) << c.operands;
    EXPECT_TRUE(HasText(lines, "[126]") && HasText(lines, c.bounds)) << lines[0];
    EXPECT_TRUE(t.Bytes().empty());
    EXPECT_EQ(t.a().location.counter, 8);
  }
  // A comma with no value after it is a missing argument; no default word is stored.
  DirectiveImage t(kCore14);
  ConfigDirective(t.a(), "", "0x2007,");
  EXPECT_EQ(t.Reports(), std::vector<int>{128});
  EXPECT_TRUE(t.Bytes().empty());
}

TEST(ConfigDirectives, ConfigValueTooWideIsTruncated) {
  DirectiveImage t(kCore12);
  ConfigDirective(t.a(), "", "0x1FFF");
  EXPECT_EQ(t.Reports(), std::vector<int>{303});
  // The 12-bit core keeps the low 12 bits: 0x1FFF becomes 0x0FFF, with 303 as a warning rather
  // than a refusal.
  EXPECT_EQ(t.Words(), std::vector<uint16_t>{0x0FFF});
}

TEST(ConfigDirectives, SixteenBitCoresNeedAWideHexFormat) {
  DirectiveImage t(kCore16);
  // The processor and image stay the same across the formats, so the refusal depends on the format
  // alone. Each round expects one 133 because reading the reports clears them.
  for (const HexFormat format : {HexFormat::None, HexFormat::Inhx8m, HexFormat::S1}) {
    t.a().settings.hexFormat = format;
    ConfigDirective(t.a(), "", "0x1234");
    EXPECT_EQ(t.Reports(), std::vector<int>{133});
  }
  EXPECT_TRUE(t.Bytes().empty());
  t.a().settings.hexFormat = HexFormat::Inhx32;
  ConfigDirective(t.a(), "", "0x1234");
  EXPECT_TRUE(t.Reports().empty());
  // Word 0xFE00 is byte address 0x1FC00, which needs 17 bits; Inhx8m and S1 records carry 16-bit
  // addresses.
  EXPECT_EQ(t.Words(0xFE00 * 2), std::vector<uint16_t>{0x1234});
  EXPECT_EQ(t.a().location.counter, 0);

  // The wide format is still set here, so this refusal comes from the processor and not from the
  // format.
  IdlocsDirective(t.a(), "", "1");
  const std::vector<std::string> lines = t.ReportLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(HasText(lines, "[123]"));
  EXPECT_TRUE(HasText(lines, "(Not valid for this processor)"));
}

TEST(ConfigDirectives, NoProcessor) {
  DirectiveImage t("");
  ConfigDirective(t.a(), "", "1");
  IdlocsDirective(t.a(), "", "1");
  EXPECT_EQ(t.Reports(), (std::vector<int>{131, 131}));
  EXPECT_TRUE(t.Bytes().empty());
}

TEST(ConfigDirectives, IdLocationsHoldOneDigitPerWord) {
  DirectiveImage t(kCore14);
  t.a().location.counter = 6;
  IdlocsDirective(t.a(), "", "0x1234");
  EXPECT_TRUE(t.Reports().empty());
  // The value is split into hex digits, highest first, one to a word: 0x1234 fills words 0x2000 to
  // 0x2003 with 1, 2, 3 and 4.
  EXPECT_EQ(t.Words(0x2000 * 2), (std::vector<uint16_t>{1, 2, 3, 4}));
  EXPECT_EQ(t.a().listing.CodeField(), "2000   0001 0002 0003 0004 ");
  EXPECT_EQ(t.a().location.counter, 6);

  // Four digits fit. 0x12345 loses its top digit with report 304, and 2345 is both shown in the
  // message and stored, starting at word 0x200, right after the last program address 0x1FF.
  DirectiveImage big(kCore12);
  IdlocsDirective(big.a(), "", "0x12345");
  const std::vector<std::string> lines = big.ReportLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(HasText(lines, "[304]"));
  EXPECT_TRUE(HasText(lines, "(2345)"));
  EXPECT_EQ(big.Words(0x200 * 2), (std::vector<uint16_t>{2, 3, 4, 5}));
}

// Runs the directives of one source in pass 1, then in pass 2, as the two passes do.
template <typename Lines>
void TwoPasses(DirectiveImage& t, Lines lines) {
  t.a().pass.pass1 = true;
  lines();
  t.a().pass.pass1 = false;
  // Pass 2 starts with an empty code field, so what a test reads afterwards was written in pass 2.
  t.a().listing.ClearCodeField();
  lines();
}

// The odd address is the high byte of its word. 0x22 at 0x300001 therefore gives 22FF, listed at
// the even address 300000, with the byte that was not set left at FF.
TEST(ConfigDirectives, EnhancedCoreLoneByteKeepsTheOtherAtFF) {
  DirectiveImage t(kEnhanced);
  t.a().settings.hexFormat = HexFormat::Inhx32;
  TwoPasses(t, [&] { ConfigDirective(t.a(), "", "0x300001, 0x22"); });
  EXPECT_TRUE(t.Reports().empty());
  EXPECT_EQ(t.a().listing.CodeField(), "300000 22FF ");
  EXPECT_EQ(t.Words(0x300000), std::vector<uint16_t>{0x22FF});
  EXPECT_EQ(t.a().location.counter, 0);
}

TEST(ConfigDirectives, EnhancedCorePairLeavesAtItsLastByte) {
  DirectiveImage t(kEnhanced);
  t.a().settings.hexFormat = HexFormat::Inhx32;
  std::vector<std::string> fields;
  TwoPasses(t, [&] {
    // The lambda runs once per pass; without this the fields of pass 1 would still be in the
    // vector when it is compared.
    fields.clear();
    ConfigDirective(t.a(), "", "0x300000,0x11");
    fields.push_back(t.a().listing.CodeField());
    t.a().listing.ClearCodeField();
    ConfigDirective(t.a(), "", "0x300001, 0x22");
    fields.push_back(t.a().listing.CodeField());
    t.a().listing.ClearCodeField();
    // 0x1AB is cut to its low byte AB with report 304. At the odd address 0x200003 it is the high
    // byte, so word 0x200002 becomes ABFF.
    IdlocsDirective(t.a(), "", "0x200003, 0x1AB");
  });
  // The lambda runs in both passes, yet the truncation is reported once.
  EXPECT_EQ(t.Reports(), std::vector<int>{304});
  // The first directive of the pair lists nothing. The second completes the word, with 0x22 as the
  // high and 0x11 as the low byte.
  EXPECT_EQ(fields, (std::vector<std::string>{"", "300000 2211 "}));
  // Nothing else is stored: the ID word, then the configuration word.
  EXPECT_EQ(t.Words(), (std::vector<uint16_t>{0xABFF, 0x2211}));
  EXPECT_EQ(t.Bytes().begin()->first, 0x200002u);
}

TEST(ConfigDirectives, EnhancedCoreRefusesAddressesOutsideTheBytes) {
  DirectiveImage t(kEnhanced);
  t.a().location.counter = 4;
  // 0x2FFFFF lies one byte below the first configuration byte, 0x300000.
  ConfigDirective(t.a(), "", "0x2FFFFF, 1");
  IdlocsDirective(t.a(), "", "0x200008, 1");
  // On this core an address needs a value with it; a lone operand is reported as a missing
  // argument instead of being stored as the value.
  ConfigDirective(t.a(), "", "0x300000");
  const std::vector<std::string> lines = t.ReportLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(HasText({lines[0]}, "[126]") && HasText({lines[0]}, "(not a valid config register address)"));
  EXPECT_TRUE(HasText({lines[1]}, "[126]") && HasText({lines[1]}, "(not a valid ID location)"));
  EXPECT_TRUE(HasText({lines[2]}, "[128]"));
  EXPECT_EQ(t.a().location.counter, 4);
  EXPECT_TRUE(t.Bytes().empty());
}

TEST(MemoryLimitDirectives, MaxramBounds) {
  DirectiveImage t(kCore14);
  // 0x7E is 126, one below the register limit 0x7F of this core, and 0x1000 is 4096, the first
  // value that is too large. The limit itself is accepted further down.
  MaxramDirective(t.a(), "", "0x7E");
  MaxramDirective(t.a(), "", "0x1000");
  const std::vector<std::string> lines = t.ReportLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(HasText({lines[0]}, "[126]") && HasText({lines[0]}, "(must be greater than or equal to 127)"));
  EXPECT_TRUE(HasText({lines[1]}, "[126]") && HasText({lines[1]}, "(must be less than 4096)"));
  // A refused value leaves the limit at -1, the state in which BADRAM is refused and operands go
  // unchecked.
  EXPECT_EQ(t.a().ram.maximumRam, -1);

  MaxramDirective(t.a(), "", "0x7F");
  EXPECT_TRUE(t.Reports().empty());
  EXPECT_EQ(t.a().ram.maximumRam, 0x7F);
  EXPECT_EQ(t.a().listing.CodeField(), "  0000007F");
}

TEST(MemoryLimitDirectives, BadramItemsAndTheirRefusals) {
  DirectiveImage t(kCore14);
  BadramDirective(t.a(), "", "0x20");
  std::vector<std::string> lines = t.ReportLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(HasText(lines, "(__MAXRAM must be used first)"));

  MaxramDirective(t.a(), "", "0x1FF");
  BadramDirective(t.a(), "", "0x20-0x1F");
  // The range starts below the limit 0x1FF and ends above it. It is refused as a whole, so 0x1F0
  // stays valid.
  BadramDirective(t.a(), "", "0x1F0-0x200");
  lines = t.ReportLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(HasText({lines[0]}, "(first address greater than last)"));
  EXPECT_TRUE(HasText({lines[1]}, "(greater than maximum RAM)"));
  EXPECT_TRUE(t.a().ram.IsValid(0x1F) && t.a().ram.IsValid(0x20) && t.a().ram.IsValid(0x1F0));

  // Five items, of which two are sound. The empty third and fifth items and the missing end of
  // "0x40-" give 128 each, but the sound items still count and 0x40 itself is marked. The
  // addresses next to the marked ones are checked to catch ranges that run too far.
  BadramDirective(t.a(), "", "0x10-0x12, 0x30, ,0x40-,");
  EXPECT_EQ(t.Reports(), (std::vector<int>{128, 128, 128}));
  for (const uint16_t bad : {0x10, 0x11, 0x12, 0x30, 0x40}) EXPECT_FALSE(t.a().ram.IsValid(bad)) << bad;
  for (const uint16_t good : {0x0F, 0x13, 0x2F, 0x31, 0x41}) EXPECT_TRUE(t.a().ram.IsValid(good)) << good;
}

TEST(MemoryLimitDirectives, RamCheckOfInstructionOperands) {
  DirectiveImage t(kCore14);
  const uint16_t clrf = FindInstruction(t.a(), "CLRF");
  // Assembles one CLRF and returns the reports it caused, which also clears them for the next
  // call.
  const auto clear = [&](std::string_view operand) {
    DispatchInstruction(t.a(), clrf, operand);
    return t.Reports();
  };
  BadramDirective(t.a(), "", "7");
  // Drops the report that BADRAM gives when no MAXRAM came before it; otherwise the next call of
  // clear would return it.
  t.Reports();
  EXPECT_TRUE(clear("7").empty());  // no check before __MAXRAM

  MaxramDirective(t.a(), "", "0x1FF");
  BadramDirective(t.a(), "", "7");
  EXPECT_TRUE(t.Reports().empty());
  EXPECT_EQ(clear("7"), std::vector<int>{219});
  EXPECT_TRUE(clear("6").empty());

  // A second MAXRAM is accepted with report 310 and wipes the BADRAM marks, so register 7 passes
  // again.
  MaxramDirective(t.a(), "", "0x1FF");
  EXPECT_EQ(t.Reports(), std::vector<int>{310});
  EXPECT_TRUE(clear("7").empty());
}

TEST(MemoryLimitDirectives, MaxromGovernsTheRangeCheck) {
  DirectiveImage t(kCore14);
  MaxromDirective(t.a(), "", "0xFF");
  EXPECT_EQ(t.a().processor.lastProgramAddress, 0xFFu);
  EXPECT_EQ(t.a().listing.CodeField(), "  000000FF");
  const uint16_t nop = FindInstruction(t.a(), "NOP");
  // The limit is a word address and the counter a byte address. The first NOP sits on word 0xFF,
  // the last one allowed, and moves the counter to word 0x100, where the second NOP draws 220.
  t.a().location.counter = 0xFF * 2;
  DispatchInstruction(t.a(), nop, "");
  EXPECT_TRUE(t.Reports().empty());
  DispatchInstruction(t.a(), nop, "");
  EXPECT_EQ(t.Reports(), std::vector<int>{220});
}

}  // namespace
}  // namespace kesta
