/*
 * Checks a file store held in memory and the output files written through it. Lookups go by exact
 * path or ignore letter case, and text given to an OutputFile becomes visible in the store only on
 * Commit, so a reader sees the old content or the whole new one.
 */
#include "platform/memory_file_system.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/output_file.hpp"

namespace kesta {
namespace {

TEST(MemoryFileSystem, NamesAreFoundExactlyOrInAnyLetterCaseWithinTheirDirectory) {
  MemoryFileSystem files;
  files.Put("src/Regs.INC", "r\n");
  files.Put("main.asm", "m\n");
  EXPECT_EQ(files.Read("main.asm"), "m\n");
  EXPECT_FALSE(files.Read("MAIN.ASM"));
  // The result is the stored spelling. Case is ignored in the last path part only: src/regs.inc is
  // found, SRC/regs.inc is not.
  EXPECT_EQ(files.FindAnyCase("main.asm"), "main.asm");
  EXPECT_EQ(files.FindAnyCase("MAIN.asm"), "main.asm");
  EXPECT_EQ(files.FindAnyCase("src/regs.inc"), "src/Regs.INC");
  EXPECT_FALSE(files.FindAnyCase("regs.inc"));
  EXPECT_FALSE(files.FindAnyCase("SRC/regs.inc"));
  EXPECT_FALSE(files.FindAnyCase("src/"));
  EXPECT_FALSE(files.FindAnyCase(""));
}

TEST(MemoryFileSystem, AnOutputIsKeptWhenCommittedAndAbsentOtherwise) {
  MemoryFileSystem files;
  files.Put("old.lst", "from before");
  {
    OutputFile file;
    // Leaving this block without Commit discards the text.
    ASSERT_TRUE(file.Open(files, "old.lst"));
    file.WriteLine("half");
    EXPECT_EQ(files.Read("old.lst"), "from before") << "a reader sees a half-written file";
  }
  EXPECT_EQ(files.Read("old.lst"), "from before") << "an incomplete output replaced the file";
  ASSERT_TRUE(files.Remove("old.lst"));

  OutputFile file;
  ASSERT_TRUE(file.Open(files, "new.o", true));
  file.Write(std::string("\0\x01", 2));
  file.WriteLine("whole");
  EXPECT_TRUE(file.Commit());
  // Two raw bytes, five letters and the newline from WriteLine make 8.
  EXPECT_EQ(files.Read("new.o"), std::string("\0\x01whole\n", 8));

  EXPECT_FALSE(file.Open(files, ""));
  EXPECT_TRUE(files.Remove("new.o"));
  EXPECT_FALSE(files.Remove("new.o"));
  EXPECT_TRUE(files.Files().empty());
}

}  // namespace
}  // namespace kesta
