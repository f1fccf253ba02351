// SIGINT, SIGTERM and SIGHUP at any stage of a run: each is sent from the run's checkpoint
// hook at a chosen line or write, never by timing. The run must end with the signal's exit
// code and leave nothing of its own or of an earlier run under the output names, and no
// temporary file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/program_end.hpp"
#include "platform/break_flag.hpp"
#include "platform/disk_file_system.hpp"
#include "support/assembly_harness.hpp"

namespace kesta {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSource =
    "        processor 62e16\n"
    "m       macro\n"
    "        nop\n"
    "        endm\n"
    "start   m\n"
    "        goto start\n"
    "        messg \"a message for the error file\"\n"
    "        end\n";

struct Stage {
  std::string_view where;  // a pass, or the file name of an output being written
  uint64_t count;          // lines of the pass, or bytes written to the output, before the signal
  bool objectMode = false;
};

// The disk, with a second signal sent when the clean-up removes its first file.
class SignalOnRemove final : public FileSystem {
 public:
  explicit SignalOnRemove(int signalNumber) : signal_(signalNumber) {}
  std::optional<std::string> Read(const std::string& path) const override { return DiskFiles().Read(path); }
  std::unique_ptr<ReadStream> OpenRead(const std::string& path) const override { return DiskFiles().OpenRead(path); }
  std::optional<std::string> ReadStandardInput() override { return DiskFiles().ReadStandardInput(); }
  std::optional<std::string> FindAnyCase(const std::string& path) const override {
    return DiskFiles().FindAnyCase(path);
  }
  std::string CurrentDirectory() const override { return DiskFiles().CurrentDirectory(); }
  std::string ProgramDirectory() const override { return DiskFiles().ProgramDirectory(); }
  bool CanCreate(const std::string& name) override { return DiskFiles().CanCreate(name); }
  CreatedOutput Create(const std::string& name, bool binary) override { return DiskFiles().Create(name, binary); }
  bool Close(CreatedOutput& output, const std::string& name, bool complete) override {
    return DiskFiles().Close(output, name, complete);
  }
  bool Remove(const std::string& path) override {
    if (signal_ != 0) std::raise(std::exchange(signal_, 0));
    return DiskFiles().Remove(path);
  }

 private:
  int signal_;
};

class SignalStop : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("kesta_signal_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "prog.asm") << kSource;
    InstallBreakHandler();
  }
  void TearDown() override {
    RemoveBreakHandler();
    fs::remove_all(dir_);
  }

  // An earlier run's outputs, which a stopped run must not leave looking like its own.
  void PutEarlierOutputs(bool objectMode) const {
    for (const char* name : {"prog.cod", "prog.lst", "prog.err", "prog.xrf", objectMode ? "prog.o" : "prog.hex"}) {
      std::ofstream(dir_ / name) << "from an earlier run\n";
    }
  }

  std::set<std::string> FilesLeft() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename());
    return names;
  }

  // Runs the source with every output on and sends the signal at the stage; the outcome.
  testing::AssemblyOutputs RunWithSignal(FileSystem& files, int signalNumber, const Stage& stage) {
    testing::AssemblyHarness run(files);
    bool sent = false;
    run.assembly().settings.budget.onCheckpoint = [&](std::string_view where, uint64_t count) {
      const bool named = where == stage.where || fs::path(where).filename() == stage.where;
      if (!sent && named && count >= stage.count) {
        sent = true;
        std::raise(signalNumber);
      }
    };
    std::vector<std::string> args{"-q", "-x"};
    if (stage.objectMode) args.push_back("-o");
    args.push_back((dir_ / "prog.asm").string());
    testing::AssemblyOutputs out = run.Assemble(args);
    EXPECT_TRUE(sent) << "the stage was never reached";
    return out;
  }

  fs::path dir_;
};

int ExitCodeOf(int signalNumber) { return signalNumber == SIGINT ? kExitBreak : kExitSignalBase + signalNumber; }

const Stage kStages[] = {
    {"pass 1", 0},   {"pass 1", 4},       {"pass 2", 0},       {"pass 2", 6},   {"prog.xrf", 0},
    {"prog.lst", 0}, {"prog.lst", 400},   {"prog.lst", 1000},  {"prog.cod", 0}, {"prog.err", 0},
    {"prog.hex", 0}, {"prog.o", 0, true}, {"pass 2", 3, true},
};

TEST_F(SignalStop, EverySignalAtEveryStageLeavesOnlyTheSource) {
  const std::set<std::string> onlySource{"prog.asm"};
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    for (const Stage& stage : kStages) {
      SCOPED_TRACE("signal " + std::to_string(signalNumber) + " at " + std::string(stage.where) + " " +
                   std::to_string(stage.count));
      PutEarlierOutputs(stage.objectMode);
      InstallBreakHandler();
      const testing::AssemblyOutputs out = RunWithSignal(DiskFiles(), signalNumber, stage);
      EXPECT_TRUE(out.programEnded);
      EXPECT_EQ(out.exitCode, ExitCodeOf(signalNumber));
      EXPECT_EQ(out.message, "");
      EXPECT_EQ(FilesLeft(), onlySource);
    }
  }
}

TEST_F(SignalStop, ASecondSignalDuringTheCleanUpIsIgnoredAndTheCleanUpFinishes) {
  PutEarlierOutputs(false);
  SignalOnRemove files(SIGTERM);
  const testing::AssemblyOutputs out = RunWithSignal(files, SIGINT, {"prog.lst", 400});
  EXPECT_EQ(out.exitCode, kExitBreak);
  EXPECT_EQ(FilesLeft(), std::set<std::string>{"prog.asm"});
}

TEST_F(SignalStop, ASecondSignalBeforeTheRunTakesTheFirstEndsTheProcess) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstallBreakHandler();
    std::raise(SIGTERM);
    std::raise(SIGTERM);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

TEST_F(SignalStop, AFinishedRunKeepsItsOutputs) {
  PutEarlierOutputs(false);
  testing::AssemblyHarness run(DiskFiles());
  const testing::AssemblyOutputs& out = run.Assemble({"-q", "-x", (dir_ / "prog.asm").string()});
  EXPECT_EQ(out.exitCode, kExitOk) << out.message;
  EXPECT_EQ(FilesLeft(),
            (std::set<std::string>{"prog.asm", "prog.hex", "prog.cod", "prog.lst", "prog.err", "prog.xrf"}));
  EXPECT_NE(out.listing.value_or("from an earlier run\n"), "from an earlier run\n");
  EXPECT_NE(out.hex.value_or("from an earlier run\n"), "from an earlier run\n");
}

}  // namespace
}  // namespace kesta
