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

  // Creates or truncates the file; false when that fails.
  bool Open(FileSystem& files, const std::string& name, bool binary = false);
  bool IsOpen() const { return file_ != nullptr; }
  bool IsConsole() const { return console_; }
  const std::string& Name() const { return name_; }

  void Write(std::string_view text);
  void WriteLine(std::string_view text);
  // Flushes and closes; true when every write reached the file.
  bool Commit();
  // Closes and removes a file that could not be completed.
  void Discard();

 private:
  FileSystem* files_ = nullptr;
  FILE* file_ = nullptr;
  bool console_ = false;
  bool failed_ = false;
  std::string name_;
};

}  // namespace kesta
