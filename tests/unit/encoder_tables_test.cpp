#include <gtest/gtest.h>

#include <string>

#include "base/text_helpers.hpp"
#include "codegen/instruction_set.hpp"

namespace kesta {
namespace {

// Every row by its name, upper and lower case, in both tables of a core.
void ExpectEveryRowFound(CoreKind core) {
  const auto check = [](auto rows, auto find) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::string name{rows[i].mnemonic};
      EXPECT_EQ(find(name), i + 1) << name;
      std::string lower = name;
      for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
      EXPECT_EQ(find(lower), i + 1) << lower;
    }
  };
  check(InstructionTable(core), [core](std::string_view name) { return FindInstructionRow(core, name); });
  check(SpecialMnemonicTable(core), [core](std::string_view name) { return FindSpecialMnemonicRow(core, name); });
}

TEST(EncoderTables, RowCountsPerCore) {
  EXPECT_EQ(InstructionTable(CoreKind::Core12).size(), 33u);
  EXPECT_EQ(InstructionTable(CoreKind::Core14).size(), 37u);
  EXPECT_EQ(SpecialMnemonicTable(CoreKind::Core12).size(), 30u);
  EXPECT_EQ(SpecialMnemonicTable(CoreKind::Core14).size(), 30u);
  for (CoreKind core : {CoreKind::None, CoreKind::ByteDevice, CoreKind::WordDevice}) {
    EXPECT_TRUE(InstructionTable(core).empty());
    EXPECT_TRUE(SpecialMnemonicTable(core).empty());
  }
  EXPECT_TRUE(SpecialMnemonicTable(CoreKind::Enhanced16).empty());
}

TEST(EncoderTables, EveryRowIsFoundInAnyCase) {
  for (CoreKind core :
       {CoreKind::Core12, CoreKind::Core14, CoreKind::Core16, CoreKind::Core16Multiplier, CoreKind::Enhanced16})
    ExpectEveryRowFound(core);
}

TEST(EncoderTables, NamesNotInTheTableAreNotFound) {
  for (std::string_view name : {"", "A", "ADD", "ADDWFX", "ZZZ", "BSF ", "RETLW0", "MOVFW", "B\303\211F"})
    EXPECT_EQ(FindInstructionRow(CoreKind::Core14, name), 0) << name;
  EXPECT_EQ(FindInstructionRow(CoreKind::None, "NOP"), 0);
  EXPECT_EQ(FindSpecialMnemonicRow(CoreKind::Enhanced16, "SKPZ"), 0);
}

TEST(EncoderTables, ReturnIsAnInstructionOnlyOnThe14BitCore) {
  EXPECT_EQ(FindInstructionRow(CoreKind::Core12, "RETURN"), 0);
  EXPECT_NE(FindSpecialMnemonicRow(CoreKind::Core12, "RETURN"), 0);
  EXPECT_NE(FindInstructionRow(CoreKind::Core14, "RETURN"), 0);
  EXPECT_EQ(FindSpecialMnemonicRow(CoreKind::Core14, "RETURN"), 0);
  EXPECT_NE(FindSpecialMnemonicRow(CoreKind::Core14, "SETLAT"), 0);
  EXPECT_EQ(FindSpecialMnemonicRow(CoreKind::Core12, "SETLAT"), 0);
}

}  // namespace
}  // namespace kesta
