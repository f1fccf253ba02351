#include "platform/output_file.hpp"

#include <strings.h>

#include <cerrno>
#include <utility>

namespace kesta {

bool NamesConsole(std::string_view name) {
  return name == "-" || (name.size() == 3 && ::strncasecmp(name.data(), "CON", 3) == 0) ||
         (name.size() == 4 && ::strncasecmp(name.data(), "CON:", 4) == 0);
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : files_(other.files_),
      file_(std::exchange(other.file_, nullptr)),
      console_(other.console_),
      failed_(other.failed_),
      error_(other.error_),
      name_(std::move(other.name_)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    Discard();
    files_ = other.files_;
    file_ = std::exchange(other.file_, nullptr);
    console_ = other.console_;
    failed_ = other.failed_;
    error_ = other.error_;
    name_ = std::move(other.name_);
  }
  return *this;
}

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Open(FileSystem& files, const std::string& name, bool binary) {
  Discard();
  files_ = &files;
  name_ = name;
  failed_ = false;
  error_ = 0;
  if (NamesConsole(name)) {
    console_ = true;
    file_ = stdout;
    return true;
  }
  console_ = false;
  file_ = files.Create(name, binary);
  return file_ != nullptr;
}

void OutputFile::Write(std::string_view text) {
  if (!file_ || text.empty()) return;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) Failed();
}

void OutputFile::Failed() {
  if (!failed_) error_ = errno != 0 ? errno : EIO;
  failed_ = true;
}

void OutputFile::WriteLine(std::string_view text) {
  Write(text);
  Write("\n");
}

bool OutputFile::Commit() {
  if (file_) {
    if (std::fflush(file_) != 0) Failed();
    if (!console_ && !files_->Close(file_, name_, !failed_)) Failed();
    file_ = nullptr;
  }
  if (failed_) errno = error_;
  return !failed_;
}

void OutputFile::Discard() {
  if (!file_) return;
  if (console_) {
    std::fflush(file_);
  } else {
    files_->Close(file_, name_, false);
  }
  file_ = nullptr;
}

}  // namespace kesta
