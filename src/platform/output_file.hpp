#pragma once
// An output file that is either complete or absent: written under a temporary name and given
// its own name once committed; removed unless committed. The names "-", "CON" and "CON:" stand
// for standard output.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/work_budget.hpp"
#include "platform/file_system.hpp"

namespace kesta {

bool NamesConsole(std::string_view name);

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  ~OutputFile();

  // Creates the file; false when that fails, errno then telling why. With a budget, every write
  // looks for a signal first, and a write beyond the budget's output size stops the run.
  bool Open(FileSystem& files, const std::string& name, bool binary = false, const WorkBudget* budget = nullptr);
  bool IsOpen() const { return output_.stream != nullptr; }
  bool IsConsole() const { return console_; }
  const std::string& Name() const { return name_; }

  void Write(std::string_view text);
  void WriteLine(std::string_view text);
  // Flushes and closes; true when every write reached the file. Otherwise errno holds the
  // reason of the first write that failed.
  bool Commit();
  // Closes and removes a file that could not be completed.
  void Discard();

 private:
  void Failed();
  void Drain();

  // Writes are gathered into pieces of about this size: one library call per line was a
  // noticeable part of writing a long listing.
  static constexpr std::size_t kPendingLimit = 64 * 1024;

  FileSystem* files_ = nullptr;
  const WorkBudget* budget_ = nullptr;
  CreatedOutput output_;
  bool console_ = false;
  bool failed_ = false;
  uint64_t written_ = 0;
  int error_ = 0;  // errno of the first failed write
  std::string name_;
  std::string pending_;
};

}  // namespace kesta
