#include "platform/disk_file_system.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <utility>

namespace kesta {

std::optional<std::string> DiskFileSystem::Read(const std::string& path) const { return ReadWholeFile(path); }

std::unique_ptr<ReadStream> DiskFileSystem::OpenRead(const std::string& path) const { return OpenFileStream(path); }
std::optional<std::string> DiskFileSystem::ReadStandardInput() { return ReadWholeStream(stdin); }

std::optional<std::string> DiskFileSystem::FindAnyCase(const std::string& path) const { return FindFileAnyCase(path); }

std::string DiskFileSystem::CurrentDirectory() const { return kesta::CurrentDirectory(); }

std::string DiskFileSystem::ProgramDirectory() const { return kesta::ProgramDirectory(); }

bool DiskFileSystem::CanCreate(const std::string& name) {
  const bool existed = PathExists(name);
  // Append mode creates a missing file and truncates nothing the user already has.
  std::FILE* probe = std::fopen(name.c_str(), "ab");
  if (probe == nullptr) return false;
  std::fclose(probe);
  if (!existed) RemoveFile(name);
  return true;
}

namespace {

// A new file beside the output, named after it; created with the output's permissions, or
// those a new file gets. Nothing when the directory takes no new file.
CreatedOutput CreateTemporary(const std::string& name, bool binary, const struct stat* existing) {
  const std::string_view directory = DirectoryPart(name);
  const std::string stem = std::string(directory) + "." + name.substr(directory.size()) + ".";
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string temporary = stem + std::to_string(random() % 1'000'000) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    if (existing != nullptr) ::fchmod(fd, existing->st_mode & 07777);
    if (std::FILE* stream = ::fdopen(fd, binary ? "wb" : "w")) return {stream, std::move(temporary)};
    ::close(fd);
    ::unlink(temporary.c_str());
    return {};
  }
  return {};
}

}  // namespace

CreatedOutput DiskFileSystem::Create(const std::string& name, bool binary) {
  struct stat st {};
  const bool exists = ::lstat(name.c_str(), &st) == 0;
  // A regular file is replaced whole once complete, so no reader sees it half written. A
  // device, pipe or link is written in place, and so is a file whose directory takes no new one.
  if (!exists || S_ISREG(st.st_mode)) {
    if (exists && ::access(name.c_str(), W_OK) != 0) return {};
    CreatedOutput output = CreateTemporary(name, binary, exists ? &st : nullptr);
    if (output.stream != nullptr) return output;
  }
  return {std::fopen(name.c_str(), binary ? "wb" : "w"), {}};
}

bool DiskFileSystem::Close(CreatedOutput& output, const std::string& name, bool complete) {
  std::FILE* stream = std::exchange(output.stream, nullptr);
  if (!output.temporaryName.empty()) {
    bool kept = std::fclose(stream) == 0 && complete;
    if (kept) kept = std::rename(output.temporaryName.c_str(), name.c_str()) == 0;
    if (!kept) ::unlink(output.temporaryName.c_str());
    return kept;
  }
  // Only a regular file is removed: never a device or a pipe named as output.
  struct stat st {};
  const bool regular = ::fstat(::fileno(stream), &st) == 0 && S_ISREG(st.st_mode);
  const bool kept = std::fclose(stream) == 0 && complete;
  if (!kept && regular) RemoveFile(name);
  return kept;
}

bool DiskFileSystem::Remove(const std::string& path) { return RemoveFile(path); }

DiskFileSystem& DiskFiles() {
  static DiskFileSystem disk;
  return disk;
}

}  // namespace kesta
