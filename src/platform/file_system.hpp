#pragma once
// Files as an assembly sees them: the interface it reads sources and writes outputs through,
// and the machine's own file and directory services behind the disk's implementation.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kesta {

// A file read from its start in pieces, so a long source is never held whole.
class ReadStream {
 public:
  virtual ~ReadStream() = default;
  // Up to size bytes; 0 at the end of the file or after a failed read.
  virtual std::size_t Read(char* to, std::size_t size) = 0;
  virtual bool Failed() const = 0;
};

// An output being written: the stream, and the temporary name it is written under until it is
// complete (empty when written under its own name).
struct CreatedOutput {
  std::FILE* stream = nullptr;
  std::string temporaryName;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Whole contents of a regular file; nothing when it cannot be read, errno then telling why.
  virtual std::optional<std::string> Read(const std::string& path) const = 0;
  // A regular file opened for reading; nullptr when it cannot be opened.
  virtual std::unique_ptr<ReadStream> OpenRead(const std::string& path) const = 0;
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
  // A new, empty output written through the stream (none when it cannot be created). What
  // the name held before stays until the output is closed complete.
  virtual CreatedOutput Create(const std::string& name, bool binary) = 0;
  // Closes an output of Create. It takes the name only when complete and closed cleanly: true then.
  virtual bool Close(CreatedOutput& output, const std::string& name, bool complete) = 0;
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
// A regular file opened for reading in pieces; nullptr when it cannot be opened.
std::unique_ptr<ReadStream> OpenFileStream(const std::string& path);
// Bytes held in memory, read as a file.
std::unique_ptr<ReadStream> TextStream(std::string bytes);
// Whole contents of an open stream, read to its end; nothing on a read error.
std::optional<std::string> ReadWholeStream(std::FILE* stream);

std::string CurrentDirectory();  // with a trailing "/"
std::string ProgramDirectory();  // directory of the running executable, with a trailing "/"

// Directory part of a path including its final "/", or empty.
std::string_view DirectoryPart(std::string_view path);

// Removes a regular file; a device, pipe or directory of that name is left alone.
bool RemoveFile(const std::string& path);

}  // namespace kesta
