#pragma once
// Plain screen lines of a command-line run. The progress line (carriage returns) is only
// drawn when standard output is a terminal.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace kesta {

class Screen {
 public:
  Screen(std::ostream& out, bool terminal) : out_(&out), terminal_(terminal) {}

  // The form shows a run's lines in its own screen layout.
  void Redirect(std::ostream& out) { out_ = &out; }

  void Write(std::string_view text) {
    *out_ << text;
    const std::size_t end = text.find_last_of("\r\n");
    openLength_ = end == std::string_view::npos ? openLength_ + text.size() : text.size() - end - 1;
  }
  void EndLine() { Write("\n"); }
  void WriteLine(std::string_view text) {
    Write(text);
    EndLine();
  }
  void Flush() { out_->flush(); }
  bool IsTerminal() const { return terminal_; }

  // Blanks a line left unfinished on a terminal (the progress line), so that text another
  // stream writes to the same terminal starts in column 1.
  void ClearOpenLine() {
    if (!terminal_ || openLength_ == 0) return;
    *out_ << '\r' << std::string(openLength_, ' ') << '\r';
    out_->flush();
    openLength_ = 0;
  }

 private:
  std::ostream* out_;
  bool terminal_;
  std::size_t openLength_ = 0;  // characters written since the last line end or carriage return
};

}  // namespace kesta
