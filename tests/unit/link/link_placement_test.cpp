// Where the linker puts sections: sizes, pages, banks, overlays, scripts, initialised data,
// and what the map and debug files say about it.
#include <gtest/gtest.h>

#include <string>

#include "link/link_harness.hpp"

namespace kesta {
namespace {

// 62E16: 14-bit core, two pages of 2048 words, four banks of general registers from 0x20.
constexpr const char* kHeader = "        PROCESSOR 62E16\n";

class LinkPlacement : public ::testing::Test {
 protected:
  void Module(const std::string& name, const std::string& body) {
    ASSERT_TRUE(link_.Module(name, kHeader + body + "        END\n")) << name;
  }
  // Links and returns the words; the link must succeed.
  std::map<uint32_t, uint16_t> Words(std::vector<std::string> arguments) {
    std::vector<std::string> all = {"-o", "out.hex"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const testing::LinkResult result = link_.Link(all);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    return testing::HexWords(link_.File("out.hex").value_or(""));
  }

  testing::LinkHarness link_;
};

TEST_F(LinkPlacement, LargestSectionFirstThenFirstFit) {
  Module("small.o", "        CODE\nsmall   retlw 1\n");
  Module("large.o", "        CODE\nlarge   retlw 2\n        retlw 3\n        retlw 4\n");
  const std::map<uint32_t, uint16_t> words = Words({"small.o", "large.o"});
  EXPECT_EQ(words, (std::map<uint32_t, uint16_t>{{0, 0x3402}, {1, 0x3403}, {2, 0x3404}, {3, 0x3401}}));
}

TEST_F(LinkPlacement, SectionsStayInOnePageUnlessTheySelectPages) {
  Module("low.o", "        CODE 0x10\n        fill 0, 0x7E0\n");
  Module("plain.o", "        CODE\nplain   fill 0x3401, 0x20\n");
  const std::map<uint32_t, uint16_t> words = Words({"low.o", "plain.o"});
  EXPECT_EQ(words.begin()->first, 0x10u) << "plain.o went below the absolute section";
  EXPECT_EQ(words.at(0x800), 0x3401);
  EXPECT_FALSE(words.contains(0x7F0));

  Module("paged.o", "        CODE\npaged\n        pagesel paged\n        fill 0x3401, 0x20\n");
  Module("top.o", "        CODE 0\n        fill 0, 0x7F0\n");
  const std::map<uint32_t, uint16_t> crossing = Words({"top.o", "paged.o"});
  EXPECT_EQ(crossing.at(0x7F0), 0x118A) << "the section that selects its pages runs on at the first free word";
}

TEST_F(LinkPlacement, OverlaySectionsShareOnePlaceAndBanksFill) {
  Module("a.o",
         "        EXTERN other\novr     UDATA_OVR\ntempA   res 4\nbig     UDATA\nbuffer  res 0x28\n"
         "        CODE\n        movlw tempA\n        movlw buffer\n        movlw other\n");
  Module("b.o",
         "ovr     UDATA_OVR\ntempB   res 2\nmore    UDATA\nother   res 0x20\n        CODE\n"
         "        movlw tempB\n        GLOBAL other\n");
  // Largest first: buffer takes 0x20..0x47 of bank 0 (0x20..0x4F), other no longer fits
  // there and goes to bank 1 (0xA0), the overlay of four bytes fits bank 0 at 0x48.
  EXPECT_EQ(Words({"a.o", "b.o"}), (std::map<uint32_t, uint16_t>{{0, 0x3048}, {1, 0x3020}, {2, 0x30A0}, {3, 0x3048}}));
}

TEST_F(LinkPlacement, ScriptRegionsAndPins) {
  Module("vec.o", "vectors CODE\n        goto 0\nmain    CODE\nstart   retlw 7\n");
  link_.files.Put("prog.lkr",
                  "# vectors first, the rest of page 0 after a gap\n"
                  "codepage name=vec start=0 end=3 protected\n"
                  "CODEPAGE NAME=page0 START=0x100 END=0x7FF\n"
                  "SECTION NAME=vectors REGION=vec\n");
  EXPECT_EQ(Words({"--script", "prog.lkr", "vec.o"}), (std::map<uint32_t, uint16_t>{{0, 0x2800}, {0x100, 0x3407}}));

  link_.files.Put("bad.lkr", "CODEPAGE NAME=p START=0x10 END=0x0F\nSECTION NAME=x REGION=nowhere\nBANK x\n");
  const testing::LinkResult result = link_.Link({"--script", "bad.lkr", "-o", "out.hex", "vec.o"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.errors,
            "bad.lkr:1: error: region p ends before it starts\n"
            "bad.lkr:3: error: unknown statement \"BANK\"\n"
            "bad.lkr: error: section x is pinned to unknown region nowhere\n");
}

TEST_F(LinkPlacement, InitialisedDataGoesToTheTable) {
  Module("data.o",
         "        EXTERN _cinit\nvalues  IDATA\nfirst   db 1, 2\nsecond  dw start\n"
         "        CODE\nstart   movlw LOW _cinit\n        movlw first\n        GLOBAL start\n");
  const std::map<uint32_t, uint16_t> words = Words({"data.o"});
  // The table (ten words) is the larger section and comes first; the code follows at 0x0A and
  // the data has its RAM in bank 0 from 0x20. The table: one record, its RAM address, four
  // bytes, then 1, 2 and the address of start, each byte a RETLW.
  const std::vector<uint16_t> expected = {0x3401, 0x3400, 0x3420, 0x3400, 0x3404, 0x3400,
                                          0x3401, 0x3402, 0x340A, 0x3400, 0x3000, 0x3020};
  ASSERT_EQ(words.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(words.at(static_cast<uint32_t>(i)), expected[i]) << i;
}

TEST_F(LinkPlacement, MapAndDebugFiles) {
  Module("main.o", "        EXTERN helper\n        CODE\nstart   call helper\n        GLOBAL start\n");
  Module("sub.o", "vars    UDATA\ncount   res 2\n        CODE\nhelper  return\n        GLOBAL helper, count\n");
  Words({"-m", "out.map", "-d", "out.cod", "main.o", "sub.o"});
  const std::string map = link_.File("out.map").value_or("");
  EXPECT_NE(map.find(".code                    sub.o                page0        0x0001     0x0001     code"),
            std::string::npos)
      << map;
  EXPECT_NE(map.find("count                            0x0020     sub.o"), std::string::npos) << map;
  EXPECT_NE(map.find("gpr0         DATABANK    0x0020     0x004F     2        48 bytes"), std::string::npos) << map;

  const std::string cod = link_.File("out.cod").value_or("");
  ASSERT_GE(cod.size(), 1024u);
  const auto u16 = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<uint8_t>(cod[at]) | static_cast<uint8_t>(cod[at + 1]) << 8);
  };
  EXPECT_EQ(cod.substr(454, 5), "62E16");
  // The short symbol table: every label at its placed address.
  std::map<std::string, unsigned> values;
  for (std::size_t record = u16(426); record <= u16(428) && record * 512 + 512 <= cod.size(); ++record)
    for (std::size_t entry = record * 512; entry < record * 512 + 512; entry += 16)
      if (cod[entry] != 0) values[cod.substr(entry + 1, static_cast<uint8_t>(cod[entry]))] = u16(entry + 14);
  EXPECT_EQ(values.at("count"), 0x20u);
  EXPECT_EQ(values.at("helper"), 1u);
  EXPECT_EQ(values.at("start"), 0u);
}

}  // namespace
}  // namespace kesta
