#pragma once
// An output file that is either complete or absent: written through a buffer and removed
// unless committed. The names "-", "CON" and "CON:" stand for standard output.
#include <cstdio>
#include <string>
#include <string_view>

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

  // Creates or truncates the file; false when that fails, errno then telling why.
  bool Open(FileSystem& files, const std::string& name, bool binary = false);
  bool IsOpen() const { return file_ != nullptr; }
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

  FileSystem* files_ = nullptr;
  FILE* file_ = nullptr;
  bool console_ = false;
  bool failed_ = false;
  int error_ = 0;  // errno of the first failed write
  std::string name_;
};

}  // namespace kesta
