#pragma once
// The full-screen layout of the interactive form: banner row, work window, message line and
// status area, colours, boxes, the key reader and the cursor. Only a run with no source named,
// on a terminal, uses it; command-line runs write plain lines through Screen.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/video_types.hpp"
#include "ui/key_codes.hpp"
#include "ui/text_device.hpp"

namespace kesta {

inline constexpr uint16_t kSmallFontFlag = 0x100;
// The help text ends on row 19 and the message line and the status area need four rows below.
inline constexpr int kMinimumRows = 23;

struct ColourScheme {
  ColourPair message;
  ColourPair banner;
  ColourPair status;
  ColourPair form;
  bool operator==(const ColourScheme&) const = default;
};

inline constexpr ColourScheme kMonochromeScheme{{0, 7}, {0, 7}, {7, 0}, {7, 0}};
inline constexpr ColourScheme kColourScheme{{15, 4}, {15, 4}, {15, 0}, {15, 1}};

enum class BoxStyle : uint8_t { Single = 1, Double = 2 };

class TerminalScreen {
 public:
  explicit TerminalScreen(std::unique_ptr<TextDevice> device);
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // Start mode, VideoType and the EGA flag from the device.
  void DetectVideo();
  // A /v screen type overrides the detected one; sourceNamed: a source name was given.
  void ScreenSetUp(bool screenTypeGiven, uint8_t screenType, bool sourceNamed);

  uint8_t VideoType() const { return videoType_; }
  bool EgaFlag() const { return egaFlag_; }
  int Rows() const { return rows_; }
  int MessageLine() const { return messageLine_; }
  void SetMessageLine(int row) { messageLine_ = row; }
  const ColourScheme& Colours() const { return colours_; }

  void SetColours(ColourPair pair);
  void ApplyCurrent();
  void ApplyInverse();
  ColourPair Current() const { return current_; }

  // Writing, clearing and the cursor are relative to the window; positions from 1.
  void SetWindow(const ScreenRect& area);
  void SetWindowToScreen();
  // Screen rows 2 to the last row.
  void SetWorkWindow();
  const ScreenRect& Window() const { return window_; }
  void GotoXY(int column, int row);
  int CursorColumn() const { return cursorColumn_; }
  int CursorRow() const { return cursorRow_; }
  // Writes at the cursor and moves it; a text reaching the window's right edge is cut there.
  void Write(std::string_view text);
  // Cursor to column 1 of the next window row; past the last row it stays on the last row.
  void NewLine();
  void ClearWindow();
  void ClearToEndOfLine();

  void ShowBanner();
  void ClearWorkArea();
  void ShowStatus(std::string_view line1, std::string_view line2);
  void ReportOnMessageLine(std::string_view text);
  void ReportInPlace(std::string_view text);
  uint8_t PromptOnMessageLine(std::string_view text);
  void ClosingPrompt();
  // The screen part of HaltWithText and HaltWithPrompt; the caller then ends the program
  // with ProgramEnd and an empty message, as the text has been shown.
  void ShowHaltText(std::string_view text);
  void ShowHaltPrompt(std::string_view text);
  [[noreturn]] void HaltWithText(int exitCode, std::string_view text);
  [[noreturn]] void HaltWithPrompt(int exitCode, std::string_view text);

  // Screen coordinates.
  void DrawBox(int x, int y, int width, int height, BoxStyle style);
  // A change of the terminal's size is answered here: the screen is drawn afresh from its
  // layers, after a wait while the terminal is too small.
  uint8_t ReadKeyExt();
  // With one line saying so, waits until the terminal has room for the layout; Esc ends the
  // program instead. False when it had room at once.
  bool EnsureRoom();
  void Refresh();
  void CursorOn();
  void CursorOff();
  void Beep();

  // What one part of the screen draws when the screen is drawn afresh, in the window and
  // colours it chooses. Layers draw in the order they were made, over the banner.
  class Layer {
   public:
    Layer(TerminalScreen& screen, std::function<void()> draw);
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
    ~Layer();

   private:
    TerminalScreen& screen_;
  };

 private:
  void PlaceCursor();
  // Shows the text on the message line, drawn again after a resize, and reads a key.
  uint8_t ReadKeyOnMessageLine(ColourPair colours, std::string_view text, bool clear);
  void Relayout();
  ScreenRect Relocated(const ScreenRect& area, int oldRows, int oldMessageLine) const;

  std::vector<std::function<void()>> layers_;
  std::unique_ptr<TextDevice> device_;
  uint16_t startMode_ = 3;
  uint8_t videoType_ = kVideoTypeMonochrome;
  bool egaFlag_ = false;
  int rows_ = 25;
  int messageLine_ = 22;
  ColourScheme colours_ = kMonochromeScheme;
  ColourPair current_ = kMonochromeScheme.form;
  ScreenRect window_;
  int cursorColumn_ = 1;
  int cursorRow_ = 1;
};

// The line editor of a form field.
struct LineEditorRecord {
  uint8_t width = 0;
  uint8_t maxLength = 0;
  uint8_t cursor = 1;  // 1-based
  uint8_t key = 0;     // the key that ended editing
  std::bitset<256> exitKeys;
  bool firstKeyClears = false;
};

// The caller has placed the cursor at the field; the text is edited in place.
void EditLine(TerminalScreen& screen, std::string& text, LineEditorRecord& record);

// The curses terminal as a TextDevice; nullptr when standard input or output is no terminal
// or the terminal cannot be set up. Its destructor gives the terminal back as it was.
std::unique_ptr<TextDevice> OpenTerminalDevice();
// Gives the terminal back as it was before the form took it, for a path that cannot wait for
// the device's destructor; does nothing when the terminal is not taken, so it may run twice.
void RestoreTerminal();

}  // namespace kesta
