/*
 * Keeps finished files in one map and outputs still being written in another, keyed by their
 * stream. Create gives the writer an ordinary stdio stream over a growing buffer, and Close copies
 * that buffer into the files only when the output is complete. Until then readers of the same name
 * get the earlier contents.
 */
#include "platform/memory_file_system.hpp"

#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace kesta {
namespace {

// The disk's letter-case fallback compares with strcasecmp; so does this one.
bool SameIgnoringCase(std::string_view left, std::string_view right) {
  return ::strcasecmp(std::string(left).c_str(), std::string(right).c_str()) == 0;
}

}  // namespace

MemoryFileSystem::OpenOutput::~OpenOutput() { std::free(bytes); }

MemoryFileSystem::~MemoryFileSystem() {
  // Closing a stream still touches its buffer, so this comes before the members are destroyed and
  // the buffers freed.
  for (const auto& [stream, output] : open_) std::fclose(stream);
}

std::optional<std::string> MemoryFileSystem::Read(const std::string& path) const {
  const auto found = files_.find(path);
  if (found == files_.end()) {
    errno = ENOENT;
    return std::nullopt;
  }
  return found->second;
}

std::unique_ptr<ReadStream> MemoryFileSystem::OpenRead(const std::string& path) const {
  auto bytes = Read(path);
  return bytes ? TextStream(std::move(*bytes)) : nullptr;
}

std::optional<std::string> MemoryFileSystem::ReadStandardInput() {
  if (!standardInput) errno = EBADF;
  return standardInput;
}

std::optional<std::string> MemoryFileSystem::FindAnyCase(const std::string& path) const {
  if (path.empty()) return std::nullopt;
  if (files_.contains(path)) return path;
  const std::string_view directory = DirectoryPart(path);
  const std::string_view name = std::string_view(path).substr(directory.size());
  if (name.empty()) return std::nullopt;
  for (const auto& [candidate, bytes] : files_) {
    // Only the last part ignores case: "inc/a.asm" finds "inc/A.ASM" but not "INC/a.asm". Among
    // several matches the first in the map's sorted order wins.
    if (DirectoryPart(candidate) == directory &&
        SameIgnoringCase(std::string_view(candidate).substr(directory.size()), name))
      return candidate;
  }
  return std::nullopt;
}

CreatedOutput MemoryFileSystem::Create(const std::string& name, bool) {
  if (!CanCreate(name)) return {};
  auto output = std::make_unique<OpenOutput>();
  // The stream keeps the addresses of both fields, so OpenOutput lives on the heap, where moving
  // its pointer into the map leaves them valid.
  std::FILE* stream = ::open_memstream(&output->bytes, &output->size);
  if (stream == nullptr) return {};
  open_.emplace(stream, std::move(output));
  return {stream, {}};
}

bool MemoryFileSystem::Close(CreatedOutput& output, const std::string& name, bool complete) {
  const auto found = open_.find(output.stream);
  if (found == open_.end()) return false;
  // The close comes before the copy below because it brings bytes and size up to date.
  const bool kept = std::fclose(output.stream) == 0 && complete;
  output.stream = nullptr;
  if (kept) files_[name] = std::string(found->second->bytes, found->second->size);
  open_.erase(found);
  return kept;
}

}  // namespace kesta
