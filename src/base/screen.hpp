#pragma once
// Plain screen lines of a command-line run. The progress line (carriage returns) is only
// drawn when standard output is a terminal.
#include <ostream>
#include <string_view>

namespace kesta {

class Screen {
 public:
  Screen(std::ostream& out, bool terminal) : out_(&out), terminal_(terminal) {}

  void Write(std::string_view text) { *out_ << text; }
  void EndLine() { *out_ << '\n'; }
  void WriteLine(std::string_view text) { *out_ << text << '\n'; }
  void Flush() { out_->flush(); }
  bool IsTerminal() const { return terminal_; }

 private:
  std::ostream* out_;
  bool terminal_;
};

}  // namespace kesta
