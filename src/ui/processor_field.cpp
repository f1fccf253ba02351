/*
 * Runs one choice field of the form as a loop of draw, read a key, change state. Whether typed_ is
 * empty decides what a key means: without text, keys step the stored choice or leave the field;
 * with text, they narrow the list, move the highlight or take a row. Matches are held as indexes
 * into the choice list and rebuilt by ProcessorMatches at each change of the text. The choice goes
 * into FormValues, and the returned key tells the caller how the field was left.
 */
#include "ui/processor_field.hpp"

#include <string>

#include "base/text_helpers.hpp"
#include "ui/form.hpp"
#include "ui/form_fields.hpp"
#include "ui/terminal_screen.hpp"

namespace kesta {
namespace {

constexpr uint8_t kKeyNothing = ' ';

// The box of matching rows, right of the field, in screen coordinates.
constexpr int kBoxLeft = 43;
constexpr int kBoxTop = 6;
constexpr int kBoxWidth = 38;
constexpr int kBoxHeight = 11;
constexpr int kCellWidth = 8;
// Two cells on either side go to the frame and a margin: (38 - 4) / 8 gives 4 columns, and with 9
// rows a page holds 36 names.
constexpr int kBoxColumns = (kBoxWidth - 4) / kCellWidth;
constexpr int kBoxRows = kBoxHeight - 2;
constexpr int kBoxPage = kBoxColumns * kBoxRows;
static_assert(kBoxLeft + kBoxWidth - 1 == kScreenColumns && kBoxPage == 36);

class ProcessorEditor {
 public:
  ProcessorEditor(TerminalScreen& screen, FormValues& values) : screen_(screen), values_(values) {}

  uint8_t Run() {
    // ReadKeyExt may redraw the whole screen after a resize, and this layer brings the field and
    // its box back. It ends on every return path.
    const TerminalScreen::Layer layer(screen_, [this] { Draw(); });
    for (;;) {
      Draw();
      const uint8_t key = screen_.ReadKeyExt();
      if (typed_.empty()) {
        if (key == kKeyEnter) {
          values_.NextChoice(kProcessorField);
          // The loop ends here, so the new choice has to be drawn before returning.
          Draw();
          return key;
        }
        if (key == kKeyLeft || key == kKeyRight) {
          Step(key == kKeyRight ? 1 : -1);
          continue;
        }
        if (key > ' ' && key <= '~') {
          Narrow(std::string(1, ToUpper(static_cast<char>(key))));
          continue;
        }
        if (IsLeavingKey(key) || key == kKeyEsc) return key;
        continue;
      }
      // Deleting the only character counts as Esc: the stored choice stays as it was.
      if (key == kKeyEsc || (key == kKeyBackspace && typed_.size() == 1)) {
        // The form is drawn afresh without the box and the field is entered again.
        return kKeyNothing;
      } else if (key == kKeyBackspace) {
        Narrow(typed_.substr(0, typed_.size() - 1));
      } else if (key > ' ' && key <= '~') {
        Narrow(typed_ + ToUpper(static_cast<char>(key)));
      } else if (key == kKeyLeft || key == kKeyUp) {
        if (highlighted_ > 0) --highlighted_;
      } else if (key == kKeyRight || key == kKeyDown) {
        // Adding to the index rather than subtracting from the size keeps an empty list from
        // wrapping around.
        if (highlighted_ + 1 < matches_.size()) ++highlighted_;
      } else if (key == kKeyEnter || IsLeavingKey(key)) {
        // With no row to take, Enter beeps and stays, while the other leaving keys go out with the
        // stored choice unchanged.
        if (matches_.empty()) {
          if (key == kKeyEnter) {
            screen_.Beep();
            continue;
          }
        } else {
          values_.SetChoice(kProcessorField, matches_[highlighted_]);
        }
        // Without typed text the last Draw shows the name of the stored choice and no list.
        Narrow("");
        Draw();
        return key;
      }
    }
  }

 private:
  static bool IsLeavingKey(uint8_t key) {
    return key == kKeyTab || key == kKeyShiftTab || key == kKeyUp || key == kKeyDown || key == kKeyF1 ||
           key == kKeyF10 || key == kKeyEnter;
  }

  // The highlight goes back to the first row, as the old index could lie past the end of a shorter
  // list.
  void Narrow(std::string typed) {
    typed_ = std::move(typed);
    matches_ = ProcessorMatches(values_.Choices(kProcessorField), typed_);
    highlighted_ = 0;
  }

  // Adding count keeps the sum from going negative: with 5 rows, a step of -1 from row 0 gives (0
  // - 1 + 5) % 5 = 4. The list must not be empty, as count is the divisor.
  void Step(int by) {
    const int count = static_cast<int>(values_.Choices(kProcessorField).size());
    const int next = (values_.Choice(kProcessorField) + by + count) % count;
    values_.SetChoice(kProcessorField, static_cast<uint8_t>(next));
  }

  void Draw() {
    screen_.SetWorkWindow();
    std::string shown = typed_.empty() ? std::string(values_.ChoiceText(kProcessorField)) : typed_;
    shown.resize(RowOf(kProcessorField).width, kFormFillCharacter);
    screen_.SetColours(kFormEditColours);
    screen_.GotoXY(kFormValueColumn, FieldRow(kProcessorField));
    screen_.Write(shown);
    if (!typed_.empty()) DrawMatches();
    screen_.SetColours(kFormEditColours);
    // DrawBox leaves the window at the full screen, but the field's row is counted in the work
    // window.
    screen_.SetWorkWindow();
    screen_.GotoXY(kFormValueColumn + static_cast<int>(typed_.size()), FieldRow(kProcessorField));
  }

  void DrawMatches() {
    screen_.SetColours(screen_.Colours().form);
    screen_.DrawBox(kBoxLeft, kBoxTop, kBoxWidth, kBoxHeight, BoxStyle::Single);
    const std::string title =
        " " + std::to_string(matches_.size()) + " of " + std::to_string(values_.Choices(kProcessorField).size()) + " ";
    screen_.GotoXY(kBoxLeft + 2, kBoxTop);
    screen_.Write(title);
    // The page is the one holding the highlight: row 40 gives 40 / 36 * 36 = 36. On it, cell 5
    // falls in column 1 of row 1, at screen position (53, 8).
    const std::size_t first = highlighted_ / kBoxPage * kBoxPage;
    for (std::size_t i = first; i < matches_.size() && i < first + kBoxPage; ++i) {
      const auto cell = static_cast<int>(i - first);
      std::string name{values_.Choices(kProcessorField)[matches_[i]]};
      // Names are cut or padded to 7 characters, so a blank column parts neighbouring cells.
      name.resize(kCellWidth - 1, ' ');
      screen_.SetColours(i == highlighted_ ? kFormEditColours : screen_.Colours().form);
      screen_.GotoXY(kBoxLeft + 2 + cell % kBoxColumns * kCellWidth, kBoxTop + 1 + cell / kBoxColumns);
      screen_.Write(name);
    }
  }

  TerminalScreen& screen_;
  FormValues& values_;
  std::string typed_;
  std::vector<uint8_t> matches_;
  std::size_t highlighted_ = 0;
};

}  // namespace

// Indexes are kept in one byte, so the list may hold at most 256 choices. An empty text matches
// every row.
std::vector<uint8_t> ProcessorMatches(const std::vector<std::string_view>& choices, std::string_view typed) {
  std::vector<uint8_t> matches;
  const std::string wanted = UpperCase(typed);
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (UpperCase(choices[i]).starts_with(wanted)) matches.push_back(static_cast<uint8_t>(i));
  }
  return matches;
}

uint8_t EditProcessorField(TerminalScreen& screen, FormValues& values) { return ProcessorEditor(screen, values).Run(); }

}  // namespace kesta
