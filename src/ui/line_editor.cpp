/*
 * Edits one line of text in a screen field until Enter, Esc or one of the record's exit keys. Run
 * reads a key, Act changes the text, the cursor or the scroll offset, and Show redraws the field.
 * Both cursor_ and offset_ count from 1 within the text, offset_ being the first character shown.
 * The caller's string is changed in place, so Esc keeps the edits made before it.
 */
#include <algorithm>

#include "ui/terminal_screen.hpp"

namespace kesta {
namespace {

constexpr std::size_t kMaxTextLength = 255;

// Letters and digits make up words; blanks and ASCII punctuation part them, the underscore
// included, so A_B is two words to the word moves.
bool IsSeparator(char c) {
  const auto code = static_cast<unsigned char>(c);
  return (code >= 32 && code <= 47) || (code >= 58 && code <= 64) || (code >= 91 && code <= 96) ||
         (code >= 123 && code <= 126);
}

class Editor {
 public:
  Editor(TerminalScreen& screen, std::string& text, LineEditorRecord& record)
      : screen_(screen), text_(text), r_(record) {
    column_ = screen.CursorColumn();
    row_ = screen.CursorRow();
    // A field narrower than 2 would scroll by nothing and never reach its cursor.
    step_ = std::clamp(r_.width / 2, 1, 20);
    cursor_ = std::max(1, static_cast<int>(r_.cursor));
    while (cursor_ - offset_ > r_.width) offset_ += step_;
    Show();
  }

  void Run() {
    // A resize draws the screen afresh: the text as edited so far goes back over its field.
    const TerminalScreen::Layer layer(screen_, [this, window = screen_.Window(), colours = screen_.Current()] {
      screen_.SetWindow(window);
      screen_.SetColours(colours);
      Show();
    });
    do {
      screen_.GotoXY(column_ + cursor_ - offset_, row_);
      r_.key = screen_.ReadKeyExt();
      // Act may replace the key in the record, so the loop's end test must come after it and read
      // the record.
      Act(r_.key);
      // Whatever the first key was, it uses up the flag: after an arrow key, typing adds to the
      // old text instead of clearing it.
      r_.firstKeyClears = false;
      r_.cursor = static_cast<uint8_t>(std::min(cursor_, 255));
    } while (!r_.exitKeys.test(r_.key) && r_.key != kKeyEnter && r_.key != kKeyEsc);
  }

 private:
  int Length() const { return static_cast<int>(text_.size()); }
  bool HasCharacterAtCursor() const { return cursor_ <= Length(); }
  bool SeparatorAtCursor() const { return IsSeparator(text_[static_cast<std::size_t>(cursor_ - 1)]); }

  void Show() {
    screen_.GotoXY(column_, row_);
    // The cursor may start beyond the text and take the offset with it; substr throws for a start
    // past the end, hence the test. The padding below wipes what a longer text left behind.
    std::string shown = offset_ <= Length() ? text_.substr(static_cast<std::size_t>(offset_ - 1), r_.width) : "";
    shown.resize(r_.width, ' ');
    screen_.Write(shown);
  }

  void StepLeft() {
    --cursor_;
    // Scrolls by half a field, not by one character: with width 32 the step is 16, so moving left
    // from 17 at offset 17 gives cursor 16 and offset 1.
    if (cursor_ < offset_) offset_ = std::max(1, offset_ - step_);
  }

  void ScrollRightToCursor() {
    if (cursor_ <= r_.width + offset_) return;
    while (cursor_ > r_.width + offset_) offset_ += step_;
    Show();
  }

  void Act(uint8_t key) {
    switch (key) {
      case kKeyEsc: return;
      case kKeyBackspace:
        if (cursor_ >= 2) {
          StepLeft();
          if (HasCharacterAtCursor()) text_.erase(static_cast<std::size_t>(cursor_ - 1), 1);
          Show();
        }
        return;
      case kKeyEnter:
        // In overtype mode Enter is reported as Down with the cursor back at the start; in insert
        // mode it stays Enter and ends the edit.
        if (!insert_) {
          r_.key = kKeyDown;
          cursor_ = 1;
          if (offset_ > 1) {
            offset_ = 1;
            Show();
          }
        }
        return;
      case kKeyLeft:
        if (cursor_ >= 2) {
          StepLeft();
          Show();
        }
        return;
      case kKeyRight:
        if (cursor_ <= Length()) {
          ++cursor_;
          if (cursor_ > r_.width + offset_) offset_ += step_;
          Show();
        }
        return;
      case kKeyCtrlLeft:
      case kKeyCtrlA: WordLeft(); return;
      case kKeyCtrlRight:
      case kKeyCtrlF: WordRight(); return;
      case kKeyCtrlEnd:
        if (HasCharacterAtCursor()) {
          text_.erase(static_cast<std::size_t>(cursor_ - 1));
          Show();
        }
        return;
      case kKeyIns: insert_ = !insert_; return;
      case kKeyHome:
        cursor_ = 1;
        if (offset_ > 1) {
          offset_ = 1;
          Show();
        }
        return;
      case kKeyEnd:
        cursor_ = Length() + 1;
        if (cursor_ > r_.width + offset_) {
          offset_ = std::max(1, Length() - r_.width + 1);
          // Rounds the offset up to a whole number of steps plus 1, the positions that scrolling
          // from the start reaches. Width 39 has step 19; a text of 50 characters gives 12, which
          // becomes 20.
          if (offset_ % step_ != 1) offset_ = offset_ + step_ + 1 - offset_ % step_;
        }
        Show();
        return;
      case kKeyDel:
        if (HasCharacterAtCursor()) {
          text_.erase(static_cast<std::size_t>(cursor_ - 1), 1);
          Show();
        }
        return;
      default:
        if (key >= 32 && key <= 126) {
          if (r_.firstKeyClears) {
            text_.clear();
            cursor_ = 1;
            offset_ = 1;
          }
          Type(static_cast<char>(key));
        }
        return;
    }
  }

  void Type(char c) {
    const auto at = static_cast<std::size_t>(cursor_ - 1);
    if (insert_) {
      if (text_.size() >= std::min<std::size_t>(r_.maxLength, kMaxTextLength)) {
        screen_.Beep();
        return;
      }
      // insert throws for a position past the end, so the position is held to the text's length.
      text_.insert(std::min(at, text_.size()), 1, c);
    } else {
      if (at >= kMaxTextLength) {
        screen_.Beep();
        return;
      }
      // Overtyping beyond the end fills the gap with blanks: X typed at cursor 5 turns "AB" into
      // "AB", two blanks and X.
      if (text_.size() <= at) text_.resize(at + 1, ' ');
      text_[at] = c;
    }
    ++cursor_;
    if (cursor_ > r_.width + offset_) offset_ += step_;
    Show();
  }

  void WordLeft() {
    if (cursor_ <= 1) return;
    --cursor_;
    while (cursor_ > 1 && SeparatorAtCursor()) --cursor_;
    while (cursor_ > 1 && !SeparatorAtCursor()) --cursor_;
    // The loops stop on the separator before the word, so one step forward reaches its first
    // letter; at position 1 that step is due only if a separator stands there. In "AB CD", cursor
    // 6 goes to 4, then to 1.
    if (cursor_ != 1 || SeparatorAtCursor()) ++cursor_;
    if (cursor_ < offset_) {
      while (cursor_ < offset_) offset_ = std::max(1, offset_ - step_);
      Show();
    }
  }

  // Skips the rest of the word and then the separators after it; with no further word the cursor
  // stops just behind the last character.
  void WordRight() {
    while (HasCharacterAtCursor() && !SeparatorAtCursor()) ++cursor_;
    while (HasCharacterAtCursor() && SeparatorAtCursor()) ++cursor_;
    ScrollRightToCursor();
  }

  TerminalScreen& screen_;
  std::string& text_;
  LineEditorRecord& r_;
  int column_ = 1;
  int row_ = 1;
  int step_ = 1;
  int offset_ = 1;
  int cursor_ = 1;
  bool insert_ = true;
};

}  // namespace

void EditLine(TerminalScreen& screen, std::string& text, LineEditorRecord& record) {
  if (text.size() > kMaxTextLength) text.resize(kMaxTextLength);
  Editor editor(screen, text, record);
  editor.Run();
}

}  // namespace kesta
