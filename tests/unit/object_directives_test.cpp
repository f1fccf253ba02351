// Data, configuration and listing directives in object modules: whole assemblies whose
// object file is read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "support/assembly_harness.hpp"

namespace kesta {
namespace {

// Holds the parts of a section header that the tests compare. The fields rawData and relocations
// are offsets into the whole object file, not into the section.
struct SectionHeader {
  std::string name;
  uint32_t address = 0;
  uint32_t size = 0;
  uint32_t rawData = 0;
  uint32_t relocations = 0;
  uint16_t relocationCount = 0;
  uint32_t flags = 0;
};

struct SymbolEntry {
  std::string name;
  uint32_t value = 0;
  // Signed, because entries that belong to no section carry negative numbers, such as the -2 of
  // the listing marks.
  int16_t section = 0;
  uint8_t storageClass = 0;
};

// Decodes an object file held as a string. Multi-byte values are read low byte first, and each
// call decodes again from the raw data, so nothing is cached.
struct Module {
  std::string data;
  // The cast stops a byte such as 0xF1 from being sign-extended, which would spoil the higher bits
  // in U16 and U32. Reading past the end throws through at(), so a truncated or empty object fails
  // the test instead of giving junk values.
  uint32_t U8(std::size_t at) const { return static_cast<uint8_t>(data.at(at)); }
  uint32_t U16(std::size_t at) const { return U8(at) | U8(at + 1) << 8; }
  uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }

  // Short names only: the tests' names all fit the 8 bytes.
  std::string ShortName(std::size_t at) const { return std::string(data.c_str() + at, data.substr(at, 8).find('\0')); }

  std::vector<SectionHeader> Sections() const {
    std::vector<SectionHeader> out;
    for (uint32_t i = 0; i < U16(2); ++i) {
      // Headers follow each other from offset 36 in steps of 40 bytes, so the second one starts at
      // 76. The count comes from offset 2.
      const std::size_t at = 36 + 40 * i;
      out.push_back({ShortName(at), U32(at + 8), U32(at + 16), U32(at + 20), U32(at + 24),
                     static_cast<uint16_t>(U16(at + 32)), U32(at + 36)});
    }
    return out;
  }
  std::string Raw(const SectionHeader& s) const { return data.substr(s.rawData, s.size); }

  std::vector<SymbolEntry> Symbols() const {
    std::vector<SymbolEntry> out;
    // The table's file offset is at 8 and its entry count at 12. That count includes auxiliary
    // entries, so the loop index has to move over them too, or their bytes would be read as
    // symbols.
    const uint32_t table = U32(8);
    for (uint32_t i = 0; i < U32(12); ++i) {
      const std::size_t at = table + 18 * i;
      // Four zero bytes at the start mean that the name is not stored in the entry itself. Such
      // symbols all get the same substitute name and can't be told apart here.
      out.push_back({U32(at) == 0 ? std::string("(long)") : ShortName(at), U32(at + 8),
                     static_cast<int16_t>(U16(at + 12)), static_cast<uint8_t>(U8(at + 16))});
      i += U8(at + 17);  // skip the auxiliary entry
    }
    return out;
  }
};

// Takes ints so that values like 0xFF need no cast at the call, and appends byte by byte so that
// zeros do not end the string.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out.push_back(static_cast<char>(v));
  return out;
}

class ObjectDirectives : public ::testing::Test {
 protected:
  // Fixes the clock value and the time zone so that time stamps can't differ between runs or
  // machines. The C library picks up the changed TZ through tzset.
  void SetUp() override {
    ::setenv("SOURCE_DATE_EPOCH", "946684800", 1);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }

  // Exit code of an object-mode assembly of the lines.
  int Assemble(const std::string& source) {
    // A new harness for each call, so a test that assembles several sources in a loop never reads
    // the outputs of the previous one.
    run_ = std::make_unique<testing::AssemblyHarness>();
    return run_->AssembleSource(source, {"/o", "/q", "/l-"}).exitCode;
  }
  // Needs an earlier Assemble, since run_ is null until then; the same holds for Errors. If no
  // object was written, the module is empty and the first header read throws.
  Module Object() const { return Module{run_->outputs().object.value_or("")}; }
  std::string Errors() const { return run_->outputs().errors.value_or(""); }
  static std::string Source() { return std::string(testing::AssemblyHarness::kSource); }

  std::unique_ptr<testing::AssemblyHarness> run_;
};

TEST_F(ObjectDirectives, DataInAnInitialisedSectionLeavesAsBytesLowFirst) {
  ASSERT_EQ(Assemble("        PROCESSOR 62E16\n"
                     "        IDATA\n"
                     "bytes   DB      1, 2, \"AB\"\n"
                     "words   DW      0x1234, \"A\"\n"
                     "        DATA    -1\n"
                     "tail    RES     2\n"
                     "after   DB      9\n"
                     "        END\n"),
            0)
      << Errors();
  const Module o = Object();
  const std::vector<SectionHeader> s = o.Sections();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].name, ".idata");
  EXPECT_EQ(s[0].flags, 0x40u);
  // Each byte takes one data address: no pairing, no closing 0 byte after DB; a DW string
  // gives two bytes per character and a closing 0 word.
  EXPECT_EQ(o.Raw(s[0]), Bytes({1, 2, 'A', 'B', 0x34, 0x12, 'A', 0, 0, 0, 0xFF, 0xFF, 0, 0, 9}));
  EXPECT_EQ(s[0].size, 15u);
  const std::vector<SymbolEntry> symbols = o.Symbols();
  // Returns -1 for a name that is missing. The 64-bit result keeps this apart from every 32-bit
  // symbol value.
  auto value = [&](std::string_view name) {
    for (const SymbolEntry& e : symbols)
      if (e.name == name) return static_cast<int64_t>(e.value);
    return int64_t{-1};
  };
  // DB takes addresses 0 to 3, so words starts at 4. DW adds two bytes for the number, two for the
  // letter and two for the closing word, DATA two more, which puts tail at 12. RES 2 moves after
  // to 14, and its one byte makes the size 15.
  EXPECT_EQ(value("words"), 4);
  EXPECT_EQ(value("tail"), 12);
  EXPECT_EQ(value("after"), 14);
}

TEST_F(ObjectDirectives, EnhancedCoreBytesTakeOneAddressEach) {
  ASSERT_EQ(Assemble("        PROCESSOR 77Q45\n"
                     "        IDATA\n"
                     "        DB      1, 2, 3\n"
                     "        DW      0x0504\n"
                     "        RES     1\n"
                     "last    DB      7\n"
                     "        END\n"),
            0)
      << Errors();
  const Module o = Object();
  const std::vector<SectionHeader> s = o.Sections();
  ASSERT_EQ(s.size(), 1u);
  // The odd number of DB bytes is not padded, so the word 0x0504 starts at the odd address 3. RES
  // leaves one zero byte at 5, and last follows at 6.
  EXPECT_EQ(o.Raw(s[0]), Bytes({1, 2, 3, 4, 5, 0, 7}));
  EXPECT_EQ(s[0].size, 7u);
  // Without this flag the test would pass even if the symbol were missing from the table.
  bool found = false;
  for (const SymbolEntry& e : o.Symbols())
    if (e.name == "last") {
      found = true;
      EXPECT_EQ(e.value, 6u);
      EXPECT_EQ(e.storageClass, 3);
    }
  EXPECT_TRUE(found);
}

TEST_F(ObjectDirectives, RelocatableDataByteIsZeroWithARelocation) {
  ASSERT_EQ(Assemble("        PROCESSOR 62E16\n"
                     "        EXTERN  far\n"
                     "        IDATA\n"
                     "        DB      7, LOW far\n"
                     "        DW      far\n"
                     "        END\n"),
            0)
      << Errors();
  const Module o = Object();
  const std::vector<SectionHeader> s = o.Sections();
  ASSERT_EQ(s.size(), 1u);
  // The address of far is unknown until linking, so zeros hold its place: one byte for LOW far and
  // two for the word. The plain 7 needs no relocation.
  EXPECT_EQ(o.Raw(s[0]), Bytes({7, 0, 0, 0}));
  ASSERT_EQ(s[0].relocationCount, 2u);
  // Offsets count data addresses from the section start; kinds 4 (byte data) and 8 (word data).
  EXPECT_EQ(o.U32(s[0].relocations), 1u);
  // A relocation entry is 12 bytes long, with the offset in its first four bytes and the kind at
  // byte 10. The second entry therefore starts 12 bytes further on.
  EXPECT_EQ(o.U16(s[0].relocations + 10), 4u);
  EXPECT_EQ(o.U32(s[0].relocations + 12), 2u);
  EXPECT_EQ(o.U16(s[0].relocations + 12 + 10), 8u);
}

TEST_F(ObjectDirectives, WordDataOutsideInitialisedSectionsStaysRefused) {
  // One word per byte has no byte form; uninitialised sections hold no data at all.
  EXPECT_EQ(Assemble("        PROCESSOR 62E16\n"
                     "        IDATA\n"
                     "        DE      1\n"
                     "        UDATA\n"
                     "        DB      1\n"
                     "        END\n"),
            1);
  const std::string errors = Errors();
  // Both refusals come from one run, so the first error does not stop the assembly. DE fails even
  // in the initialised section, where DB and DW are accepted.
  EXPECT_NE(errors.find("Error[152]   " + Source() + " 3 :"), std::string::npos) << errors;
  EXPECT_NE(errors.find("Error[152]   " + Source() + " 5 :"), std::string::npos) << errors;
}

TEST_F(ObjectDirectives, ReservedSpaceOfUninitialisedAndCodeSections) {
  ASSERT_EQ(Assemble("        PROCESSOR 62E16\n"
                     "        UDATA\n"
                     "buf     RES     6\n"
                     "        CODE\n"
                     "        RES     2\n"
                     "        END\n"),
            0)
      << Errors();
  const Module o = Object();
  const std::vector<SectionHeader> s = o.Sections();
  ASSERT_EQ(s.size(), 2u);
  // The size is recorded, but no bytes are stored in the file, which the zero offset shows.
  EXPECT_EQ(s[0].size, 6u);
  EXPECT_EQ(s[0].rawData, 0u);
  // In a code section RES counts words. The two reserved ones are filled with 0x3FFF, low byte
  // first, and unlike the uninitialised space they are stored in the file.
  EXPECT_EQ(o.Raw(s[1]), Bytes({0xFF, 0x3F, 0xFF, 0x3F}));
}

TEST_F(ObjectDirectives, ConfigAndIdWordsGetAbsoluteSectionsOfTheirOwn) {
  ASSERT_EQ(Assemble("        PROCESSOR 62E16\n"
                     "        __CONFIG 0x3FF1\n"
                     "        __IDLOCS 0x1234\n"
                     "        CODE\n"
                     "        nop\n"
                     "        clrw\n"
                     "        END\n"),
            0)
      << Errors();
  const Module o = Object();
  const std::vector<SectionHeader> s = o.Sections();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].name, ".config");
  EXPECT_EQ(s[0].address, 0x2007u);
  EXPECT_EQ(s[0].flags, 0x1020u);
  EXPECT_EQ(o.Raw(s[0]), Bytes({0xF1, 0x3F}));
  EXPECT_EQ(s[1].name, ".idlocs");
  EXPECT_EQ(s[1].address, 0x2000u);
  EXPECT_EQ(s[1].flags, 0x1020u);
  // Each hexadecimal digit of 0x1234 gets a word of its own, highest digit first, so four digits
  // make eight bytes.
  EXPECT_EQ(o.Raw(s[1]), Bytes({1, 0, 2, 0, 3, 0, 4, 0}));
  // The code after them lands in its own section, at the location the directives left alone.
  EXPECT_EQ(s[2].name, ".code");
  EXPECT_EQ(o.Raw(s[2]), Bytes({0x00, 0x00, 0x03, 0x01}));
}

TEST_F(ObjectDirectives, NoSectionIsCurrentAfterAConfigWord) {
  EXPECT_EQ(Assemble("        PROCESSOR 62E16\n"
                     "        CODE\n"
                     "        nop\n"
                     "        __CONFIG 0x3FF1\n"
                     "        nop\n"
                     "        END\n"),
            1);
  const std::string errors = Errors();
  EXPECT_NE(errors.find("Error[152]   " + Source() + " 5 :"), std::string::npos) << errors;
  EXPECT_EQ(errors.find(" 4 :"), std::string::npos) << errors;
}

TEST_F(ObjectDirectives, ALabelAfterAConfigWordBelongsToNoSection) {
  EXPECT_EQ(Assemble("        PROCESSOR 62E16\n"
                     "        CODE\n"
                     "        __CONFIG 0x3FF1\n"
                     "here\n"
                     "        END\n"),
            1);
  const std::string errors = Errors();
  // A label alone is refused as well, with a different number from the one an instruction gets.
  EXPECT_NE(errors.find("Error[150]   " + Source() + " 4 :"), std::string::npos) << errors;
}

TEST_F(ObjectDirectives, ARelocatableSelectionTakesTheSameWordsInBothPasses) {
  // On the enhanced core a known address needs no PAGESELW words, a relocatable one two.
  EXPECT_EQ(Assemble("        PROCESSOR 77Q45\n"
                     "        EXTERN  ext\n"
                     "        CODE\n"
                     "        PAGESELW ext\n"
                     "here    nop\n"
                     "        goto    here\n"
                     "        END\n"),
            0)
      << Errors();
}

// Each directive sets a single byte here. Neighbouring addresses are collected into one section
// that starts at 0x300000, instead of one section per directive as on the other core.
TEST_F(ObjectDirectives, EnhancedConfigBytesShareOneSectionOpenedOnce) {
  ASSERT_EQ(Assemble("        PROCESSOR 77Q45\n"
                     "        __CONFIG 0x300000, 0x11\n"
                     "        __CONFIG 0x300001, 0x22\n"
                     "        __CONFIG 0x300003, 0x33\n"
                     "        CODE\n"
                     "        nop\n"
                     "        END\n"),
            0)
      << Errors();
  const Module o = Object();
  const std::vector<SectionHeader> s = o.Sections();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].name, ".config");
  EXPECT_EQ(s[0].address, 0x300000u);
  EXPECT_EQ(s[0].flags, 0x1020u);
  // The pair 2/3 leaves at once with its missing even byte kept at 0xFF.
  EXPECT_EQ(o.Raw(s[0]), Bytes({0x11, 0x22, 0xFF, 0x33}));
  EXPECT_EQ(s[1].name, ".code");
  EXPECT_EQ(o.Raw(s[1]), Bytes({0, 0}));
}

TEST_F(ObjectDirectives, OpenSectionEndsWhereItsCodeEndsNotAtTheFixedAddress) {
  // Each directive stores beyond the program; the code section before it keeps its two bytes.
  for (const char* line : {"__CONFIG 0x3FF1", "__CONFIG 0x2008, 0x3FFF", "__IDLOCS 0x1234"}) {
    // The directive is the last statement before END, so the code section is closed by it and not
    // by another section directive.
    ASSERT_EQ(Assemble(std::string("        PROCESSOR 62E16\n"
                                   "        CODE\n"
                                   "        nop\n"
                                   "        ") +
                       line + "\n        END\n"),
              0)
        << line << Errors();
    const std::vector<SectionHeader> s = Object().Sections();
    ASSERT_EQ(s.size(), 2u) << line;
    EXPECT_EQ(s[0].name, ".code");
    // One nop is one word, so two bytes. Were the end taken from where the directive stores, the
    // size would reach up to around address 0x2000.
    EXPECT_EQ(s[0].size, 2u) << line;
    // The identification directive stores four words, each configuration directive one.
    EXPECT_EQ(s[1].size, std::string_view(line).find("IDLOCS") != std::string_view::npos ? 8u : 2u) << line;
  }
}

TEST_F(ObjectDirectives, TwoConfigurationWordsByNameTakeASectionEach) {
  ASSERT_EQ(Assemble("        PROCESSOR 62E16\n"
                     "CONFIG1 EQU 0x2007\n"
                     "CONFIG2 EQU 0x2008\n"
                     "        __CONFIG CONFIG1, 0x3FF1\n"
                     "        __CONFIG CONFIG2, 0x3EFE\n"
                     "        END\n"),
            0)
      << Errors();
  const Module o = Object();
  const std::vector<SectionHeader> s = o.Sections();
  // The two addresses are adjacent, yet the words are not merged. The symbols only supply the
  // addresses, and the section order follows the source.
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].name, ".config");
  EXPECT_EQ(s[0].address, 0x2007u);
  EXPECT_EQ(s[0].flags, 0x1020u);
  EXPECT_EQ(o.Raw(s[0]), Bytes({0xF1, 0x3F}));
  EXPECT_EQ(s[1].address, 0x2008u);
  EXPECT_EQ(s[1].flags, 0x1020u);
  EXPECT_EQ(o.Raw(s[1]), Bytes({0xFE, 0x3E}));
}

TEST_F(ObjectDirectives, EnhancedLoneOddConfigByteOpensItsSectionAtTheWord) {
  ASSERT_EQ(Assemble("        PROCESSOR 77Q45\n"
                     "        CODE\n"
                     "        nop\n"
                     "        __CONFIG 0x300001, 0x22\n"
                     "        END\n"),
            0)
      << Errors();
  const Module o = Object();
  const std::vector<SectionHeader> s = o.Sections();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].name, ".code");
  EXPECT_EQ(s[0].size, 2u);
  EXPECT_EQ(s[1].name, ".config");
  // The section starts at the even address below the byte that was given. The even byte was never
  // set and is filled with 0xFF, so the section still holds a whole pair.
  EXPECT_EQ(s[1].address, 0x300000u);
  EXPECT_EQ(s[1].size, 2u);
  EXPECT_EQ(o.Raw(s[1]), Bytes({0xFF, 0x22}));
}

TEST_F(ObjectDirectives, ListingSwitchesAreMarkedWithTheirLineNumbers) {
  ASSERT_EQ(Assemble("        PROCESSOR 62E16\n"
                     "        CODE\n"
                     "        NOLIST\n"
                     "        nop\n"
                     "        LIST\n"
                     "        LIST    R=DEC\n"
                     "        END\n"),
            0)
      << Errors();
  std::vector<std::pair<std::string, uint32_t>> marks;
  for (const SymbolEntry& e : Object().Symbols()) {
    // Keeps only the listing marks. In them the value is the source line number of the directive
    // and not an address.
    if (e.storageClass != 108) continue;
    EXPECT_EQ(e.section, -2);
    marks.emplace_back(e.name, e.value);
  }
  // LIST with options switches nothing on.
  const std::vector<std::pair<std::string, uint32_t>> expected{{".nolist", 3}, {".list", 5}};
  EXPECT_EQ(marks, expected);
}

}  // namespace
}  // namespace kesta
