#pragma once
// The screen text of an assembly the form started, shown in the work window above the
// message line as a terminal would show it: lines scroll up, a carriage return goes back to
// the start of the line, long lines wrap at 80 columns.
#include <deque>
#include <streambuf>
#include <string>

#include "ui/terminal_screen.hpp"

namespace kesta {

class ScreenLog : public std::streambuf {
 public:
  explicit ScreenLog(TerminalScreen& screen);
  ScreenLog(const ScreenLog&) = delete;
  ScreenLog& operator=(const ScreenLog&) = delete;

  // The rows shown, oldest first; the last is the line being written.
  const std::deque<std::string>& Lines() const { return lines_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  void Put(char c);
  void NextLine();
  int Height() const;
  void Draw(std::size_t index);
  void DrawAll();

  TerminalScreen& screen_;
  std::deque<std::string> lines_{std::string{}};
  std::size_t column_ = 0;
  TerminalScreen::Layer layer_;
};

}  // namespace kesta
