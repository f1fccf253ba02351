#pragma once
// The files an editor's assembly sees: its unsaved buffers in place of the files on disk,
// relative names taken from one base directory, and outputs kept in memory and dropped, so
// that analysing a program never writes beside it.
#include <map>
#include <string>

#include "platform/memory_file_system.hpp"

namespace kesta::lsp {

// Open buffers by absolute, lexically normal path.
using BufferMap = std::map<std::string, std::string, std::less<>>;

class OverlayFileSystem final : public FileSystem {
 public:
  // baseDirectory is absolute; relative names are taken from it, as from a current directory.
  OverlayFileSystem(const BufferMap& buffers, std::string baseDirectory);

  // The absolute, lexically normal form of a name as the assembly gave it.
  std::string Resolve(const std::string& path) const;

  std::optional<std::string> Read(const std::string& path) const override;
  std::unique_ptr<ReadStream> OpenRead(const std::string& path) const override;
  // An editor's program is always a document, never standard input.
  std::optional<std::string> ReadStandardInput() override { return outputs_.ReadStandardInput(); }
  std::optional<std::string> FindAnyCase(const std::string& path) const override;
  std::string CurrentDirectory() const override { return baseDirectory_; }
  std::string ProgramDirectory() const override;

  bool CanCreate(const std::string& name) override { return outputs_.CanCreate(name); }
  CreatedOutput Create(const std::string& name, bool binary) override { return outputs_.Create(name, binary); }
  bool Close(CreatedOutput& output, const std::string& name, bool complete) override {
    return outputs_.Close(output, name, complete);
  }
  bool Remove(const std::string& path) override { return outputs_.Remove(path); }

 private:
  const BufferMap& buffers_;
  std::string baseDirectory_;  // with a trailing "/"
  MemoryFileSystem outputs_;
};

// The absolute, lexically normal form of a path, relative ones taken from baseDirectory.
std::string NormalPath(const std::string& path, const std::string& baseDirectory);

}  // namespace kesta::lsp
