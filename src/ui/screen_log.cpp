/*
 * A stream buffer that shows what is written to it as a scrolling pane. Characters go through Put
 * into the last entry of lines_ at column_, NextLine opens a further entry, and Draw copies
 * entries to the screen. The deque always holds at least one entry, as both writing and drawing
 * use its last.
 */
#include "ui/screen_log.hpp"

#include <algorithm>

namespace kesta {
namespace {

// Lines kept beyond the window, so a taller window after a resize shows more of the run.
constexpr std::size_t kKeptLines = 200;
constexpr int kFirstRow = 2;

}  // namespace

ScreenLog::ScreenLog(TerminalScreen& screen) : screen_(screen), layer_(screen, [this] { DrawAll(); }) { DrawAll(); }

int ScreenLog::Height() const { return std::max(1, screen_.MessageLine() - kFirstRow); }

// Shows the newest lines that fit: with 30 lines and a height of 20 the first shown is 10, so
// index 12 lands on row 3 and index 9 is skipped. The cursor ends at the writing position.
void ScreenLog::Draw(std::size_t index) {
  const std::size_t shown = std::min(lines_.size(), static_cast<std::size_t>(Height()));
  const std::size_t first = lines_.size() - shown;
  if (index < first) return;
  screen_.SetWindow(ScreenRect{1, kFirstRow, kScreenColumns, kFirstRow + Height() - 1});
  screen_.SetColours(screen_.Colours().form);
  screen_.GotoXY(1, static_cast<int>(index - first) + 1);
  std::string text = lines_[index];
  text.resize(kScreenColumns, ' ');
  screen_.Write(text);
  screen_.GotoXY(static_cast<int>(std::min<std::size_t>(column_, kScreenColumns - 1)) + 1, static_cast<int>(shown));
}

void ScreenLog::DrawAll() {
  screen_.SetWindow(ScreenRect{1, kFirstRow, kScreenColumns, kFirstRow + Height() - 1});
  screen_.SetColours(screen_.Colours().form);
  screen_.ClearWindow();
  for (std::size_t i = 0; i < lines_.size(); ++i) Draw(i);
}

void ScreenLog::NextLine() {
  // The line may have been finished in the same write that ends it.
  Draw(lines_.size() - 1);
  lines_.emplace_back();
  column_ = 0;
  if (lines_.size() > kKeptLines) lines_.pop_front();
  // Once the pane is full, a new line moves every visible row up, so all are drawn again.
  if (lines_.size() > static_cast<std::size_t>(Height())) {
    DrawAll();
  } else {
    Draw(lines_.size() - 1);
  }
}

void ScreenLog::Put(char c) {
  if (c == '\n') {
    NextLine();
    screen_.Refresh();
    return;
  }
  if (c == '\r') {
    column_ = 0;
    return;
  }
  // The wrap waits for the next character, so a line of exactly 80 followed by a newline leaves no
  // empty row.
  if (column_ >= kScreenColumns) NextLine();
  std::string& line = lines_.back();
  if (line.size() <= column_) line.resize(column_ + 1, ' ');
  line[column_++] = c;
}

ScreenLog::int_type ScreenLog::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  Put(traits_type::to_char_type(c));
  Draw(lines_.size() - 1);
  return c;
}

std::streamsize ScreenLog::xsputn(const char* text, std::streamsize count) {
  for (std::streamsize i = 0; i < count; ++i) Put(text[i]);
  Draw(lines_.size() - 1);
  return count;
}

int ScreenLog::sync() {
  screen_.Refresh();
  return 0;
}

}  // namespace kesta
