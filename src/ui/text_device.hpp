#pragma once
// What the full-screen helpers need from a text screen of 80 columns: cells written in the
// screen's 8-bit character set with a colour pair, rectangles cleared, a cursor, key codes
// and a tone. The terminal stands behind it in a run; tests put a cell grid there.
#include <cstdint>
#include <string_view>

namespace kesta {

inline constexpr int kScreenColumns = 80;

// Foreground 0 to 15 and background 0 to 7, in the text screen's colour order
// (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8 to 15 bright).
struct ColourPair {
  uint8_t foreground = 7;
  uint8_t background = 0;
  bool operator==(const ColourPair&) const = default;
};

// Screen coordinates from 1, both corners inside.
struct ScreenRect {
  int left = 1;
  int top = 1;
  int right = kScreenColumns;
  int bottom = 25;
  bool operator==(const ScreenRect&) const = default;
};

class TextDevice {
 public:
  virtual ~TextDevice() = default;

  // The text mode in force at start: 3 colour, 7 monochrome, with 0x100 when more than 25
  // rows are shown.
  virtual uint16_t StartMode() const = 0;
  // The adapter the device stands for, as a VideoType code.
  virtual uint8_t DetectAdapter() const = 0;
  virtual int Rows() const = 0;
  // The terminal may be narrower or wider than the 80 columns the layout uses.
  virtual int Columns() const = 0;

  virtual void SetColours(ColourPair pair) = 0;
  // Writes the bytes from (column, row) on in the current colours; nothing beyond column 80.
  virtual void Put(int column, int row, std::string_view text) = 0;
  virtual void Clear(const ScreenRect& area) = 0;
  virtual void MoveCursor(int column, int row) = 0;
  // Start and end scan lines; a start above the end hides the cursor.
  virtual void SetCursorShape(uint8_t start, uint8_t end) = 0;
  virtual void Tone(int hertz, int milliseconds) = 0;
  // Brings what was written onto the terminal; reading a key does so too.
  virtual void Refresh() = 0;
  // While on, Ctrl-C interrupts the program instead of arriving as a key.
  virtual void AllowBreak(bool on) = 0;

  // One key code 0 to 255; an extended key comes as 0 followed by its scan code. A change of
  // the terminal's size comes as 0 followed by kResizeScanCode (key_codes.hpp).
  virtual uint8_t ReadKey() = 0;
  virtual bool KeyWaiting() = 0;
};

}  // namespace kesta
