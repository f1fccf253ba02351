/*
 * Checks the instruction and special-mnemonic tables of the cores and the search over them,
 * without building an assembly. FindInRows returns a row number counted from 1, and 0 means not
 * found, so callers can test the result as a condition.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/text_helpers.hpp"
#include "codegen/instruction_set.hpp"

namespace kesta {
namespace {

// Looks up each row by its own name, in capitals and in small letters, and expects its index plus
// one. A row out of order would break the halving search and fail here.
template <typename Rows>
void ExpectEveryRowFound(Rows rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string name{rows[i].mnemonic};
    EXPECT_EQ(FindInRows(rows, name), i + 1) << name;
    std::string lower = name;
    // The shift is valid for capital letters only; a digit in a mnemonic would become a different
    // character.
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    EXPECT_EQ(FindInRows(rows, lower), i + 1) << lower;
  }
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

TEST(EncoderTables, HalvingSearchFindsEveryRowInAnyCase) {
  ExpectEveryRowFound(InstructionTable(CoreKind::Core12));
  ExpectEveryRowFound(InstructionTable(CoreKind::Core14));
  ExpectEveryRowFound(SpecialMnemonicTable(CoreKind::Core12));
  ExpectEveryRowFound(SpecialMnemonicTable(CoreKind::Core14));
}

// The names probe near misses: a prefix of ADDWF, an extra letter, a trailing space, both ends of
// the table, and MOVFW, which is a special mnemonic. The empty table must also end the search with
// 0.
TEST(EncoderTables, NamesNotInTheTableAreNotFound) {
  const auto rows = InstructionTable(CoreKind::Core14);
  for (std::string_view name : {"", "A", "ADD", "ADDWFX", "ZZZ", "BSF ", "RETLW0", "MOVFW"})
    EXPECT_EQ(FindInRows(rows, name), 0) << name;
  EXPECT_EQ(FindInRows(InstructionTable(CoreKind::None), "NOP"), 0);
}

// A name must sit in the right table, because the instruction table is searched first.
TEST(EncoderTables, ReturnIsAnInstructionOnlyOnThe14BitCore) {
  EXPECT_EQ(FindInRows(InstructionTable(CoreKind::Core12), "RETURN"), 0);
  EXPECT_NE(FindInRows(SpecialMnemonicTable(CoreKind::Core12), "RETURN"), 0);
  EXPECT_NE(FindInRows(InstructionTable(CoreKind::Core14), "RETURN"), 0);
  EXPECT_EQ(FindInRows(SpecialMnemonicTable(CoreKind::Core14), "RETURN"), 0);
  EXPECT_NE(FindInRows(SpecialMnemonicTable(CoreKind::Core14), "SETLAT"), 0);
  EXPECT_EQ(FindInRows(SpecialMnemonicTable(CoreKind::Core12), "SETLAT"), 0);
}

}  // namespace
}  // namespace kesta
