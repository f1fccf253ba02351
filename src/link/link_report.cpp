/*
 * Writes each report as one line; only errors raise the count that callers test, so a warning does
 * not end a link.
 */
#include "link/link_report.hpp"

namespace kesta {

void LinkReport::Error(std::string_view file, std::string_view text) {
  ++errors_;
  Line(file, "error", text);
}

void LinkReport::Warning(std::string_view file, std::string_view text) { Line(file, "warning", text); }

void LinkReport::Line(std::string_view file, std::string_view what, std::string_view text) {
  out_ << (file.empty() ? kLinkProgramName : file) << ": " << what << ": " << text << '\n';
}

}  // namespace kesta
