// The shared harness itself: every output of a run is found under the name its writer gave
// it, and a run in memory leaves nothing on the disk.
#include "support/assembly_harness.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace kesta::testing {
namespace {

const std::string kProgram = "        processor 62e16\n        nop\n        end\n";

TEST(AssemblyHarness, EveryOutputOfAnAbsoluteRunInMemory) {
  AssemblyHarness run;
  // Options given with a slash are used here, and one with a dash in the next test.
  const AssemblyOutputs& out = run.AssembleSource(kProgram, {"/x", "/aINHX8S"});
  EXPECT_EQ(out.exitCode, 0);
  EXPECT_FALSE(out.programEnded);
  EXPECT_NE(out.screen.find("Lines Assembled"), std::string::npos) << out.screen;
  // The nop word is zero, so both halves hold the same record: count 1, address 0, type 0, data 0.
  // The checksum is the two's complement of their sum: 1 gives FF.
  EXPECT_EQ(out.hex, ":0100000000FF\r\n:00000001FF\r\n");
  EXPECT_EQ(out.hexHigh, ":0100000000FF\r\n:00000001FF\r\n");
  ASSERT_TRUE(out.listing);
  EXPECT_NE(out.listing->find("00002         nop"), std::string::npos) << *out.listing;
  // An optional without a value is unequal to "", so this also proves that the file was written,
  // though empty.
  EXPECT_EQ(out.errors, "");
  ASSERT_TRUE(out.xref);
  EXPECT_NE(out.xref->find("__62E16"), std::string::npos) << *out.xref;
  ASSERT_TRUE(out.debug);
  EXPECT_EQ(out.debug->size() % 512, 0u);
  EXPECT_FALSE(out.object);
  for (const char* name : {"prog.asm", "prog.hxl", "prog.hxh", "prog.lst", "prog.err", "prog.xrf", "prog.cod"}) {
    EXPECT_TRUE(run.files.Files().contains(name)) << name;
    // The name is relative, so this looks in the working directory of the test program.
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
  }
}

TEST(AssemblyHarness, ObjectRunAndProgramEnds) {
  AssemblyHarness object;
  const AssemblyOutputs& module =
      object.AssembleSource("        processor 62e16\n        code\n        nop\n        end\n", {"/o", "-q"});
  EXPECT_EQ(module.exitCode, 0);
  EXPECT_EQ(module.screen, "");
  EXPECT_TRUE(module.object);
  EXPECT_FALSE(module.hex);
  EXPECT_FALSE(module.debug);

  AssemblyHarness missing;
  const AssemblyOutputs& ended = missing.Assemble({"-q", "absent.asm"});
  EXPECT_TRUE(ended.programEnded);
  EXPECT_EQ(ended.exitCode, 3);
  EXPECT_EQ(ended.message, "Couldn't open source file \"absent.asm\": No such file or directory");
  // The program end discarded the Assembly; asking for it again must throw and not make a fresh
  // one.
  EXPECT_THROW(missing.assembly(), std::logic_error);
}

}  // namespace
}  // namespace kesta::testing
