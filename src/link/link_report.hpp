#pragma once
// The linker's one reporter: "FILE: error: TEXT" and "FILE: warning: TEXT" lines on the
// error stream, the program's name standing for the file when none applies.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace kesta {

inline constexpr std::string_view kLinkProgramName = "kesta-link";

class LinkReport {
 public:
  explicit LinkReport(std::ostream& out) : out_(out) {}

  void Error(std::string_view file, std::string_view text);
  void Warning(std::string_view file, std::string_view text);
  std::size_t Errors() const { return errors_; }

 private:
  void Line(std::string_view file, std::string_view what, std::string_view text);

  std::ostream& out_;
  std::size_t errors_ = 0;
};

}  // namespace kesta
