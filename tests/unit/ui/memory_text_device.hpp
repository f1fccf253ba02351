#pragma once
// A text screen held in memory for tests of the full-screen helpers: the cells written, the
// cursor, the keys still to be read and the tones sounded.
#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "ui/key_codes.hpp"
#include "ui/text_device.hpp"

namespace kesta {

class MemoryTextDevice : public TextDevice {
 public:
  struct Cell {
    char c = ' ';
    ColourPair colours;
  };

  explicit MemoryTextDevice(int rows = 25, uint16_t startMode = 3, uint8_t adapter = 9)
      : rows_(rows),
        startMode_(startMode),
        adapter_(adapter),
        cells_(static_cast<std::size_t>(rows * kScreenColumns)) {}

  uint16_t StartMode() const override { return startMode_; }
  uint8_t DetectAdapter() const override { return adapter_; }
  int Rows() const override { return rows_; }
  int Columns() const override { return columns_; }
  void Refresh() override { ++refreshes; }
  void AllowBreak(bool on) override { breakAllowed = on; }
  // The terminal's new size; the cells kept are those still inside it.
  void SetSize(int columns, int rows) {
    std::vector<Cell> cells(static_cast<std::size_t>(rows * kScreenColumns));
    for (int row = 1; row <= std::min(rows, rows_); ++row)
      for (int column = 1; column <= kScreenColumns; ++column)
        cells[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)] = CellAt(column, row);
    cells_ = std::move(cells);
    columns_ = columns;
    rows_ = rows;
  }
  void SetColours(ColourPair pair) override { colours_ = pair; }
  void Put(int column, int row, std::string_view text) override {
    for (char c : text) {
      if (column <= std::min(columns_, kScreenColumns) && row <= rows_) At(column, row) = Cell{c, colours_};
      ++column;
    }
  }
  void Clear(const ScreenRect& area) override {
    ++clears;
    for (int row = area.top; row <= area.bottom; ++row) {
      for (int column = area.left; column <= std::min(area.right, kScreenColumns); ++column)
        if (row <= rows_) At(column, row) = Cell{' ', colours_};
    }
  }
  void MoveCursor(int column, int row) override {
    cursorColumn = column;
    cursorRow = row;
  }
  void SetCursorShape(uint8_t start, uint8_t end) override {
    cursorStart = start;
    cursorEnd = end;
  }
  void Tone(int hertz, int milliseconds) override { tones.push_back({hertz, milliseconds}); }
  uint8_t ReadKey() override {
    std::vector<std::string> screen;
    for (int row = 1; row <= rows_; ++row) screen.push_back(Row(row));
    screensAtKey.push_back(std::move(screen));
    if (keys.empty()) return 27;  // a test that runs out of keys ends its dialogue
    const uint8_t key = keys.front();
    keys.pop_front();
    ++keysRead;
    if (afterZero_ && key == kResizeScanCode && !sizes.empty()) {
      SetSize(sizes.front().first, sizes.front().second);
      sizes.pop_front();
    }
    afterZero_ = key == 0;
    return key;
  }
  bool KeyWaiting() override { return !keys.empty(); }

  // The text of a screen row, 80 characters.
  std::string Row(int row) const {
    std::string text;
    for (int column = 1; column <= kScreenColumns; ++column) text += CellAt(column, row).c;
    return text;
  }
  const Cell& CellAt(int column, int row) const {
    return cells_[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)];
  }
  ColourPair Colours() const { return colours_; }

  std::deque<uint8_t> keys;
  // The terminal takes the next of these sizes when the resize key is read.
  std::deque<std::pair<int, int>> sizes;
  void PressResize(int columns, int rows) {
    keys.push_back(0);
    keys.push_back(kResizeScanCode);
    sizes.emplace_back(columns, rows);
  }
  // The rows of the screen each time a key was read, the first row at index 0.
  std::vector<std::vector<std::string>> screensAtKey;
  int keysRead = 0;
  int refreshes = 0;
  bool breakAllowed = false;
  int clears = 0;
  int cursorColumn = 1;
  int cursorRow = 1;
  int cursorStart = -1;
  int cursorEnd = -1;
  struct ToneRecord {
    int hertz;
    int milliseconds;
  };
  std::vector<ToneRecord> tones;

 private:
  Cell& At(int column, int row) { return cells_[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)]; }

  int rows_;
  int columns_ = kScreenColumns;
  bool afterZero_ = false;
  uint16_t startMode_;
  uint8_t adapter_;
  std::vector<Cell> cells_;
  ColourPair colours_;
};

}  // namespace kesta
