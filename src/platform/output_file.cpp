/*
 * Gathers output text in memory and passes it to a stream in large pieces, leaving the file system
 * to give the finished file its name. Open starts an output, Write collects or forwards text, and
 * Commit drains the rest and closes. A failed write is only remembered, so callers learn of it
 * from Commit. Discard, also run by the destructor, closes an uncommitted file as incomplete.
 */
#include "platform/output_file.hpp"

#include <strings.h>

#include <cerrno>
#include <utility>

#include "platform/break_flag.hpp"

namespace kesta {

// The size is tested first because a string_view need not end in a null byte.
bool NamesConsole(std::string_view name) {
  return name == "-" || (name.size() == 3 && ::strncasecmp(name.data(), "CON", 3) == 0) ||
         (name.size() == 4 && ::strncasecmp(name.data(), "CON:", 4) == 0);
}

// Emptying the source's stream leaves one owner, so its destructor closes nothing.
OutputFile::OutputFile(OutputFile&& other) noexcept
    : files_(other.files_),
      budget_(other.budget_),
      output_(std::exchange(other.output_, {})),
      console_(other.console_),
      failed_(other.failed_),
      written_(other.written_),
      error_(other.error_),
      name_(std::move(other.name_)),
      pending_(std::move(other.pending_)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    // Must come first: closing the old output still needs the old files_ and name_.
    Discard();
    files_ = other.files_;
    budget_ = other.budget_;
    output_ = std::exchange(other.output_, {});
    console_ = other.console_;
    failed_ = other.failed_;
    written_ = other.written_;
    error_ = other.error_;
    name_ = std::move(other.name_);
    pending_ = std::move(other.pending_);
  }
  return *this;
}

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Open(FileSystem& files, const std::string& name, bool binary, const WorkBudget* budget) {
  Discard();
  files_ = &files;
  budget_ = budget;
  name_ = name;
  failed_ = false;
  written_ = 0;
  error_ = 0;
  if (NamesConsole(name)) {
    console_ = true;
    output_ = {stdout, {}};
    return true;
  }
  console_ = false;
  output_ = files.Create(name, binary);
  return output_.stream != nullptr;
}

void OutputFile::Write(std::string_view text) {
  if (!IsOpen() || text.empty()) return;
  if (budget_ != nullptr) {
    if (budget_->onCheckpoint) budget_->onCheckpoint(name_, written_);
    CheckForBreak();
    // Subtracting avoids overflow in the sum. With a limit of 100 and 90 written, 10 more bytes
    // pass and 11 stop the run.
    if (text.size() > budget_->outputBytes || written_ > budget_->outputBytes - text.size()) {
      StopAtBudget(name_, "output larger than " + std::to_string(budget_->outputBytes) + " bytes",
                   "--max-output=BYTES");
    }
  }
  written_ += text.size();
  // Standard output is shared with the screen's messages, so it keeps their order unbuffered.
  if (console_) {
    if (std::fwrite(text.data(), 1, text.size(), output_.stream) != text.size()) Failed();
    return;
  }
  pending_.append(text);
  if (pending_.size() >= kPendingLimit) Drain();
}

void OutputFile::Drain() {
  if (!pending_.empty() && std::fwrite(pending_.data(), 1, pending_.size(), output_.stream) != pending_.size())
    Failed();
  // Cleared after a failure too; nothing is retried, and failed_ makes Commit close the file as
  // incomplete.
  pending_.clear();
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
  if (IsOpen()) {
    Drain();
    if (std::fflush(output_.stream) != 0) Failed();
    if (!console_ && !files_->Close(output_, name_, !failed_)) Failed();
    output_ = {};
  }
  // Set last, since closing may have changed errno.
  if (failed_) errno = error_;
  return !failed_;
}

void OutputFile::Discard() {
  pending_.clear();
  if (!IsOpen()) return;
  if (console_) {
    // Standard output is flushed but stays open, as it belongs to the whole process.
    std::fflush(output_.stream);
    output_ = {};
  } else {
    files_->Close(output_, name_, false);
    output_ = {};
  }
}

}  // namespace kesta
