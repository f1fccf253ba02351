/*
 * Checks that an output file appears under its name only once it is complete. OutputFile writes to
 * a temporary file in the target's directory; Commit() puts it in place, and destroying the object
 * without a commit discards it and leaves an earlier file untouched. Devices, pipes and
 * directories must survive both RemoveFile() and a failed write. The last tests run the whole
 * assembler, for a listing that cannot be written and for the name of the hex file.
 */
#include "platform/output_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/disk_file_system.hpp"
#include "support/assembly_harness.hpp"

namespace kesta {
namespace {

namespace fs = std::filesystem;

// The process id keeps parallel test processes apart. Removing the directory after each test
// matters too, since one test counts its entries.
class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("kesta_output_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(OutputFileTest, CompleteOrAbsent) {
  const std::string path = (dir_ / "out.txt").string();
  {
    // The inner scope ends without a Commit(), so the destructor has to discard the half-written
    // text.
    OutputFile file;
    ASSERT_TRUE(file.Open(DiskFiles(), path));
    file.WriteLine("half");
  }
  EXPECT_FALSE(fs::exists(path));
  OutputFile file;
  ASSERT_TRUE(file.Open(DiskFiles(), path));
  file.WriteLine("whole");
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(ReadWholeFile(path).value_or(""), "whole\n");
}

TEST_F(OutputFileTest, AFileIsReplacedWholeOnlyWhenComplete) {
  const std::string path = (dir_ / "out.hex").string();
  std::ofstream(path) << "old\n";
  // The replacement is a new file, which would otherwise get default permissions. Mode 0640 lets
  // the last check show that the old mode was carried over.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const auto entries = [&] { return std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}); };
  {
    OutputFile file;
    ASSERT_TRUE(file.Open(DiskFiles(), path));
    file.WriteLine("half");
    EXPECT_EQ(ReadWholeFile(path).value_or(""), "old\n") << "a reader sees the file half written";
    EXPECT_EQ(entries(), 2) << "written elsewhere than beside the file";
  }
  EXPECT_EQ(ReadWholeFile(path).value_or(""), "old\n");
  EXPECT_EQ(entries(), 1) << "the temporary file was left";

  OutputFile file;
  ASSERT_TRUE(file.Open(DiskFiles(), path));
  file.WriteLine("new");
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadWholeFile(path).value_or(""), "new\n");
  EXPECT_EQ(entries(), 1);
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0640));
}

TEST_F(OutputFileTest, OnlyRegularFilesAreRemoved) {
  const std::string fifo = (dir_ / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(RemoveFile(fifo));
  EXPECT_FALSE(RemoveFile(dir_.string()));
  EXPECT_TRUE(fs::exists(fifo));

  OutputFile full;
  // /dev/full can be opened, but each write to it fails with ENOSPC. The error has to surface at
  // the latest in Commit(), and the cleanup must not delete the device.
  ASSERT_TRUE(full.Open(DiskFiles(), "/dev/full"));
  full.Write(std::string(1 << 16, 'x'));
  EXPECT_FALSE(full.Commit());
  EXPECT_TRUE(fs::exists("/dev/full"));
}

TEST_F(OutputFileTest, AFailedWriteEndsTheRunWithItsMessage) {
  const std::string source = (dir_ / "p.asm").string();
  std::ofstream(source) << "        processor 62e16\n        nop\n        end\n";
  testing::AssemblyHarness run(DiskFiles());
  ASSERT_TRUE(run.SetUp({"-q", "-l/dev/full", source}));
  const testing::AssemblyOutputs& out = run.Run();
  EXPECT_TRUE(out.programEnded) << "the run went on after its listing could not be written";
  EXPECT_EQ(out.exitCode, kExitErrors);
  EXPECT_EQ(out.message, "I/O Error: Disk write error on \"/dev/full\": No space left on device");
  EXPECT_TRUE(fs::exists("/dev/full"));
}

TEST(OutputFileNames, ADerivedHexNameGetsItsExtensionWhateverDotsTheBaseHolds) {
  testing::AssemblyHarness run;
  run.files.Put("data.v1.asm", "        processor 62e16\n        nop\n        end\n");
  // ".v1" belongs to the base name, so ".hex" is appended to it and does not replace it.
  EXPECT_EQ(run.Assemble({"-q", "data.v1.asm"}).exitCode, 0);
  EXPECT_TRUE(run.files.Read("data.v1.hex"));
  EXPECT_FALSE(run.files.Read("data.v1"));
}

}  // namespace
}  // namespace kesta
