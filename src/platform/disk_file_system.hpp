#pragma once
// The machine's own files behind the file system interface.
#include "platform/file_system.hpp"

namespace kesta {

class DiskFileSystem final : public FileSystem {
 public:
  std::optional<std::string> Read(const std::string& path) const override;
  std::unique_ptr<ReadStream> OpenRead(const std::string& path) const override;
  std::optional<std::string> ReadStandardInput() override;
  std::optional<std::string> FindAnyCase(const std::string& path) const override;
  std::string CurrentDirectory() const override;
  std::string ProgramDirectory() const override;

  bool CanCreate(const std::string& name) override;
  CreatedOutput Create(const std::string& name, bool binary) override;
  bool Close(CreatedOutput& output, const std::string& name, bool complete) override;
  bool Remove(const std::string& path) override;
};

// The disk holds no state of its own, so one object serves every assembly.
DiskFileSystem& DiskFiles();

}  // namespace kesta
