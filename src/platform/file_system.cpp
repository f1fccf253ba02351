/*
 * Wraps the system's file calls for whole reads, reads in pieces, directory lookups and removal.
 * Both ways of reading a path open it through one helper that admits regular files only and leaves
 * the reason for a refusal in errno. Reads in pieces go through ReadStream, backed by either an
 * open file or bytes in memory, so the caller need not know which.
 */
#include "platform/file_system.hpp"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace kesta {

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file counts as one.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string_view DirectoryPart(std::string_view path) {
  const auto slash = path.rfind('/');
  // "src/a.asm" gives "src/" and "a.asm" gives nothing. The result is a view into the argument and
  // must not outlive it.
  return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
}

std::optional<std::string> FindFileAnyCase(const std::string& path) {
  if (path.empty()) return std::nullopt;
  if (PathExists(path)) return path;
  const std::string dir{DirectoryPart(path)};
  const std::string name = path.substr(dir.size());
  if (name.empty()) return std::nullopt;
  // Without a directory the search runs in ".", yet the result is built from the empty dir, so it
  // gains no "./" prefix.
  std::unique_ptr<DIR, int (*)(DIR*)> handle(::opendir(dir.empty() ? "." : dir.c_str()), ::closedir);
  if (!handle) return std::nullopt;
  while (const dirent* entry = ::readdir(handle.get())) {
    // The first match in directory order wins; that order is unspecified when several names differ
    // only in case.
    if (::strcasecmp(entry->d_name, name.c_str()) == 0) return dir + entry->d_name;
  }
  return std::nullopt;
}

namespace {

// A regular file opened for reading; nullptr with errno telling why (a directory says so).
std::FILE* OpenRegularFile(const std::string& path) {
  struct stat st {};
  // Tested before opening because fopen can succeed on a directory for reading, and opening a pipe
  // could block.
  if (::stat(path.c_str(), &st) != 0) return nullptr;
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return nullptr;
  }
  return std::fopen(path.c_str(), "rb");
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(OpenRegularFile(path), std::fclose);
  if (!file) return std::nullopt;
  return ReadWholeStream(file.get());
}

std::optional<std::string> ReadWholeStream(std::FILE* stream) {
  std::string contents;
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) contents.append(buffer, got);
  // fread returns 0 both at the end and on an error; only ferror tells them apart. After an error
  // the part already read is dropped.
  if (std::ferror(stream)) return std::nullopt;
  return contents;
}

namespace {

class FileStream final : public ReadStream {
 public:
  explicit FileStream(std::FILE* file) : file_(file, std::fclose) {}
  std::size_t Read(char* to, std::size_t size) override { return std::fread(to, 1, size, file_.get()); }
  bool Failed() const override { return std::ferror(file_.get()) != 0; }

 private:
  std::unique_ptr<FILE, int (*)(FILE*)> file_;
};

class CopyStream final : public ReadStream {
 public:
  explicit CopyStream(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t Read(char* to, std::size_t size) override {
    // offset_ never passes the size, so copy cannot throw; at the end it copies 0 bytes, which
    // signals the end to the reader.
    const std::size_t count = bytes_.copy(to, size, offset_);
    offset_ += count;
    return count;
  }
  bool Failed() const override { return false; }

 private:
  std::string bytes_;
  std::size_t offset_ = 0;
};

}  // namespace

std::unique_ptr<ReadStream> TextStream(std::string bytes) { return std::make_unique<CopyStream>(std::move(bytes)); }

std::unique_ptr<ReadStream> OpenFileStream(const std::string& path) {
  std::FILE* file = OpenRegularFile(path);
  if (file == nullptr) return nullptr;
  return std::make_unique<FileStream>(file);
}

std::string CurrentDirectory() {
  std::string dir;
  // With a null buffer getcwd allocates one of the needed length, which has to be freed here.
  if (char* cwd = ::getcwd(nullptr, 0)) {
    dir = cwd;
    std::free(cwd);
  }
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string ProgramDirectory() {
  std::string buffer(4096, '\0');
  // readlink writes no terminator, so the returned length alone decides where the path ends.
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  buffer.resize(static_cast<size_t>(length));
  return std::string{DirectoryPart(buffer)};
}

bool RemoveFile(const std::string& path) {
  struct stat st {};
  // lstat looks at the name itself, so a symbolic link is left alone even when it points to a
  // regular file.
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && std::remove(path.c_str()) == 0;
}

}  // namespace kesta
