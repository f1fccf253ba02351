/*
 * Puts the editor's open buffers in front of the files on disk. A lookup first resolves the path
 * to its normal form, then tries the buffers under that key and turns to the disk only if none
 * matches. Buffer keys must therefore have the form NormalPath gives, or unsaved text is missed.
 */
#include "lsp/overlay_file_system.hpp"

#include <strings.h>

#include <filesystem>

namespace kesta::lsp {

std::string NormalPath(const std::string& path, const std::string& baseDirectory) {
  std::filesystem::path full{path};
  if (full.is_relative()) full = std::filesystem::path{baseDirectory} / full;
  // Works on the text of the path alone: "/w/src/../inc/a.inc" becomes "/w/inc/a.inc" whether or
  // not the file exists, and symbolic links are not followed.
  return full.lexically_normal().string();
}

OverlayFileSystem::OverlayFileSystem(const BufferMap& buffers, std::string baseDirectory)
    : buffers_(buffers), baseDirectory_(std::move(baseDirectory)) {
  // An empty base turns into "/", so relative names still resolve to absolute ones.
  if (!baseDirectory_.ends_with('/')) baseDirectory_ += '/';
}

std::string OverlayFileSystem::Resolve(const std::string& path) const { return NormalPath(path, baseDirectory_); }

std::optional<std::string> OverlayFileSystem::Read(const std::string& path) const {
  // An empty path would otherwise resolve to the base directory itself.
  if (path.empty()) return std::nullopt;
  const std::string full = Resolve(path);
  if (const auto buffer = buffers_.find(full); buffer != buffers_.end()) return buffer->second;
  return ReadWholeFile(full);
}

std::unique_ptr<ReadStream> OverlayFileSystem::OpenRead(const std::string& path) const {
  if (path.empty()) return nullptr;
  const std::string full = Resolve(path);
  if (const auto buffer = buffers_.find(full); buffer != buffers_.end()) return TextStream(buffer->second);
  return OpenFileStream(full);
}

std::optional<std::string> OverlayFileSystem::FindAnyCase(const std::string& path) const {
  if (path.empty()) return std::nullopt;
  const std::string full = Resolve(path);
  const std::string_view given = DirectoryPart(path);
  if (buffers_.contains(full)) return path;
  // The answer keeps the directory as given, so a relative name stays relative.
  const std::string_view directory = DirectoryPart(full);
  const std::string name = full.substr(directory.size());
  for (const auto& [candidate, text] : buffers_) {
    // The directory has to match exactly; only the file name ignores case. With a buffer
    // "/w/inc/defs.inc" and base "/w/", the path "inc/DEFS.INC" is answered with "inc/defs.inc".
    if (DirectoryPart(candidate) == directory && ::strcasecmp(candidate.c_str() + directory.size(), name.c_str()) == 0)
      return std::string(given) + candidate.substr(directory.size());
  }
  const std::optional<std::string> found = FindFileAnyCase(full);
  if (!found) return std::nullopt;
  return std::string(given) + found->substr(DirectoryPart(*found).size());
}

std::string OverlayFileSystem::ProgramDirectory() const { return kesta::ProgramDirectory(); }

}  // namespace kesta::lsp
