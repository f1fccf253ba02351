#include "platform/disk_file_system.hpp"

#include <sys/stat.h>

namespace kesta {

std::optional<std::string> DiskFileSystem::Read(const std::string& path) const { return ReadWholeFile(path); }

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

std::FILE* DiskFileSystem::Create(const std::string& name, bool binary) {
  return std::fopen(name.c_str(), binary ? "wb" : "w");
}

bool DiskFileSystem::Close(std::FILE* stream, const std::string& name, bool complete) {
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
