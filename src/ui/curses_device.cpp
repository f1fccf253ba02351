/*
 * Drives a text screen through curses. Positions come in counted from 1 and text as single bytes,
 * and both become curses cells drawn with the attribute that SetColours last left in attr_. Keys
 * go the other way as bytes: a plain key is one byte, while a function or cursor key is 0 and
 * then, from the next ReadKey, a scan code. OpenTerminalDevice makes the screen current before it
 * builds the device, which then owns the screen and closes it in its destructor.
 */
#include <curses.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string_view>

#include "base/program_end.hpp"
#include "ui/key_codes.hpp"
#include "ui/terminal_screen.hpp"

namespace kesta {
namespace {

constexpr uint8_t kKeyCtrlC = 3;

// The text screen's colour order to the terminal's.
constexpr std::array<short, 8> kTerminalColour{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

struct ScanCode {
  int terminalKey;
  uint8_t scanCode;
};
constexpr std::array<ScanCode, 19> kScanCodes{{
    {KEY_F(1), 59},  {KEY_F(2), 60}, {KEY_F(3), 61},  {KEY_F(4), 62},  {KEY_F(5), 63}, {KEY_F(6), 64},  {KEY_F(7), 65},
    {KEY_F(8), 66},  {KEY_F(9), 67}, {KEY_F(10), 68}, {KEY_HOME, 71},  {KEY_UP, 72},   {KEY_PPAGE, 73}, {KEY_LEFT, 75},
    {KEY_RIGHT, 77}, {KEY_END, 79},  {KEY_DOWN, 80},  {KEY_NPAGE, 81}, {KEY_BTAB, 15},
}};
// With fewer than 19 rows the rest would be filled with zeros, so a last row that still holds 15
// shows that none is missing.
static_assert(kScanCodes.back().scanCode == 15);

// Control-modified keys have no fixed code in the terminal library; they are known by name.
struct NamedScanCode {
  std::string_view name;
  uint8_t scanCode;
};
constexpr std::array<NamedScanCode, 4> kNamedScanCodes{{
    {"kLFT5", 115},
    {"kRIT5", 116},
    {"kEND5", 117},
    {"kHOM5", 119},
}};
static_assert(kNamedScanCodes.back().scanCode == 119);

// Single-line and double-line frame bytes share one curses glyph: 0xDA and 0xC9 both give the
// upper left corner. The ACS_ values are filled in when curses starts, so this must not run before
// newterm.
chtype CellOf(unsigned char c) {
  switch (c) {
    case 0xDA:
    case 0xC9: return ACS_ULCORNER;
    case 0xBF:
    case 0xBB: return ACS_URCORNER;
    case 0xC0:
    case 0xC8: return ACS_LLCORNER;
    case 0xD9:
    case 0xBC: return ACS_LRCORNER;
    case 0xC4:
    case 0xCD: return ACS_HLINE;
    case 0xB3:
    case 0xBA: return ACS_VLINE;
    case 0xB0:
    case 0xB1:
    case 0xB2: return ACS_CKBOARD;
    case 0x18: return ACS_UARROW;
    case 0x19: return ACS_DARROW;
    default: return c >= 32 && c < 127 ? c : '?';
  }
}

class CursesDevice : public TextDevice {
 public:
  explicit CursesDevice(SCREEN* screen) : screen_(screen) {
    // Raw mode delivers Ctrl-C as byte 3 instead of a signal, and ReadKey depends on that.
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    // Esc is a key of its own in the form; wait only briefly for an escape sequence after it.
    set_escdelay(25);
    colours_ = has_colors() && start_color() == OK;
  }
  CursesDevice(const CursesDevice&) = delete;
  CursesDevice& operator=(const CursesDevice&) = delete;
  ~CursesDevice() override {
    endwin();
    delscreen(screen_);
  }

  uint16_t StartMode() const override {
    const uint16_t mode = colours_ ? 3 : 7;
    return LINES > 25 ? mode | kSmallFontFlag : mode;
  }
  uint8_t DetectAdapter() const override { return colours_ ? kVideoTypeVga : kVideoTypeMonochrome; }
  int Rows() const override { return LINES; }
  int Columns() const override { return COLS; }

  void SetColours(ColourPair pair) override {
    // Foregrounds from 8 up are the bright ones: the low three bits choose the colour and bold
    // adds the brightness, so 14 becomes bold yellow.
    attr_ = pair.foreground >= 8 ? A_BOLD : A_NORMAL;
    if (!colours_) {
      // Without colours a light background reads as reverse video.
      if (pair.background == 7) attr_ = A_REVERSE;
      return;
    }
    // Curses reserves pair 0, so numbering starts at 1; foreground 7 on background 1 gives 1 + 7 +
    // 8 = 16. A terminal with too few pairs keeps only the bold or normal attribute.
    const short index = static_cast<short>(1 + (pair.foreground & 7) + 8 * (pair.background & 7));
    if (index >= COLOR_PAIRS) return;
    init_pair(index, kTerminalColour[pair.foreground & 7], kTerminalColour[pair.background & 7]);
    attr_ |= COLOR_PAIR(index);
  }

  void Put(int column, int row, std::string_view text) override {
    for (std::size_t i = 0; i < text.size() && column + static_cast<int>(i) <= kScreenColumns; ++i) {
      mvaddch(row - 1, column - 1 + static_cast<int>(i), CellOf(static_cast<unsigned char>(text[i])) | attr_);
    }
  }

  void Clear(const ScreenRect& area) override {
    for (int row = area.top; row <= area.bottom; ++row) {
      for (int column = area.left; column <= area.right; ++column) mvaddch(row - 1, column - 1, ' ' | attr_);
    }
  }

  void MoveCursor(int column, int row) override { move(row - 1, column - 1); }
  void SetCursorShape(uint8_t start, uint8_t end) override { curs_set(start <= end ? 1 : 0); }
  void Tone(int, int) override { beep(); }
  void Refresh() override { refresh(); }
  void AllowBreak(bool on) override {
    if (on) {
      // noraw also turns line buffering back on, so cbreak must follow to keep keys coming one at
      // a time while Ctrl-C raises a signal.
      noraw();
      cbreak();
    } else {
      raw();
    }
  }

  // The up arrow, for example, gives 0 on this call and 72 on the next.
  uint8_t ReadKey() override {
    if (pendingScanCode_ != 0) {
      const uint8_t code = pendingScanCode_;
      pendingScanCode_ = 0;
      return code;
    }
    refresh();
    for (;;) {
      const int key = getch();
      // Input gone: answer as Esc does, so no dialogue waits for ever.
      if (key == ERR) return kKeyEsc;
      if (key == kKeyCtrlC) throw ProgramEnd(kExitBreak, "");
      if (key == KEY_BACKSPACE || key == 127) return kKeyBackspace;
      if (key == KEY_ENTER || key == '\n' || key == '\r') return kKeyEnter;
      if (key == KEY_RESIZE) {
        pendingScanCode_ = kResizeScanCode;
        return 0;
      }
      // Must stay below the tests above, or Ctrl-C, 127 and Enter would leave here as plain bytes.
      if (key >= 0 && key <= 255) return static_cast<uint8_t>(key);
      if (const uint8_t scan = ScanCodeOf(key); scan != 0) {
        pendingScanCode_ = scan;
        return 0;
      }
    }
  }
  bool KeyWaiting() override { return pendingScanCode_ != 0; }

 private:
  // Gives 0 for an unmapped key, which makes ReadKey go on waiting.
  static uint8_t ScanCodeOf(int key) {
    if (key == KEY_IC) return 82;
    if (key == KEY_DC) return 83;
    for (const ScanCode& row : kScanCodes) {
      if (row.terminalKey == key) return row.scanCode;
    }
    const char* name = keyname(key);
    if (name == nullptr) return 0;
    for (const NamedScanCode& row : kNamedScanCodes) {
      if (row.name == name) return row.scanCode;
    }
    return 0;
  }

  SCREEN* screen_;
  bool colours_ = false;
  chtype attr_ = A_NORMAL;
  uint8_t pendingScanCode_ = 0;
};

}  // namespace

void RestoreTerminal() {
  if (!isendwin()) endwin();
}

// Null when input or output is redirected or the terminal cannot be set up; newterm reports that
// failure, where initscr would end the program.
std::unique_ptr<TextDevice> OpenTerminalDevice() {
  if (::isatty(STDIN_FILENO) != 1 || ::isatty(STDOUT_FILENO) != 1) return nullptr;
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return nullptr;
  set_term(screen);
  return std::make_unique<CursesDevice>(screen);
}

}  // namespace kesta
