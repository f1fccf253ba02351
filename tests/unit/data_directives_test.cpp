/*
 * Checks the directives that store data, fill memory or reserve room: what they write, what they
 * report and how far they move the location counter. Two table-driven suites run a handler once
 * per case on a fresh DirectiveImage and compare words and reports; the separate tests cover
 * labels, listing fields, memory devices, missing processors and limits. The counter is in bytes,
 * whereas labels and listed addresses on the word cores are in words, so byte 0x20 shows up as
 * 0x10.
 */
#include "directives/data_directives.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "directive_image_fixture.hpp"
#include "output/hex_writer.hpp"

namespace kesta {
namespace {

using testing::DirectiveImage;
using Handler = void (*)(CodegenContext&, std::string_view, std::string_view);

// The name serves the printed form of a test case; the test itself calls the handler.
struct Directive {
  const char* name;
  Handler handler;
};
constexpr Directive kDb{"DB", DbDirective};
constexpr Directive kData{"DATA", DataDirective};
constexpr Directive kDa{"DA", DaDirective};
constexpr Directive kDt{"DT", DtDirective};
constexpr Directive kDe{"DE", DeDirective};

constexpr const char* kCore14 = "62E40";
constexpr const char* kCore16 = "72QR43";
constexpr const char* kEnhanced = "77Q10";

// words holds the expected image in address order, and reports the diagnostic numbers in the order
// they are raised.
struct DataCase {
  const char* processor;
  Directive directive;
  const char* operands;
  std::vector<uint16_t> words;
  std::vector<int> reports;
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same one as
// DataCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DataCase& c, std::ostream* os) {
  *os << c.processor << ' ' << c.directive.name << ' ' << c.operands;
}

class DataDirectiveWords : public ::testing::TestWithParam<DataCase> {};

TEST_P(DataDirectiveWords, StoresTheWordsInOrder) {
  const DataCase& c = GetParam();
  DirectiveImage t(c.processor);
  c.directive.handler(t.a(), "", c.operands);
  EXPECT_EQ(t.Reports(), c.reports) << c.operands;
  EXPECT_EQ(t.Words(), c.words) << c.operands;
  // Storage is made of whole words, even for an odd number of bytes: "1,2,3" takes two words and
  // moves the counter by 4.
  EXPECT_EQ(t.a().location.counter, static_cast<int32_t>(2 * c.words.size())) << c.operands;
}

// On the 14-bit core DA packs two 7-bit characters: "AB" is 0x41 << 7 | 0x42 = 0x20C2, and a lone
// "C" is 0x43 << 7 = 0x2180. DT puts each byte into an instruction word, 'H' giving 0x3448. DB
// "AB" forms 0x4142, which is cut to 14 bits as 0x0142 with 303. A byte may be as low as -128, so
// -1 passes silently while -0x81 becomes 0x7F with 202.
INSTANTIATE_TEST_SUITE_P(
    DataDirectives, DataDirectiveWords,
    ::testing::Values(
        // Bytes pair high first on the word cores, low first on the enhanced core.
        DataCase{kCore14, kDb, "1,2,3", {0x0102, 0x0300}, {}}, DataCase{kEnhanced, kDb, "1,2,3", {0x0201, 0x0003}, {}},
        DataCase{kCore14, kDb, "\"AB\", 1", {0x0142, 0x0100}, {303}}, DataCase{kEnhanced, kDb, "-1", {0x00FF}, {}},
        DataCase{kEnhanced, kDb, "0x100", {0x0000}, {202}}, DataCase{kEnhanced, kDb, "-0x81", {0x007F}, {202}},
        DataCase{kEnhanced, kDb, "0, -.128", {0x8000}, {}}, DataCase{kCore16, kDb, "'a', ','", {0x612C}, {}},
        DataCase{kCore16, kDb, "1,", {0x0100}, {210}}, DataCase{kCore16, kDb, "\"AB", {0x4142}, {209}},
        // Strings of words close with a 0 byte; an even one leaves nothing behind.
        DataCase{kCore16, kData, "\"ABC\"", {0x4142, 0x4300}, {}}, DataCase{kCore16, kData, "\"AB\"", {0x4142}, {}},
        DataCase{kCore16, kData, "\"AB\", \"CD\", 5", {0x4142, 0x4344, 0x0005}, {}},
        DataCase{kCore16, kData, "-.32768, .65535", {0x8000, 0xFFFF}, {303}},
        DataCase{kCore16, kData, "0x12345", {0x2345}, {202}}, DataCase{kCore14, kDa, "\"AB\"", {0x20C2}, {}},
        DataCase{kCore14, kDa, "\"ABC\"", {0x20C2, 0x2180}, {}}, DataCase{kCore16, kDa, "\"AB\"", {0x4142}, {}},
        DataCase{kCore14, kDt, "\"Hi\", 0", {0x3448, 0x3469, 0x3400}, {}}, DataCase{"52Q04", kDt, "1", {0x0801}, {}},
        DataCase{kCore14, kDe, "0x1234", {0x0034}, {202}}, DataCase{kCore14, kDe, "-1", {0x00FF}, {}},
        // Escapes inside strings.
        DataCase{kCore14, kDe, "\"a\\\"b\"", {0x61, 0x22, 0x62}, {}},
        DataCase{kCore14, kDe, "\"a\\\\\"", {0x61, 0x5C}, {}}, DataCase{kCore14, kDe, "\"\\x4", {0x04}, {209}},
        DataCase{kCore14, kDe, "\"\\x41\\101\\t\\N\\?\"", {0x41, 0x41, 0x09, 0x0A, 0x3F}, {}},
        DataCase{kCore14, kDe, "\"\\777\"", {0xFF}, {202}}, DataCase{kCore14, kDe, "\"\\q\"", {0x00}, {107}},
        DataCase{kCore14, kDe, "\"x\\", {0x78, 0x00}, {209, 107}}));

TEST(DataDirectives, ByteDeviceStoresOneBytePerItem) {
  DirectiveImage t("MEMB8");
  DbDirective(t.a(), "", "1, \"AB\"");
  DataDirective(t.a(), "", "0x1FF");
  EXPECT_EQ(t.Reports(), std::vector<int>{202});
  // The items lie at consecutive byte addresses with no pairing or padding, and DATA carries on at
  // 3, where DB stopped. It too stores a single byte here, cutting 0x1FF to 0xFF with 202.
  const std::map<uint32_t, uint8_t> expected{{0, 0x01}, {1, 0x41}, {2, 0x42}, {3, 0xFF}};
  EXPECT_EQ(t.Bytes(), expected);
}

TEST(DataDirectives, LabelAndListingOfTheLocation) {
  DirectiveImage t(kCore14);
  t.a().location.counter = 0x20;
  DataDirective(t.a(), "table", "1, 2");
  EXPECT_EQ(t.a().symbols.FindSymbol("table")->value, 0x10);
  EXPECT_EQ(t.a().listing.CodeField(), "0010   0001 0002 ");
}

TEST(DataDirectives, NoProcessorDefinesTheLabelOnly) {
  for (const Handler handler : {DbDirective, DataDirective, DaDirective, DeDirective, DtDirective, FillDirective}) {
    DirectiveImage t("");
    handler(t.a(), "here", "1, 2");
    // One report per directive, although two operands are given. The label is still defined, so
    // references to it do not fail in turn.
    EXPECT_EQ(t.Reports(), std::vector<int>{131});
    EXPECT_NE(t.a().symbols.FindSymbol("here"), nullptr);
    EXPECT_EQ(t.a().location.counter, 0);
    EXPECT_TRUE(t.Bytes().empty());
  }
}

TEST(DataDirectives, TableOnAMemoryDeviceIsRefused) {
  DirectiveImage t("MEMB8");
  DtDirective(t.a(), "", "1");
  EXPECT_EQ(t.Reports(), std::vector<int>{122});
  EXPECT_EQ(t.a().location.counter, 0);
}

// Has no expected counter, unlike DataCase: the fill suite compares words and reports, and
// separate tests check the location.
struct FillCase {
  const char* processor;
  const char* operands;
  std::vector<uint16_t> words;
  std::vector<int> reports;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.processor << ' ' << c.operands; }

class FillDirectiveWords : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillDirectiveWords, StoresTheWords) {
  const FillCase& c = GetParam();
  DirectiveImage t(c.processor);
  FillDirective(t.a(), "", c.operands);
  EXPECT_EQ(t.Reports(), c.reports) << c.operands;
  EXPECT_EQ(t.Words(), c.words) << c.operands;
}

// The value is an expression or an instruction in parentheses. A value that is too wide is
// reported for each word stored, hence two 303 for a count of 2, but a faulty instruction is
// reported once and stores nothing. A missing ')' gives 214 and the fill goes ahead. Counts of
// zero or less store nothing and report nothing. On the enhanced core an even count is in bytes,
// so "7, 4" stores two words.
INSTANTIATE_TEST_SUITE_P(
    DataDirectives, FillDirectiveWords,
    ::testing::Values(
        FillCase{kCore14, "0x3FFF, 4", {0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF}, {}},
        FillCase{kCore14, "0x4001, 2", {0x0001, 0x0001}, {303, 303}},
        FillCase{kCore14, "(NOP), 3", {0x0000, 0x0000, 0x0000}, {}},
        FillCase{kCore14, "( movlw 0x12 ), 2", {0x3012, 0x3012}, {}},
        FillCase{kCore14, "(ADDWF 0x20,F), 1", {0x07A0}, {}}, FillCase{kCore14, "(NOP, 2", {0x0000, 0x0000}, {214}},
        FillCase{kCore14, "(CLRW 5), 2", {}, {127}}, FillCase{kCore14, "(ADDLW), 2", {}, {128}},
        FillCase{kCore14, "(MOVFW 0x20), 2", {}, {122}}, FillCase{kCore14, "0x3FFF", {}, {128}},
        FillCase{kCore14, ", 3", {}, {128}}, FillCase{kCore14, "1, 0", {}, {}}, FillCase{kCore14, "1, -2", {}, {}},
        FillCase{kEnhanced, "0, 3", {0, 0, 0}, {159}}, FillCase{kEnhanced, "7, 4", {7, 7}, {}}));

TEST(DataDirectives, FillListsTheFirstWordOnly) {
  DirectiveImage t(kCore14);
  FillDirective(t.a(), "pad", "0x3FFF, 3");
  EXPECT_EQ(t.a().listing.CodeField(), "0000   3FFF ");
  FillDirective(t.a(), "", "(MOVLW 1), 3");
  // The first fill took words 0 to 2, so this one starts at word 3. Six words in total put the
  // counter at 12.
  EXPECT_EQ(t.a().listing.CodeField(), "0003   3001 ");
  EXPECT_EQ(t.a().location.counter, 12);
  EXPECT_EQ(t.a().symbols.FindSymbol("pad")->value, 0);
}

TEST(DataDirectives, FillEvaluatesTheValueForEveryWord) {
  DirectiveImage t(kCore14);
  FillDirective(t.a(), "", "$, 3");
  // '$' is the current word address and moves on with the fill. Evaluating the value once up front
  // would store 0 three times.
  EXPECT_EQ(t.Words(), (std::vector<uint16_t>{0, 1, 2}));
}

TEST(DataDirectives, FillStopsWhereTheImageRefusesTheWords) {
  DirectiveImage t(kCore16);
  t.a().settings.hexFormat = HexFormat::Inhx8m;
  // Two words fit below 0x10000, the end of the 16-bit address range of Inhx8m. The fill has to
  // stop at the first refusal; carrying on would repeat 133 for about a million words.
  t.a().location.counter = 0xFFFC;
  FillDirective(t.a(), "", "1, 0x100000");
  EXPECT_EQ(t.Reports(), std::vector<int>{133});
  EXPECT_EQ(t.a().location.counter, 0x10000);
  EXPECT_EQ(t.Words(0xFFFC), (std::vector<uint16_t>{1, 1}));
}

TEST(DataDirectives, FillCountBeyondEveryPageIsRefused) {
  DirectiveImage t(kEnhanced);
  // The byte count is halved to words before the check: 0x7FFFFFFE / 2 = 1073741823, far above the
  // limit of 2097152. Nothing is stored.
  FillDirective(t.a(), "", "0, 0x7FFFFFFE");
  // The numbers are shown whole: four hex digits would read "FFFF not between 0000 and 0000".
  EXPECT_EQ(t.ReportLines(),
            std::vector<std::string>{"Error[126]  : Argument out of range (1073741823 not between 0 and 2097152)"});
  EXPECT_EQ(t.a().location.counter, 0);
}

TEST(DataDirectives, ResMovesTheLocationWithoutStoring) {
  DirectiveImage word(kCore14);
  word.a().location.counter = 2;
  ResDirective(word.a(), "buf", "4");
  // The word core counts in words: 2 + 4 * 2 = 10. The label takes the address before the move,
  // byte 2 being word 1.
  EXPECT_EQ(word.a().location.counter, 10);
  EXPECT_EQ(word.a().symbols.FindSymbol("buf")->value, 1);
  EXPECT_EQ(word.a().listing.CodeField(), "0001   ");
  EXPECT_TRUE(word.Bytes().empty());

  DirectiveImage byte(kEnhanced);
  ResDirective(byte.a(), "", "3");
  // The enhanced core counts in bytes, so the counter may end on an odd address.
  EXPECT_EQ(byte.a().location.counter, 3);

  DirectiveImage device("MEMB8");
  ResDirective(device.a(), "", "3");
  EXPECT_EQ(device.a().location.counter, 6);

  // A missing count is reported and leaves the counter at 6.
  ResDirective(device.a(), "", "");
  EXPECT_EQ(device.Reports(), std::vector<int>{128});
  EXPECT_EQ(device.a().location.counter, 6);
}

TEST(DataDirectives, ResInAnObjectCodeSectionEmitsFillWords) {
  DirectiveImage t(kEnhanced);
  t.a().settings.objectMode = true;
  t.a().section.index = 0;
  t.a().section.attributes = 0x20;
  ResDirective(t.a(), "", "3");
  EXPECT_EQ(t.Reports(), std::vector<int>{158});
  EXPECT_EQ(t.a().listing.CodeField(), "000000 FFFF ");
  EXPECT_EQ(t.a().location.counter, 2);

  t.a().section.attributes = 0x80;  // uninitialised data: room only
  ResDirective(t.a(), "", "3");
  // Here the odd count is taken as it is, without report or fill: 2 + 3 = 5.
  EXPECT_EQ(t.a().location.counter, 5);
}

}  // namespace
}  // namespace kesta
