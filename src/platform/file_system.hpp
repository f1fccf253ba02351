#pragma once
// Files as an assembly sees them: the interface it reads sources and writes outputs through,
// and the machine's own file and directory services behind the disk's implementation.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace kesta {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Whole contents of a regular file; nothing when it cannot be read, errno then telling why.
  virtual std::optional<std::string> Read(const std::string& path) const = 0;
  // Everything standard input holds, read to its end; nothing when it cannot be read.
  virtual std::optional<std::string> ReadStandardInput() = 0;
  // The path itself when it exists, otherwise a name in the same directory that differs only
  // in letter case.
  virtual std::optional<std::string> FindAnyCase(const std::string& path) const = 0;
  // Where INCLUDE looks for a name without a directory; each with a trailing "/", or empty.
  virtual std::string CurrentDirectory() const = 0;
  virtual std::string ProgramDirectory() const = 0;

  // Whether an output of the name can be created; what has the name is left as it was.
  virtual bool CanCreate(const std::string& name) = 0;
  // A new, empty output written through the stream; nullptr when it cannot be created.
  virtual std::FILE* Create(const std::string& name, bool binary) = 0;
  // Closes a stream of Create. The output stays only when complete and closed cleanly: true then.
  virtual bool Close(std::FILE* stream, const std::string& name, bool complete) = 0;
  // Removes a regular file; a device, pipe or directory of that name is left alone.
  virtual bool Remove(const std::string& path) = 0;
};

bool IsRegularFile(const std::string& path);
bool PathExists(const std::string& path);

// The path itself when it exists, otherwise a name in the same directory that differs only
// in letter case (sources written for case-blind systems name their files loosely).
std::optional<std::string> FindFileAnyCase(const std::string& path);

// Whole contents of a regular file; nothing when it cannot be opened or read, errno then
// telling why.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Whole contents of an open stream, read to its end; nothing on a read error.
std::optional<std::string> ReadWholeStream(std::FILE* stream);

std::string CurrentDirectory();  // with a trailing "/"
std::string ProgramDirectory();  // directory of the running executable, with a trailing "/"

// Directory part of a path including its final "/", or empty.
std::string_view DirectoryPart(std::string_view path);

// Removes a regular file; a device, pipe or directory of that name is left alone.
bool RemoveFile(const std::string& path);

}  // namespace kesta
