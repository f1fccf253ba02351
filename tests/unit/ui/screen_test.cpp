/*
 * Checks the text screen and its line editor against a device held in memory. A ScreenFixture
 * gives the device to a TerminalScreen and keeps a pointer to it; a test queues key codes in the
 * device, calls the screen, and reads back cells, cursor and tones. Messages that are wiped after
 * a key can only be seen in the screens recorded as each key was read. The fixture detects the
 * video type, but ScreenSetUp is left to the tests that need the banner and the work window below
 * it. An empty key queue answers with code 27, so no wait blocks a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/program_end.hpp"
#include "memory_text_device.hpp"
#include "ui/terminal_screen.hpp"

namespace kesta {
namespace {

// The horizontal line character of the PC character set.
const std::string kHorizontal(1, '\xC4');

struct ScreenFixture {
  // The defaults describe a colour VGA screen: start mode 3 with the small font flag is the
  // combination that keeps the VGA type, as the first video case shows.
  explicit ScreenFixture(int rows = 25, uint16_t startMode = 3 | kSmallFontFlag, uint8_t adapter = kVideoTypeVga) {
    auto owned = std::make_unique<MemoryTextDevice>(rows, startMode, adapter);
    // The pointer is taken before ownership moves to the screen and stays valid as long as the
    // screen lives.
    device = owned.get();
    screen = std::make_unique<TerminalScreen>(std::move(owned));
    screen->DetectVideo();
  }
  MemoryTextDevice* device;
  std::unique_ptr<TerminalScreen> screen;
};

// The first two members configure the device, the next two are the arguments of ScreenSetUp, and
// the last two are the expected result.
struct VideoCase {
  uint16_t startMode;
  uint8_t adapter;
  bool given;
  uint8_t givenType;
  uint8_t videoType;
  bool colour;
};

// The start mode can overrule the adapter: mode 3 without the small font flag turns a VGA into a
// CGA type, and mode 7 gives monochrome. An adapter of 0 or beyond the known ones also falls back
// to monochrome. A type given by the caller wins over all of this.
TEST(ScreenSetUp, VideoTypeAndColourSchemeFromStartModeAndAdapter) {
  const VideoCase cases[] = {
      {3 | kSmallFontFlag, kVideoTypeVga, false, 0, kVideoTypeVga, true},
      {3, kVideoTypeVga, false, 0, kVideoTypeCga, true},  // 25-row colour mode
      {7 | kSmallFontFlag, kVideoTypeVga, false, 0, kVideoTypeMonochrome, false},
      {3, kVideoTypeEgaMono, false, 0, kVideoTypeEgaMono, false},
      {3, kVideoTypeHerculesMono, false, 0, kVideoTypeHerculesMono, false},
      {3, 0, false, 0, kVideoTypeMonochrome, false},    // nothing detected
      {3, 200, false, 0, kVideoTypeMonochrome, false},  // beyond the known adapters
      {3 | kSmallFontFlag, kVideoTypeVga, true, kVideoTypeMonochrome, kVideoTypeMonochrome, false},
      {7, kVideoTypeMonochrome, true, kVideoTypeEga, kVideoTypeEga, true},
  };
  for (const VideoCase& c : cases) {
    ScreenFixture f(25, c.startMode, c.adapter);
    f.screen->ScreenSetUp(c.given, c.givenType, false);
    EXPECT_EQ(f.screen->VideoType(), c.videoType) << c.startMode << " " << int{c.adapter};
    EXPECT_EQ(f.screen->Colours(), c.colour ? kColourScheme : kMonochromeScheme) << int{c.videoType};
  }
}

TEST(ScreenSetUp, RowsMessageLineBannerAndWorkWindow) {
  ScreenFixture f(43);
  f.screen->ScreenSetUp(false, 0, false);
  EXPECT_EQ(f.screen->Rows(), 43);
  // Three rows below the message line are kept for the status area: 43 - 3 = 40. With the last
  // argument true, as further down, the message line is the last row itself.
  EXPECT_EQ(f.screen->MessageLine(), 40);
  const std::string banner = f.device->Row(1);
  EXPECT_TRUE(banner.starts_with("KESTA 1.0 ")) << banner;
  EXPECT_TRUE(banner.ends_with("microcontrollers")) << banner;
  EXPECT_EQ(f.device->CellAt(1, 1).colours, kColourScheme.banner);
  EXPECT_EQ(f.device->CellAt(1, 2).colours, kColourScheme.form);
  EXPECT_EQ(f.screen->Current(), kColourScheme.form);
  // The window starts at row 2, so later window coordinates are one less than the screen row and
  // the banner is out of reach.
  EXPECT_EQ(f.screen->Window(), (ScreenRect{1, 2, 80, 43}));

  ScreenFixture named;
  named.screen->ScreenSetUp(false, 0, true);
  EXPECT_EQ(named.screen->MessageLine(), 25);
}

TEST(ScreenMessageLine, TextPaddedToColumn66ThenPressAnyKeyThenCleared) {
  ScreenFixture f;
  f.screen->ScreenSetUp(false, 0, false);
  f.device->keys = {'x'};
  f.screen->ReportOnMessageLine(std::string(20, 'a'));
  ASSERT_EQ(f.device->screensAtKey.size(), 1u);
  // Row 22 is the message line of a 25-row screen, index 21 in the recording. 20 letters and 45
  // blanks fill 65 columns, so the prompt starts in column 66.
  const std::string shown = f.device->screensAtKey[0][21];
  EXPECT_EQ(shown, std::string(20, 'a') + std::string(45, ' ') + "Press any key" + std::string(2, ' '));
  // After the key the row is blank again in the form colours and the work window is back, so a
  // report leaves no trace.
  EXPECT_EQ(f.device->Row(22), std::string(80, ' '));
  EXPECT_EQ(f.device->CellAt(1, 22).colours, kColourScheme.form);
  EXPECT_EQ(f.screen->Window(), (ScreenRect{1, 2, 80, 25}));
}

// 70 characters already pass column 66, so there is no padding and the prompt is cut at column 80
// after ten characters.
TEST(ScreenMessageLine, LongTextIsFollowedDirectlyByPressAnyKey) {
  ScreenFixture f;
  f.screen->ScreenSetUp(false, 0, false);
  f.screen->ReportOnMessageLine(std::string(70, 'b'));
  EXPECT_EQ(f.device->screensAtKey.at(0)[21], std::string(70, 'b') + "Press any ");
}

TEST(ScreenMessageLine, ReportInPlaceWritesAtTheCursorAndWaits) {
  ScreenFixture f;
  f.screen->ScreenSetUp(false, 0, false);
  f.screen->GotoXY(11, 5);  // work window: screen row 6
  f.screen->ReportInPlace("Stop");
  EXPECT_EQ(f.device->keysRead, 0);  // no key queued: the device answered Esc
  ASSERT_EQ(f.device->screensAtKey.size(), 1u);
  // From column 11 on, 4 letters and 51 blanks again lead to column 66, the same place as on the
  // message line.
  EXPECT_EQ(f.device->screensAtKey[0][5].substr(10), "Stop" + std::string(51, ' ') + "Press any key" + "  ");
  // Unlike a report on the message line, this text is still there in the message colours after the
  // wait.
  EXPECT_EQ(f.device->CellAt(11, 6).colours, kColourScheme.message);
}

TEST(ScreenMessageLine, PromptReturnsTheKeyInInverseColours) {
  ScreenFixture f;
  f.screen->ScreenSetUp(false, 0, false);
  // F1 arrives as 0 and 59 and is returned as one code, 59 + 128 = 187.
  f.device->keys = {0, 59};
  EXPECT_EQ(f.screen->PromptOnMessageLine("Press any key to continue."), kKeyF1);
  EXPECT_TRUE(f.device->screensAtKey.at(0)[21].starts_with("Press any key to continue.   "));
  EXPECT_EQ(f.device->Row(22), std::string(80, ' '));
}

TEST(ScreenHalt, HaltWithPromptShowsTheMessageThenTheClosingPrompt) {
  ScreenFixture f;
  f.screen->ScreenSetUp(false, 0, false);
  // One key for the message and one for the closing prompt.
  f.device->keys = {'a', 'b'};
  try {
    f.screen->HaltWithPrompt(kExitOpen, "Couldn't open error file \"X.ERR\".");
    // Reached only if the halt returns, which would otherwise pass unnoticed.
    FAIL() << "no end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ExitCode(), kExitOpen);
    // The text was already shown on the screen, so the exception carries none that could be
    // printed a second time.
    EXPECT_EQ(end.Message(), "");
  }
  ASSERT_EQ(f.device->screensAtKey.size(), 2u);
  EXPECT_TRUE(f.device->screensAtKey[0][21].starts_with("Couldn't open error file \"X.ERR\".  "));
  EXPECT_TRUE(f.device->screensAtKey[1][21].starts_with("Press any key to continue.  "));
  // Before the exception leaves, the window is opened to the full screen and the form colours are
  // restored.
  EXPECT_EQ(f.screen->Window(), (ScreenRect{1, 1, 80, 25}));
  EXPECT_EQ(f.screen->Current(), kColourScheme.form);
}

TEST(ScreenHalt, HaltWithTextReportsInPlace) {
  ScreenFixture f;
  f.screen->ScreenSetUp(false, 0, false);
  f.screen->GotoXY(1, 3);
  EXPECT_THROW(f.screen->HaltWithText(kExitErrors, "No file specified"), ProgramEnd);
  // Window row 3 is screen row 4, index 3 in the recording.
  EXPECT_TRUE(f.device->screensAtKey.at(0)[3].starts_with("No file specified    "));
}

TEST(ScreenStatus, RuleAndTwoLinesCutTo78) {
  ScreenFixture f;
  f.screen->ScreenSetUp(false, 0, false);
  // Both texts start in column 2 and may use 78 cells, so 90 characters lose their last 12 and
  // columns 1 and 80 stay blank.
  f.screen->ShowStatus("F1 Help", std::string(90, 'z'));
  std::string rule = " ";
  for (int i = 0; i < 78; ++i) rule += kHorizontal;
  EXPECT_EQ(f.device->Row(23), rule + " ");
  EXPECT_EQ(f.device->Row(24), " F1 Help" + std::string(72, ' '));
  EXPECT_EQ(f.device->Row(25), " " + std::string(78, 'z') + " ");
  EXPECT_EQ(f.device->CellAt(2, 24).colours, kColourScheme.status);
  EXPECT_EQ(f.screen->Window(), (ScreenRect{1, 2, 80, 25}));
}

TEST(ScreenBox, TooSmallClearsTheAreaAndSaysSo) {
  // A width or a height of 1 is too small for a frame. The area is blanked all the same: one of
  // the five marks goes at width 1, and all five at width 6.
  for (const auto& [w, h] : {std::pair{1, 5}, std::pair{6, 1}}) {
    ScreenFixture f;
    f.device->Put(10, 10, "#####");
    f.screen->DrawBox(10, 10, w, h, BoxStyle::Single);
    const int cleared = std::min(w, 5);
    EXPECT_EQ(f.device->Row(10).substr(9, 5), std::string(cleared, ' ') + std::string(5 - cleared, '#'));
    EXPECT_TRUE(f.device->Row(1).starts_with("Can't draw a box that small")) << w;
    EXPECT_EQ(f.screen->CursorRow(), 2);
  }
}

TEST(ScreenBox, FramesInBothStylesUpToTheLastCell) {
  ScreenFixture f;
  // Columns 71 to 80 and rows 22 to 25 include the last cell of the screen. Writing it must
  // neither scroll the text nor leave the cursor beyond column 80.
  f.screen->DrawBox(71, 22, 10, 4, BoxStyle::Double);
  EXPECT_EQ(f.device->Row(22).substr(70), "\xC9" + std::string(8, '\xCD') + "\xBB");
  EXPECT_EQ(f.device->Row(23).substr(70), "\xBA" + std::string(8, ' ') + "\xBA");
  // Octal 310 is the same byte as hexadecimal C8, the lower left corner of the double frame.
  EXPECT_EQ(f.device->Row(25).substr(70), "\310" + std::string(8, '\xCD') + "\xBC");
  EXPECT_EQ(f.screen->Window(), (ScreenRect{1, 1, 80, 25}));
  EXPECT_LE(f.device->cursorColumn, 80);

  f.screen->DrawBox(1, 2, 3, 3, BoxStyle::Single);
  EXPECT_EQ(f.device->Row(2).substr(0, 3), "\xDA\xC4\xBF");
  EXPECT_EQ(f.device->Row(3).substr(0, 3), "\xB3 \xB3");
  EXPECT_EQ(f.device->Row(4).substr(0, 3), "\xC0\xC4\xD9");
}

// The folded code is the scan code plus 128, so 59 becomes 187 and 119 becomes 247. Ordinary
// characters pass unchanged.
TEST(ScreenKeys, ExtendedKeysFoldIntoOneByte) {
  const std::pair<uint8_t, uint8_t> cases[] = {
      {59, kKeyF1},       {68, kKeyF10},       {71, kKeyHome},     {72, kKeyUp},        {73, kKeyPageUp},
      {75, kKeyLeft},     {77, kKeyRight},     {79, kKeyEnd},      {80, kKeyDown},      {81, kKeyPageDown},
      {82, kKeyIns},      {83, kKeyDel},       {15, kKeyShiftTab}, {115, kKeyCtrlLeft}, {116, kKeyCtrlRight},
      {117, kKeyCtrlEnd}, {119, kKeyCtrlHome},
  };
  EXPECT_EQ(kKeyF1, 187);
  EXPECT_EQ(kKeyCtrlHome, 247);
  for (const auto& [scan, folded] : cases) {
    ScreenFixture f;
    f.device->keys = {0, scan};
    EXPECT_EQ(f.screen->ReadKeyExt(), folded) << int{scan};
  }
  ScreenFixture f;
  f.device->keys = {'a'};
  EXPECT_EQ(f.screen->ReadKeyExt(), 'a');
  f.device->keys = {0};
  EXPECT_EQ(f.screen->ReadKeyExt(), 0);  // nothing waiting after the 0
}

TEST(ScreenCursor, ShapesPerVideoType) {
  struct Case {
    uint8_t adapter;
    int offStart, onStart, onEnd;
  };
  for (const Case c : {Case{kVideoTypeVga, 8, 6, 7}, Case{kVideoTypeEga, 14, 6, 7},
                       Case{kVideoTypeMonochrome, 14, 10, 11}, Case{kVideoTypeHerculesMono, 14, 10, 11}}) {
    ScreenFixture f(25, 3 | kSmallFontFlag, c.adapter);
    f.screen->CursorOff();
    EXPECT_EQ(f.device->cursorStart, c.offStart) << int{c.adapter};
    EXPECT_EQ(f.device->cursorEnd, 0);
    f.screen->CursorOn();
    EXPECT_EQ(f.device->cursorStart, c.onStart);
    EXPECT_EQ(f.device->cursorEnd, c.onEnd);
  }
  ScreenFixture f;
  f.screen->Beep();
  ASSERT_EQ(f.device->tones.size(), 1u);
  EXPECT_EQ(f.device->tones[0].hertz, 1760);
  EXPECT_EQ(f.device->tones[0].milliseconds, 50);
}

TEST(ScreenWorkArea, ClearsRowsTwoToTheMessageLine) {
  ScreenFixture f;
  f.screen->ScreenSetUp(false, 0, false);
  // Despite its text this row is cleared too: the work area includes the message line, row 22, and
  // ends there.
  f.device->Put(1, 22, "keep?");
  f.device->Put(1, 23, "keep");
  f.device->Put(1, 5, "gone");
  f.screen->ClearWorkArea();
  EXPECT_EQ(f.device->Row(5), std::string(80, ' '));
  EXPECT_EQ(f.device->Row(22), std::string(80, ' '));
  EXPECT_TRUE(f.device->Row(23).starts_with("keep"));
  EXPECT_TRUE(f.device->Row(1).starts_with("KESTA"));
}

// Line editor: the field sits at screen column 11, row 5.
struct EditCase {
  const char* name;
  std::string text;
  // The cursor counts from 1, so 1 is before the first character and length + 1 is after the last.
  // The width is what the screen shows; the text may be longer than that and scrolls.
  uint8_t width, maxLength, cursor;
  std::vector<uint8_t> keys;
  // When set, a character typed as the first key replaces the old text.
  bool firstKeyClears;
  std::string expectedText;
  uint8_t expectedCursor, expectedKey;
  int beeps;
};

struct EditResult {
  std::string text;
  LineEditorRecord record;
  std::string field;  // the screen cells of the field and one beyond
  int beeps;
};

// Runs one session of the line editor on a fresh screen and returns the edited text, the final
// record and the cells of the field. ScreenSetUp is not called, so window and screen coordinates
// are the same.
EditResult Edit(const std::string& text, uint8_t width, uint8_t maxLength, uint8_t cursor,
                const std::vector<uint8_t>& keys, bool firstKeyClears = false) {
  ScreenFixture f;
  // The keys are queued in folded form, one byte each, without the leading 0 that a keyboard sends
  // for special keys.
  f.device->keys.assign(keys.begin(), keys.end());
  EditResult result{text, {}, {}, 0};
  result.record.width = width;
  result.record.maxLength = maxLength;
  result.record.cursor = cursor;
  result.record.firstKeyClears = firstKeyClears;
  // These end the editing in addition to Enter and Esc, and the record then tells which key it
  // was.
  result.record.exitKeys.set(kKeyDown).set(kKeyUp).set(kKeyF10);
  f.screen->GotoXY(11, 5);
  EditLine(*f.screen, result.text, result.record);
  // The extra cell shows whether the editor writes past the end of its field.
  result.field = f.device->Row(5).substr(10, width + 1);
  result.beeps = static_cast<int>(f.device->tones.size());
  return result;
}

TEST(ScreenLineEditor, KeysActOnTextAndCursor) {
  const uint8_t ins = kKeyIns, enter = kKeyEnter, bs = kKeyBackspace;
  // In insert mode a full text refuses the key with a beep. Overwriting beyond the end fills the
  // gap: 'x' at position 5 of "ab" gives "ab  x". Word moves stop at the start of a word, so from
  // 1 in "ab, cd ef" the cursor goes to 5 and an X typed there leaves it at 6.
  const EditCase cases[] = {
      {"typing inserts", "", 10, 10, 1, {'a', 'b', enter}, false, "ab", 3, enter, 0},
      {"insert in the middle", "ac", 10, 10, 2, {'b', enter}, false, "abc", 3, enter, 0},
      {"full field beeps", "abc", 10, 3, 2, {'x', enter}, false, "abc", 2, enter, 1},
      {"overwrite replaces", "abc", 10, 3, 1, {ins, 'x', 'y', 'z', 'w', kKeyUp}, false, "xyzw", 5, kKeyUp, 0},
      {"overwrite pads to the cursor", "ab", 10, 10, 5, {ins, 'x', kKeyF10}, false, "ab  x", 6, kKeyF10, 0},
      {"overwrite Enter goes down", "abc", 10, 10, 3, {ins, enter}, false, "abc", 1, kKeyDown, 0},
      {"backspace", "abc", 10, 10, 4, {bs, enter}, false, "ab", 3, enter, 0},
      {"backspace at start", "abc", 10, 10, 1, {bs, enter}, false, "abc", 1, enter, 0},
      {"delete", "abcdef", 10, 10, 3, {kKeyDel, enter}, false, "abdef", 3, enter, 0},
      {"delete to end", "abcdef", 10, 10, 3, {kKeyCtrlEnd, enter}, false, "ab", 3, enter, 0},
      {"home and end", "abc", 10, 10, 2, {kKeyEnd, 'd', kKeyHome, 'z', enter}, false, "zabcd", 2, enter, 0},
      {"right stops after the text",
       "ab",
       10,
       10,
       2,
       {kKeyRight, kKeyRight, kKeyRight, 'c', enter},
       false,
       "abc",
       4,
       enter,
       0},
      {"first key clears", "old", 10, 10, 4, {'n', enter}, true, "n", 2, enter, 0},
      {"first key clears only once", "old", 10, 10, 4, {kKeyLeft, 'n', enter}, true, "olnd", 4, enter, 0},
      {"word right", "ab, cd ef", 20, 20, 1, {kKeyCtrlRight, 'X', enter}, false, "ab, Xcd ef", 6, enter, 0},
      {"word right with Ctrl-F", "ab cd", 20, 20, 1, {kKeyCtrlF, kKeyCtrlF, 'X', enter}, false, "ab cdX", 7, enter, 0},
      {"word left", "ab cd ef", 20, 20, 9, {kKeyCtrlLeft, 'X', enter}, false, "ab cd Xef", 8, enter, 0},
      {"word left twice with Ctrl-A",
       "ab cd ef",
       20,
       20,
       8,
       {kKeyCtrlA, kKeyCtrlA, 'X', enter},
       false,
       "ab Xcd ef",
       5,
       enter,
       0},
      {"word left to the start", "ab cd", 20, 20, 3, {kKeyCtrlLeft, 'X', enter}, false, "Xab cd", 2, enter, 0},
      {"Esc ends at once", "abc", 10, 10, 1, {'x', kKeyEsc, 'y'}, false, "xabc", 2, kKeyEsc, 0},
      {"other keys do nothing", "abc", 10, 10, 1, {kKeyPageUp, 200 - 1, enter}, false, "abc", 1, enter, 0},
  };
  for (const EditCase& c : cases) {
    const EditResult r = Edit(c.text, c.width, c.maxLength, c.cursor, c.keys, c.firstKeyClears);
    EXPECT_EQ(r.text, c.expectedText) << c.name;
    EXPECT_EQ(r.record.cursor, c.expectedCursor) << c.name;
    EXPECT_EQ(r.record.key, c.expectedKey) << c.name;
    EXPECT_EQ(r.beeps, c.beeps) << c.name;
    // The flag is used up by the first key of whatever kind. A cursor key therefore saves the old
    // text: Left and then 'n' turn "old" into "olnd".
    EXPECT_FALSE(r.record.firstKeyClears) << c.name;
  }
}

TEST(ScreenLineEditor, ShowsTheFieldFilledToItsWidth) {
  const EditResult r = Edit("abc", 6, 10, 1, {kKeyDel, kKeyEnter});
  // Two characters and four blanks fill the width of 6; the last blank is the cell beyond.
  EXPECT_EQ(r.field, "bc     ");
}

TEST(ScreenLineEditor, WideFieldScrollsByNineteen) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += static_cast<char>('A' + i % 26);
  // End on a text of 60: offset 60 - 39 + 1 = 22, rounded up to 1 + 2 * 19 = 39.
  const EditResult end = Edit(text, 39, 60, 1, {kKeyEnd, kKeyEnter});
  // Characters 39 to 60 are 22 in number; blanks fill the remaining 17 cells and the one beyond.
  EXPECT_EQ(end.field, text.substr(38) + std::string(39 - 22 + 1, ' '));
  // Typing past the right edge moves the view on by 19.
  std::vector<uint8_t> keys(40, 'x');
  keys.push_back(kKeyEnter);
  const EditResult typed = Edit("", 39, 60, 1, keys);
  // The view now starts at character 20, so 21 of the 40 are visible.
  EXPECT_EQ(typed.field, std::string(21, 'x') + std::string(19, ' '));
}

TEST(ScreenLineEditor, NarrowerFieldScrollsBySixteen) {
  std::vector<uint8_t> keys(33, 'y');
  keys.push_back(kKeyEnter);
  const EditResult typed = Edit("", 32, 40, 1, keys);
  EXPECT_EQ(typed.text, std::string(33, 'y'));
  EXPECT_EQ(typed.record.cursor, 34);
  // With a width of 32 the step is 16 and the view starts at character 17: 17 characters, 15
  // blanks and the cell beyond.
  EXPECT_EQ(typed.field, std::string(17, 'y') + std::string(16, ' '));
  // Back to the start scrolls back by the same step.
  keys.assign({kKeyHome, kKeyEnter});
  const EditResult home = Edit(std::string(33, 'y'), 32, 40, 34, keys);
  EXPECT_EQ(home.field, std::string(32, 'y') + " ");
}

TEST(ScreenLineEditor, StartingCursorBeyondTheWidthScrollsFirst) {
  // The cursor at 34 needs an offset of at least 34 - 10 + 1 = 25, which is rounded up to the next
  // whole step.
  const EditResult r = Edit(std::string(30, 'q') + "end", 10, 40, 34, {kKeyEnter});
  // step 5: offset 1 + 5 * 5 = 26 shows characters 26 to 35.
  EXPECT_EQ(r.field, "qqqqqend   ");
}

}  // namespace
}  // namespace kesta
