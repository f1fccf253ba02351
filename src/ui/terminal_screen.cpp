/*
 * Keeps a window, a cursor and a current colour pair on top of a TextDevice, and builds the
 * banner, status, message line, boxes and key reading from them. Callers work in window
 * coordinates, which are turned into screen coordinates just before the device is called. Size
 * changes arrive through ReadKeyExt, which calls Relayout to draw the banner and then the
 * registered layers, and to put the window, colours and cursor back. Many methods leave the window
 * changed, so callers set the one they need before placing the cursor.
 */
#include "ui/terminal_screen.hpp"

#include <algorithm>

#include "base/program_end.hpp"
#include "base/release.hpp"

namespace kesta {
namespace {

constexpr int kPromptColumn = 66;
constexpr std::string_view kPressAnyKey = "Press any key";
constexpr char kHorizontalLine = static_cast<char>(0xC4);

struct BoxCharacters {
  char topLeft, topRight, horizontal, vertical, bottomLeft, bottomRight;
};
// Indexed by the BoxStyle value minus 1, so the order must follow the enum.
constexpr std::array<BoxCharacters, 2> kBoxCharacters{{
    {'\xDA', '\xBF', '\xC4', '\xB3', '\xC0', '\xD9'},
    {'\311', '\273', '\315', '\272', '\310', '\274'},  // the double-line set, in octal
}};
static_assert(kBoxCharacters[static_cast<int>(BoxStyle::Double) - 1].topLeft == '\xC9');

bool IsMonochromeType(uint8_t type) {
  return type == kVideoTypeEgaMono || type == kVideoTypeHerculesMono || type == kVideoTypeMonochrome;
}

// The text followed by spaces up to the prompt column and "Press any key".
std::string WithKeyPrompt(std::string_view text, int startColumn) {
  std::string line{text};
  const int column = startColumn + static_cast<int>(text.size());
  // Ten characters from column 1 are followed by 55 spaces; a text that already reaches column 66
  // gets the prompt straight after it.
  if (column < kPromptColumn) line.append(static_cast<std::size_t>(kPromptColumn - column), ' ');
  line += kPressAnyKey;
  return line;
}

}  // namespace

TerminalScreen::TerminalScreen(std::unique_ptr<TextDevice> device) : device_(std::move(device)) {
  rows_ = device_->Rows();
  window_ = ScreenRect{1, 1, kScreenColumns, rows_};
}

void TerminalScreen::DetectVideo() {
  startMode_ = device_->StartMode();
  const uint8_t detected = device_->DetectAdapter();
  // Codes outside 1 to 10, including 0 for nothing detected, fall back to monochrome.
  videoType_ = detected == 0 || detected > 10 ? kVideoTypeMonochrome : detected;
  egaFlag_ = videoType_ == kVideoTypeEga;
}

void TerminalScreen::ScreenSetUp(bool screenTypeGiven, uint8_t screenType, bool sourceNamed) {
  if (screenTypeGiven) {
    videoType_ = screenType;
  } else if (!IsMonochromeType(videoType_)) {
    if ((startMode_ & 7) == 7) videoType_ = kVideoTypeMonochrome;
    if ((startMode_ & kSmallFontFlag) == 0) videoType_ = kVideoTypeCga;
  }
  colours_ = IsMonochromeType(videoType_) ? kMonochromeScheme : kColourScheme;
  // The terminal's own height stands for the row count of the chosen text mode.
  rows_ = device_->Rows();
  // With 25 rows this is row 22, which leaves three rows below for the status area.
  messageLine_ = rows_ - 3;
  SetWindowToScreen();
  SetColours(colours_.form);
  ClearWindow();
  // A message line equal to the last row marks the layout without a status area; Relayout tells
  // the two layouts apart by this.
  if (sourceNamed) messageLine_ = rows_;
  ShowBanner();
}

// The pair is remembered, so code that hands other colours straight to the device can return to it
// with ApplyCurrent.
void TerminalScreen::SetColours(ColourPair pair) {
  current_ = pair;
  ApplyCurrent();
}

void TerminalScreen::ApplyCurrent() { device_->SetColours(current_); }

void TerminalScreen::ApplyInverse() { device_->SetColours(ColourPair{current_.background, current_.foreground}); }

// Left and top are clamped first because right and bottom are clamped against them; a reversed or
// outlying area still gives at least one cell. The cursor goes to the window's first cell.
void TerminalScreen::SetWindow(const ScreenRect& area) {
  window_.left = std::clamp(area.left, 1, kScreenColumns);
  window_.right = std::clamp(area.right, window_.left, kScreenColumns);
  window_.top = std::clamp(area.top, 1, rows_);
  window_.bottom = std::clamp(area.bottom, window_.top, rows_);
  GotoXY(1, 1);
}

void TerminalScreen::SetWindowToScreen() { SetWindow(ScreenRect{1, 1, kScreenColumns, rows_}); }

void TerminalScreen::SetWorkWindow() { SetWindow(ScreenRect{1, 2, kScreenColumns, rows_}); }

void TerminalScreen::GotoXY(int column, int row) {
  const int width = window_.right - window_.left + 1;
  const int height = window_.bottom - window_.top + 1;
  // One column past the right edge is allowed: it is where a full line leaves the cursor, and
  // Write finds no room there.
  cursorColumn_ = std::clamp(column, 1, width + 1);
  cursorRow_ = std::clamp(row, 1, height);
  PlaceCursor();
}

void TerminalScreen::PlaceCursor() {
  // The logical column may be 81, but the device's cursor is held on column 80.
  const int column = std::min(window_.left + cursorColumn_ - 1, kScreenColumns);
  device_->MoveCursor(column, window_.top + cursorRow_ - 1);
}

void TerminalScreen::Write(std::string_view text) {
  const int width = window_.right - window_.left + 1;
  // In an 80-column window with the cursor at 78, room is 3; the rest of the text is dropped, not
  // wrapped.
  const int room = std::max(0, width - cursorColumn_ + 1);
  const std::string_view shown = text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(room)));
  if (!shown.empty()) device_->Put(window_.left + cursorColumn_ - 1, window_.top + cursorRow_ - 1, shown);
  cursorColumn_ += static_cast<int>(shown.size());
  PlaceCursor();
}

void TerminalScreen::NewLine() { GotoXY(1, cursorRow_ + 1); }

void TerminalScreen::ClearWindow() {
  device_->Clear(window_);
  GotoXY(1, 1);
}

void TerminalScreen::ClearToEndOfLine() {
  const int column = window_.left + cursorColumn_ - 1;
  if (column > window_.right) return;
  const int row = window_.top + cursorRow_ - 1;
  device_->Clear(ScreenRect{column, row, window_.right, row});
  PlaceCursor();
}

// Leaves the form colours current and the work window set, whatever was in force before.
void TerminalScreen::ShowBanner() {
  SetWindowToScreen();
  device_->SetColours(colours_.banner);
  Write(BannerText());
  SetColours(colours_.form);
  SetWorkWindow();
}

void TerminalScreen::ClearWorkArea() {
  ApplyCurrent();
  // The lower bound of 2 keeps the rectangle from ending above its top row.
  device_->Clear(ScreenRect{1, 2, kScreenColumns, std::max(2, messageLine_)});
  SetWorkWindow();
}

// Fills the last three rows: a rule and two lines of text, each cut to 78 characters so that a
// blank column stays on both sides. The current pair is not changed, so ApplyCurrent brings the
// caller's colours back.
void TerminalScreen::ShowStatus(std::string_view line1, std::string_view line2) {
  device_->SetColours(colours_.status);
  SetWindowToScreen();
  GotoXY(1, rows_ - 2);
  Write(" " + std::string(kScreenColumns - 2, kHorizontalLine) + " ");
  device_->Clear(ScreenRect{1, rows_ - 1, kScreenColumns, rows_});
  GotoXY(1, rows_ - 1);
  Write(" ");
  Write(line1.substr(0, kScreenColumns - 2));
  GotoXY(1, rows_);
  Write(" ");
  Write(line2.substr(0, kScreenColumns - 2));
  SetWorkWindow();
}

uint8_t TerminalScreen::ReadKeyOnMessageLine(ColourPair colours, std::string_view text, bool clear) {
  // The closure keeps its own copy of the text and reads messageLine_ at each call, so a redraw
  // after a resize puts the text on the line's new row.
  const auto draw = [this, colours, shown = std::string{text}, clear] {
    device_->SetColours(colours);
    SetWindow(ScreenRect{1, messageLine_, kScreenColumns, messageLine_});
    if (clear) ClearWindow();
    Write(shown);
  };
  draw();
  const Layer layer(*this, draw);
  return ReadKeyExt();
}

void TerminalScreen::ReportOnMessageLine(std::string_view text) {
  ReadKeyOnMessageLine(colours_.message, WithKeyPrompt(text, 1), true);
  ApplyCurrent();
  // The window is still the message line here, so only that row is blanked.
  ClearWindow();
  SetWorkWindow();
}

void TerminalScreen::ReportInPlace(std::string_view text) {
  device_->SetColours(colours_.message);
  Write(WithKeyPrompt(text, window_.left + cursorColumn_ - 1));
  ReadKeyExt();
  ApplyCurrent();
}

uint8_t TerminalScreen::PromptOnMessageLine(std::string_view text) {
  // The prompt is shown in the caller's colours swapped round, and they are put back once a key is
  // read.
  const uint8_t key = ReadKeyOnMessageLine(ColourPair{current_.background, current_.foreground}, text, true);
  ApplyCurrent();
  ClearWindow();
  SetWorkWindow();
  return key;
}

void TerminalScreen::ClosingPrompt() {
  ReadKeyOnMessageLine(current_, "Press any key to continue.", false);
  SetWindowToScreen();
  SetColours(colours_.form);
  // Going back to the start mode clears the screen; the device restores the terminal itself.
  ClearWindow();
}

void TerminalScreen::ShowHaltText(std::string_view text) {
  // An empty text shows nothing and waits for no key.
  if (!text.empty()) ReportInPlace(text);
}

void TerminalScreen::ShowHaltPrompt(std::string_view text) {
  if (!text.empty()) ReportOnMessageLine(text);
  device_->Clear(ScreenRect{1, messageLine_, kScreenColumns, rows_});
  SetWindowToScreen();
  // The cursor's row in the full-screen window is soon replaced, as ClosingPrompt moves to the
  // message line.
  GotoXY(1, messageLine_ - 1);
  ClosingPrompt();
}

void TerminalScreen::HaltWithText(int exitCode, std::string_view text) {
  ShowHaltText(text);
  throw ProgramEnd(exitCode, "");
}

void TerminalScreen::HaltWithPrompt(int exitCode, std::string_view text) {
  ShowHaltPrompt(text);
  throw ProgramEnd(exitCode, "");
}

// Takes screen coordinates, blanks the whole area including the inside, and leaves the window at
// the full screen. A box 38 wide gets 36 horizontal characters between its corners. The interior
// loop runs from y + 1 to y + height - 2, so a box of height 2 has no side rows.
void TerminalScreen::DrawBox(int x, int y, int width, int height, BoxStyle style) {
  SetWindow(ScreenRect{x, y, x + width - 1, y + height - 1});
  ClearWindow();
  SetWindowToScreen();
  if (width < 2 || height < 2) {
    Write("Can't draw a box that small");
    NewLine();
    return;
  }
  const BoxCharacters& c = kBoxCharacters[static_cast<std::size_t>(style) - 1];
  const std::string horizontals(static_cast<std::size_t>(width - 2), c.horizontal);
  GotoXY(x, y);
  Write(c.topLeft + horizontals + c.topRight);
  for (int row = y + 1; row <= y + height - 2; ++row) {
    GotoXY(x, row);
    Write(std::string(1, c.vertical));
    GotoXY(x + width - 1, row);
    Write(std::string(1, c.vertical));
  }
  GotoXY(x, y + height - 1);
  Write(c.bottomLeft + horizontals);
  // The last corner leaves the cursor where it is, so a box ending in the screen's last cell
  // does not move it past the screen.
  if (x + width - 1 <= kScreenColumns && y + height - 1 <= rows_) {
    device_->Put(x + width - 1, y + height - 1, std::string_view{&c.bottomRight, 1});
  }
}

uint8_t TerminalScreen::ReadKeyExt() {
  for (;;) {
    const uint8_t key = device_->ReadKey();
    // A 0 with nothing waiting is a key of its own; otherwise it announces a scan code, which must
    // be read as well. A resize is dealt with here and the loop reads on, so callers never receive
    // it.
    if (key != 0 || !device_->KeyWaiting()) return key;
    const uint8_t scanCode = device_->ReadKey();
    if (scanCode != kResizeScanCode) return FoldExtendedKey(scanCode);
    Relayout();
  }
}

bool TerminalScreen::EnsureRoom() {
  bool waited = false;
  while (device_->Columns() < kScreenColumns || device_->Rows() < kMinimumRows) {
    waited = true;
    device_->SetColours(colours_.form);
    device_->Clear(ScreenRect{1, 1, kScreenColumns, device_->Rows()});
    device_->Put(1, 1,
                 "Window too small (" + std::to_string(device_->Columns()) + "x" + std::to_string(device_->Rows()) +
                     "): KESTA needs " + std::to_string(kScreenColumns) + "x" + std::to_string(kMinimumRows) + ".");
    device_->MoveCursor(1, 1);
    // Only a resize leads back to the size test, which may fail again and draw the message with
    // the new numbers. The scan code of any other extended key is read and dropped.
    for (;;) {
      const uint8_t key = device_->ReadKey();
      if (key == kKeyEsc) throw ProgramEnd(kExitOk, "");
      if (key == 0 && device_->KeyWaiting() && device_->ReadKey() == kResizeScanCode) break;
    }
  }
  ApplyCurrent();
  return waited;
}

void TerminalScreen::Refresh() { device_->Refresh(); }

// Windows that reached the last row or stood on the message line keep doing so.
ScreenRect TerminalScreen::Relocated(const ScreenRect& area, int oldRows, int oldMessageLine) const {
  ScreenRect moved = area;
  // This case has to come first: in a run the message line is also the last row, and the other
  // case would move only the bottom, stretching a window on row 25 to rows 25 to 30.
  if (area.top == oldMessageLine && area.bottom == oldMessageLine) {
    moved.top = moved.bottom = messageLine_;
  } else if (area.bottom == oldRows) {
    moved.bottom = rows_;
  }
  return moved;
}

// Window, cursor and colours are saved first, since the banner and the layers overwrite all three.
// With the message line on row 22 of 25, a change to 30 rows gives 30 - (25 - 22) = 27.
void TerminalScreen::Relayout() {
  const int oldRows = rows_;
  const int oldMessageLine = messageLine_;
  const ScreenRect window = window_;
  const int column = cursorColumn_;
  const int row = cursorRow_;
  const ColourPair colours = current_;
  EnsureRoom();
  rows_ = device_->Rows();
  // The form's layout keeps its status area below the message line; a run's has none.
  messageLine_ = oldMessageLine == oldRows ? rows_ : rows_ - (oldRows - oldMessageLine);
  SetWindowToScreen();
  SetColours(colours_.form);
  ClearWindow();
  ShowBanner();
  for (const std::function<void()>& draw : layers_) draw();
  // The window goes back before the cursor, because SetWindow sends the cursor to the first cell
  // and GotoXY counts from the window's corner.
  SetWindow(Relocated(window, oldRows, oldMessageLine));
  SetColours(colours);
  GotoXY(column, row);
}

TerminalScreen::Layer::Layer(TerminalScreen& screen, std::function<void()> draw) : screen_(screen) {
  screen_.layers_.push_back(std::move(draw));
}

// Removes the newest entry, not its own, so layers must end in the reverse order of their making,
// as nested scopes do. Whatever the callback refers to must live as long as the layer.
TerminalScreen::Layer::~Layer() { screen_.layers_.pop_back(); }

void TerminalScreen::CursorOff() {
  const bool tall = IsMonochromeType(videoType_) || egaFlag_;
  // A start line above the end line, 14 or 8 over 0, hides the cursor.
  device_->SetCursorShape(tall ? 14 : 8, 0);
}

void TerminalScreen::CursorOn() {
  if (IsMonochromeType(videoType_)) {
    device_->SetCursorShape(10, 11);
  } else {
    device_->SetCursorShape(6, 7);
  }
}

void TerminalScreen::Beep() { device_->Tone(1760, 50); }

}  // namespace kesta
