// Object-mode operands assembled in-process: what folds, what relocates, what is refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "support/assembly_harness.hpp"

namespace kesta {
namespace {

class RelocationModule : public ::testing::Test {
 protected:
  // Object-mode run of the source; its error file is kept for Errors().
  const testing::AssemblyOutputs& Run(const std::string& source) {
    run_ = std::make_unique<testing::AssemblyHarness>();
    return run_->AssembleSource(source, {"/o", "/q", "/l-"});
  }
  // Assembles one operand line in a code section after two labels; returns the module.
  std::string Assemble(const std::string& line, int expectedExit = 0) {
    const testing::AssemblyOutputs& out =
        Run("        PROCESSOR 62E16\n        EXTERN ext\n        CODE\nfirst   nop\nsecond  nop\n" + line +
            "\n        END\n");
    EXPECT_EQ(out.exitCode, expectedExit) << out.message;
    return out.object.value_or("");
  }
  std::string Errors() const { return run_->outputs().errors.value_or(""); }
  static uint32_t U16(const std::string& o, std::size_t at) {
    return static_cast<uint8_t>(o.at(at)) | static_cast<uint32_t>(static_cast<uint8_t>(o.at(at + 1))) << 8;
  }
  std::unique_ptr<testing::AssemblyHarness> run_;
};

// The third word's relocation: .code header at 36, its relocation offset field at 60.
TEST_F(RelocationModule, FoldedOrRelocatedOperands) {
  struct Case {
    const char* line;
    uint32_t relocations;
    uint32_t word;
    uint32_t addend;
    uint32_t kind;
  };
  for (const Case c :
       {Case{"        movlw second - first", 0, 0x3001, 0, 0}, Case{"        goto first + 3", 1, 0x2800, 3, 2},
        Case{"        goto 3 + second", 1, 0x2800, 3, 2}, Case{"        goto second - 1", 1, 0x2800, 0xFFFF, 2},
        Case{"        movlw HIGH ext", 1, 0x3000, 0, 3}, Case{"        movlw LOW (ext + 2)", 1, 0x3000, 2, 4},
        Case{"        movlw LOW (HIGH ext)", 1, 0x3000, 0, 3},
        Case{"        movlw LOW (UPPER ext)", 1, 0x3000, 0, 21}}) {
    SCOPED_TRACE(c.line);
    const std::string o = Assemble(c.line);
    ASSERT_GT(o.size(), 120u);
    EXPECT_EQ(U16(o, 68), c.relocations);
    const std::size_t data = 76;
    EXPECT_EQ(U16(o, data + 4), c.word);
    if (c.relocations == 0) continue;
    const std::size_t relocation = data + 6;
    EXPECT_EQ(U16(o, relocation), 4u);  // byte offset of the third word
    EXPECT_EQ(U16(o, relocation + 8), c.addend);
    EXPECT_EQ(U16(o, relocation + 10), c.kind);
  }
}

// Folding rewrites the tree of one operand; the next operands of the module must not see it.
TEST_F(RelocationModule, OperandsInTurnFoldAndRelocateAlone) {
  const std::string o = Assemble(
      "        goto first + 3\n        movlw second - first\n        movlw LOW (ext + 2)\n        goto second - 1");
  ASSERT_GT(o.size(), 130u);
  EXPECT_EQ(U16(o, 68), 3u);
  const std::size_t data = 76;
  for (const auto& [at, word] : {std::pair{4u, 0x2800u}, {6u, 0x3001u}, {8u, 0x3000u}, {10u, 0x2800u}}) {
    EXPECT_EQ(U16(o, data + at), word) << at;
  }
  // Entries of 12 bytes after the six words: byte offset, symbol, addend, kind.
  const std::size_t relocations = data + 12;
  for (const auto& [entry, offset, addend, kind] :
       {std::tuple{0u, 4u, 3u, 2u}, {1u, 8u, 2u, 4u}, {2u, 10u, 0xFFFFu, 2u}}) {
    const std::size_t at = relocations + 12 * entry;
    EXPECT_EQ(U16(o, at), offset) << entry;
    EXPECT_EQ(U16(o, at + 8), addend) << entry;
    EXPECT_EQ(U16(o, at + 10), kind) << entry;
  }
}

TEST_F(RelocationModule, TooComplexOperandsAreError151) {
  for (const char* line : {"        goto first + second", "        goto first * 2", "        goto ext - first"}) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(Assemble(line, 1).empty());
    EXPECT_NE(Errors().find("Error[151]"), std::string::npos);
  }
}

TEST_F(RelocationModule, LocationOperandIsALabelOfItsSection) {
  const std::string o = Assemble("        goto $");
  EXPECT_EQ(U16(o, 68), 1u);
  EXPECT_EQ(U16(o, 76 + 6 + 8), 0u);
  // The synthetic label "_.code_0002" is an entry of the symbol table, in the string table.
  EXPECT_NE(o.find("_.code_0002"), std::string::npos);
}

// Names are cut to 32 characters: a long section name must not make two "$" labels one.
TEST_F(RelocationModule, LocationOperandsOfALongSectionStayApart) {
  EXPECT_EQ(Run("        PROCESSOR 62E16\n"
                "a_very_long_section_name_here_x CODE\n"
                "        goto $\n        goto $\n        goto $ + 1\n        END\n")
                .exitCode,
            0);
  EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace kesta
