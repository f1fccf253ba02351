#pragma once
// Files held in memory as name and bytes: sources put in beforehand, outputs kept once
// committed. Names are plain keys; there are no directories, and the current and program
// directories are empty.
#include <map>
#include <memory>
#include <string>

#include "platform/file_system.hpp"

namespace kesta {

class MemoryFileSystem final : public FileSystem {
 public:
  MemoryFileSystem() = default;
  MemoryFileSystem(const MemoryFileSystem&) = delete;
  MemoryFileSystem& operator=(const MemoryFileSystem&) = delete;
  ~MemoryFileSystem() override;

  void Put(const std::string& name, std::string bytes) { files_[name] = std::move(bytes); }
  // Every file held, outputs that were committed among them.
  const std::map<std::string, std::string>& Files() const { return files_; }

  std::optional<std::string> Read(const std::string& path) const override;
  // Reads a copy, so the file may be replaced while it is read.
  std::unique_ptr<ReadStream> OpenRead(const std::string& path) const override;
  // What a run reading its source from standard input gets.
  std::optional<std::string> standardInput;
  std::optional<std::string> ReadStandardInput() override;
  std::optional<std::string> FindAnyCase(const std::string& path) const override;
  std::string CurrentDirectory() const override { return {}; }
  std::string ProgramDirectory() const override { return {}; }

  bool CanCreate(const std::string& name) override { return !name.empty(); }
  CreatedOutput Create(const std::string& name, bool binary) override;
  bool Close(CreatedOutput& output, const std::string& name, bool complete) override;
  bool Remove(const std::string& path) override { return files_.erase(path) > 0; }

 private:
  // The buffer a stream writes into; the stream updates it at every flush and at its close.
  struct OpenOutput {
    char* bytes = nullptr;
    std::size_t size = 0;
    ~OpenOutput();
  };

  std::map<std::string, std::string> files_;
  std::map<std::FILE*, std::unique_ptr<OpenOutput>> open_;
};

}  // namespace kesta
