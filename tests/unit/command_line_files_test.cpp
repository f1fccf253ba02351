// The files of a command-line run: which names the outputs get, where they go, what an earlier
// run left behind, and the sources read from standard input or through a long path.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/disk_file_system.hpp"
#include "platform/file_system.hpp"
#include "support/assembly_harness.hpp"

namespace kesta {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

constexpr std::string_view kGood = "        processor 62e16\n        nop\n        end\n";
constexpr std::string_view kBroken = "        processor 62e16\n        nopx 1\n        end\n";

class ScratchDisk {
 public:
  ScratchDisk() {
    std::string pattern = (fs::temp_directory_path() / "kfilesXXXXXX").string();
    // mkdtemp overwrites the six X characters in place with a unique suffix, so root_ may take the
    // path only after the call.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch directory");
    root_ = pattern;
  }
  ~ScratchDisk() { fs::remove_all(root_); }
  // Creates missing parent directories first, so a name such as "src/blink.asm" works on an empty
  // disk. The temporary stream closes at the end of its statement, so the text is in the file
  // before the path is returned.
  std::string Put(const std::string& name, std::string_view text) const {
    const fs::path path = root_ / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::string Path(const std::string& name) const { return (root_ / name).string(); }

 private:
  fs::path root_;
};

TEST(CommandLineFiles, BrokenSourceLeavesNoHexOfAnEarlierRun) {
  testing::AssemblyHarness run;
  run.files.Put("blink.asm", std::string(kBroken));
  run.files.Put("blink.hex", ":00000001FF\r\n");
  run.files.Put("blink.cod", "old");
  const testing::AssemblyOutputs& out = run.Assemble({"-q", "blink.asm"});
  EXPECT_EQ(out.exitCode, 1);
  EXPECT_FALSE(run.files.Read("blink.hex")) << "make would take the old hex file as current";
  EXPECT_TRUE(out.errors);
}

// The argument has no extension and blink.asm is the file found, so the outputs get lower-case
// extensions. Comparing the whole set of names also catches a surplus file, not just a missing
// one.
TEST(CommandLineFiles, DerivedNamesTakeTheExtensionCaseOfTheFileOpened) {
  testing::AssemblyHarness run;
  run.files.Put("blink.asm", std::string(kGood));
  const testing::AssemblyOutputs& out = run.Assemble({"-q", "-x", "blink"});
  EXPECT_EQ(out.exitCode, 0) << out.message;
  std::set<std::string> names;
  for (const auto& [name, bytes] : run.files.Files()) names.insert(name);
  EXPECT_EQ(names,
            (std::set<std::string>{"blink.asm", "blink.cod", "blink.err", "blink.hex", "blink.lst", "blink.xrf"}));
}

TEST(CommandLineFiles, HexAndDebugFilesGoWhereTheyAreNamed) {
  ScratchDisk disk;
  const std::string source = disk.Put("src/blink.asm", kGood);
  // The run is expected to write into this directory, so it must exist beforehand; a hex path in a
  // missing directory ends with exit code 3, as the last test shows.
  fs::create_directories(disk.Path("out"));
  testing::AssemblyHarness run(DiskFiles());
  const testing::AssemblyOutputs& out =
      run.Assemble({"-q", "--hex=" + disk.Path("out/firmware"), "--debug=" + disk.Path("out/blink.sym"), source});
  EXPECT_EQ(out.exitCode, 0) << out.message;
  EXPECT_TRUE(fs::exists(disk.Path("out/firmware"))) << "the name is taken exactly";
  EXPECT_TRUE(fs::exists(disk.Path("out/blink.sym")));
  EXPECT_FALSE(fs::exists(disk.Path("src/blink.hex")));
  EXPECT_FALSE(fs::exists(disk.Path("src/blink.cod")));
  // The listing was not named, so it still goes beside the source.
  EXPECT_TRUE(fs::exists(disk.Path("src/blink.lst")));
}

TEST(CommandLineFiles, NoDebugWritesNoneAndKeepsTheOthers) {
  testing::AssemblyHarness run;
  run.files.Put("p.asm", std::string(kGood));
  const testing::AssemblyOutputs& out = run.Assemble({"-q", "--no-debug", "p.asm"});
  EXPECT_EQ(out.exitCode, 0) << out.message;
  EXPECT_FALSE(run.files.Read("p.cod"));
  EXPECT_TRUE(out.hex);
  EXPECT_TRUE(out.listing);
}

// A source read from standard input appears as "<stdin>" in messages and on the screen, while its
// output files use the plain stem "stdin".
TEST(CommandLineFiles, StandardInputIsTheSourceNamedDash) {
  testing::AssemblyHarness run;
  run.files.standardInput = std::string(kBroken);
  const testing::AssemblyOutputs& out = run.Assemble({"-"});
  EXPECT_EQ(out.exitCode, 1);
  ASSERT_TRUE(out.errors);
  EXPECT_NE(out.errors->find("<stdin> 2 : "), std::string::npos) << *out.errors;
  EXPECT_NE(out.screen.find("Checking <stdin> for symbols..."), std::string::npos) << out.screen;
  EXPECT_TRUE(run.files.Read("stdin.lst"));
  EXPECT_TRUE(run.files.Read("stdin.err"));

  // A second harness starts with its own files, so stdin.hex can only come from the good source.
  testing::AssemblyHarness good;
  good.files.standardInput = std::string(kGood);
  EXPECT_EQ(good.Assemble({"-q", "-"}).exitCode, 0);
  EXPECT_TRUE(good.files.Read("stdin.hex"));
}

TEST(CommandLineFiles, PathsLongerThanTheOldLimitWork) {
  ScratchDisk disk;
  // Each turn adds 41 characters, so the loop stops after five turns at 205. The length comes from
  // nesting because file systems commonly limit a single name to about 255 bytes.
  std::string directory;
  while (directory.size() < 200) directory += std::string(40, 'd') + "/";
  const std::string source = disk.Put(directory + "prog.asm", kGood);
  ASSERT_GT(source.size(), 200U);
  testing::AssemblyHarness run(DiskFiles());
  const testing::AssemblyOutputs& out = run.Assemble({"-q", source});
  EXPECT_EQ(out.exitCode, 0) << out.message;
  EXPECT_TRUE(fs::exists(disk.Path(directory + "prog.hex")));
  ASSERT_TRUE(out.listing);
  EXPECT_NE(out.listing->find("prog.asm"), std::string::npos);
}

// On Linux /dev/full opens normally but fails every write for lack of space. This reaches the
// write error with exit code 1, whereas the second half fails already at opening and gets 3.
TEST(CommandLineFiles, AHexFileThatCannotBeWrittenNamesItselfAndTheReason) {
  ScratchDisk disk;
  const std::string source = disk.Put("p.asm", kGood);
  testing::AssemblyHarness run(DiskFiles());
  const testing::AssemblyOutputs& out = run.Assemble({"-q", "--hex=/dev/full", source});
  EXPECT_EQ(out.exitCode, 1);
  EXPECT_EQ(out.message, "I/O Error: Disk write error on \"/dev/full\": No space left on device");
  // A failed run may clean up its partial output, but it must not delete the device it was told to
  // write to.
  EXPECT_TRUE(fs::exists("/dev/full"));

  testing::AssemblyHarness missing(DiskFiles());
  const std::string nowhere = disk.Path("no/such/dir/p.hex");
  const testing::AssemblyOutputs& ended = missing.Assemble({"-q", "--hex=" + nowhere, source});
  EXPECT_EQ(ended.exitCode, 3);
  EXPECT_EQ(ended.message, "Couldn't open hex file \"" + nowhere + "\": No such file or directory");
}

}  // namespace
}  // namespace kesta
