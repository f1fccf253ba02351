/*
 * Checks the file picker from the bottom up: splitting names, matching patterns, listing a
 * directory, moving the highlight, and then the whole dialogue. Directory contents come from a
 * Reader that returns fixed entries, except in one test that lists a real temporary directory. The
 * dialogue tests run ChooseFile on a TerminalScreen over a MemoryTextDevice. They queue every key
 * before the call and afterwards examine the result, the keys read and the screens the device
 * saved.
 */
#include "ui/file_picker.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "memory_text_device.hpp"
#include "ui/terminal_screen.hpp"

namespace kesta {
namespace {

using Entries = std::vector<std::string>;

constexpr uint8_t kDir = kAttributeDirectory;

DirectoryReader Reader(std::vector<DirectoryEntry> entries, std::string* asked = nullptr) {
  // The function carries its own copy of the entries, but asked is a plain pointer, so the string
  // behind it must outlive the reader.
  return [entries, asked](const std::string& directory) {
    if (asked != nullptr) *asked = directory;
    return entries;
  };
}

Entries Numbered(int count) {
  Entries entries;
  for (int i = 1; i <= count; ++i) entries.push_back("F" + std::to_string(1000 + i) + ".ASM");
  return entries;
}

TEST(FilePickerSplit, DirectoryBaseAndExtension) {
  struct Case {
    std::string_view path, directory, base, extension;
  };
  // The extension starts at the last dot, so "a.b.c" gives "a.b" and ".c". A dot that opens the
  // name starts no extension, which keeps ".." and ".profile" whole as the base.
  const Case cases[] = {
      {"sub/prog.asm", "sub/", "prog", ".asm"},
      {"prog", "", "prog", ""},
      {"a.b.c", "", "a.b", ".c"},
      {"../", "../", "", ""},
      {"..", "", "..", ""},
      {"dir/.profile", "dir/", ".profile", ""},
      {"/x/*.ASM", "/x/", "*", ".ASM"},
  };
  for (const Case& c : cases) {
    const FileNameParts parts = SplitFileName(c.path);
    EXPECT_EQ(parts.directory, c.directory) << c.path;
    EXPECT_EQ(parts.base, c.base) << c.path;
    EXPECT_EQ(parts.extension, c.extension) << c.path;
  }
}

TEST(FilePickerPattern, WildcardsAndLetterCase) {
  struct Case {
    std::string_view name, pattern;
    bool matches;
  };
  // In "abcabd" the star has to give up its first try: "ab" fits at the start, but 'c' is not 'd',
  // so the match must resume further on. "*.*" requires a real dot, so "prog" fails.
  const Case cases[] = {
      {"prog.asm", "*.ASM", true},
      {"PROG.ASM", "*.asm", true},
      {"prog.asmx", "*.ASM", false},
      {"a.b.asm", "*.ASM", true},
      {"p1.asm", "p?.asm", true},
      {"p12.asm", "p?.asm", false},
      {"prog.asm", "prog.asm", true},
      {"prog", "*.*", false},
      {"x.y", "*.*", true},
      {"abcabd", "*abd", true},
      {"", "*", true},
      {"a", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST(FilePickerList, FilesThenDirectoriesThenUnderscoreNames) {
  std::string asked;
  const Entries entries = ListFiles("*.ASM", Reader({{"B.ASM", 0},
                                                     {"SUB", kDir},
                                                     {"A.ASM", kAttributeReadOnly | kAttributeHidden},
                                                     {"_LAST.ASM", 0},
                                                     {"NOTES.TXT", 0},
                                                     {".", kDir},
                                                     {"..", kDir}},
                                                    &asked));
  // SUB is listed without matching the pattern, and the hidden, read-only file is kept. The order
  // is that of upper-cased names, in which '_' (0x5F) follows 'Z' (0x5A).
  EXPECT_EQ(entries, (Entries{"A.ASM", "B.ASM", "SUB/", "_LAST.ASM"}));
  EXPECT_EQ(asked, ".");
}

TEST(FilePickerList, LowerCaseNamesKeepTheSameOrder) {
  const Entries entries =
      ListFiles("work/*.asm", Reader({{"sub", kDir}, {"b.asm", 0}, {"_x.asm", 0}, {"A.asm", 0}, {"Zed", kDir}}));
  EXPECT_EQ(entries, (Entries{"A.asm", "b.asm", "sub/", "Zed/", "_x.asm"}));
}

TEST(FilePickerList, OnlyPlainDirectoriesAreListed) {
  // A directory with a further attribute is left out, and so is the volume label although its name
  // matches.
  const Entries entries = ListFiles("*.ASM", Reader({{"OPEN", kDir},
                                                     {"LOCKED", kDir | kAttributeReadOnly},
                                                     {"SECRET", kDir | kAttributeHidden},
                                                     {"SYS", kDir | kAttributeSystem},
                                                     {"LABEL.ASM", kAttributeVolume}}));
  EXPECT_EQ(entries, (Entries{"OPEN/"}));
}

TEST(FilePickerList, AtMost300EntriesFilesFirst) {
  std::vector<DirectoryEntry> found;
  // The names run from F1000 to F1300, one more than the limit. The last file is dropped, and no
  // room is left for SUB.
  for (int i = 0; i < 301; ++i) found.push_back({"F" + std::to_string(1000 + i) + ".ASM", 0});
  found.push_back({"SUB", kDir});
  const Entries full = ListFiles("*.ASM", Reader(found));
  ASSERT_EQ(full.size(), 300u);
  EXPECT_EQ(full.back(), "F1299.ASM");  // the first 300 found, no subdirectory

  found.resize(256);
  EXPECT_EQ(ListFiles("*.ASM", Reader(found)).size(), 256u);
}

TEST(FilePickerList, ReadsRegularFilesAndDirectoriesFromDisk) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kpickXXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real directory name only after this
  // call.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  std::ofstream(dir / "one.asm") << "\tEND\n";
  std::filesystem::create_directory(dir / "sub");
  std::filesystem::create_directory(dir / ".hidden");
  // The pipe's name matches the pattern, so its absence from the list shows that the file type is
  // checked too.
  ASSERT_EQ(::mkfifo((dir / "pipe.asm").c_str(), 0600), 0);

  const Entries entries = ListFiles(dir.string() + "/*.ASM");
  EXPECT_EQ(entries, (Entries{"one.asm", "sub/"}));
  std::filesystem::remove_all(dir);
}

TEST(FilePickerLetters, SearchFromTheHighlight) {
  const Entries entries{"A.ASM", "B1.ASM", "B2.ASM", "C.ASM", "SUB/"};
  // Positions count from 1. The search starts after the highlight and wraps at the end; when no
  // entry fits, as with 'Z' below, the highlight stays.
  EXPECT_EQ(LetterSearch(entries, 1, 'B'), 2);
  EXPECT_EQ(LetterSearch(entries, 2, 'B'), 3);
  EXPECT_EQ(LetterSearch(entries, 3, 'B'), 2);  // wraps to the first B
  EXPECT_EQ(LetterSearch(entries, 4, 'A'), 1);
  EXPECT_EQ(LetterSearch(entries, 2, 'S'), 5);
  EXPECT_EQ(LetterSearch(entries, 3, 'Z'), 3);
  EXPECT_EQ(LetterSearch(Entries{"b.asm", "c.asm"}, 2, 'B'), 1);
}

struct Move {
  int count, current, top;
  uint8_t key;
  int newCurrent, newTop;
};

TEST(FilePickerMoves, KeysMoveTheHighlightAndScrollThePage) {
  // These follow from rows of four and a page of 52. Page down takes 3 to 55; with 60 entries the
  // top stops at 9, so that the last page shows 9 to 60. Down from 50 reaches 54, below the bottom
  // at 52, so the page scrolls one row to top 5. Down from 58 would be 62, past the end, and does
  // nothing.
  const Move moves[] = {
      {60, 3, 1, kKeyPageDown, 55, 9}, {60, 55, 9, kKeyPageUp, 3, 1},   {120, 3, 1, kKeyPageDown, 55, 53},
      {120, 55, 53, kKeyPageUp, 3, 1}, {60, 50, 1, kKeyDown, 54, 5},    {60, 5, 5, kKeyUp, 1, 1},
      {60, 58, 9, kKeyDown, 58, 9},    {60, 1, 1, kKeyLeft, 1, 1},      {60, 60, 9, kKeyRight, 60, 9},
      {60, 20, 1, kKeyEnd, 60, 9},     {60, 60, 9, kKeyHome, 1, 1},     {60, 30, 1, kKeyPageUp, 2, 1},
      {10, 4, 1, kKeyPageDown, 10, 1}, {60, 9, 1, kKeyPageDown, 57, 9}, {60, 2, 1, kKeyEnter, 2, 1},
  };
  const Entries entries = Numbered(120);
  for (const Move& m : moves) {
    // The bottom is always a full page from the top, even when it lies beyond the last entry, as
    // with 10 entries.
    PickerPage page{m.count, m.current, m.top, m.top + kPickerPage - 1};
    const Entries shown(entries.begin(), entries.begin() + m.count);
    MovePicker(page, m.key, shown);
    EXPECT_EQ(page.current, m.newCurrent) << m.count << " " << m.current << " key " << int{m.key};
    EXPECT_EQ(page.top, m.newTop) << m.count << " " << m.current << " key " << int{m.key};
    EXPECT_EQ(page.bottom, page.top + kPickerPage - 1);
  }
}

struct PickerFixture {
  PickerFixture() {
    auto owned = std::make_unique<MemoryTextDevice>();
    // The screen takes ownership in the next step, so this plain pointer is kept for the tests and
    // is valid as long as screen lives.
    device = owned.get();
    screen = std::make_unique<TerminalScreen>(std::move(owned));
    screen->DetectVideo();
    screen->ScreenSetUp(false, 0, false);
  }
  void Press(std::initializer_list<uint8_t> keys) {
    for (const uint8_t key : keys) {
      // Codes from 128 up are queued as two bytes, a zero and then the code less 128.
      if (key >= 128) device->keys.push_back(0);
      device->keys.push_back(key >= 128 ? static_cast<uint8_t>(key - 128) : key);
    }
  }
  MemoryTextDevice* device;
  std::unique_ptr<TerminalScreen> screen;
};

TEST(FilePickerChoose, EnterGivesTheDirectoryAndTheEntry) {
  PickerFixture f;
  std::string asked;
  // The highlight starts on "../", so two steps right pass a.asm and reach b.asm.
  f.Press({kKeyRight, kKeyRight, kKeyEnter});
  const std::string chosen =
      ChooseFile(*f.screen, "sub/", ".ASM", Reader({{"b.asm", 0}, {"a.asm", 0}, {"inner", kDir}}, &asked));
  EXPECT_EQ(chosen, "sub/b.asm");
  EXPECT_EQ(asked, "sub/");

  // Saved when the first key was read, so it shows the list before the highlight moved.
  const std::vector<std::string>& first = f.device->screensAtKey.front();
  // The title has 11 characters in a frame of 63, which leaves 26 on each side.
  EXPECT_EQ(first[3].substr(8, 63).find(" sub/*.ASM "), 26u);  // title centred in the top frame row
  // The way up comes first.
  EXPECT_EQ(first[4].substr(10, 60), " ../            a.asm          b.asm          inner/        ");
  // CellAt counts from 1 and the strings from 0: column 41 is index 40, the start of the third
  // 15-wide cell.
  EXPECT_EQ(f.device->CellAt(41, 5).colours, (ColourPair{7, 0}));  // the highlight moved to b.asm
  EXPECT_EQ(f.device->CellAt(11, 5).colours, (ColourPair{0, 7}));
}

TEST(FilePickerChoose, LongNamesAreCutInTheirCell) {
  PickerFixture f;
  f.Press({kKeyRight, kKeyEnter});
  EXPECT_EQ(ChooseFile(*f.screen, "*.ASM", ".ASM", Reader({{"a-very-long-name.asm", 0}, {"b.asm", 0}})),
            "a-very-long-name.asm");
  // The cell shows 12 characters of the name, while the result above still has all of it.
  EXPECT_EQ(f.device->screensAtKey.front()[4].substr(25, 28), " a-very-long-   b.asm       ");
}

TEST(FilePickerChoose, EscGivesNothing) {
  PickerFixture f;
  f.Press({kKeyDown, kKeyEsc});
  EXPECT_EQ(ChooseFile(*f.screen, "*.ASM", ".ASM", Reader({{"a.asm", 0}})), "");
}

TEST(FilePickerChoose, TheWayUpLeadsToTheParent) {
  PickerFixture f;
  f.Press({kKeyEnter});
  // The way up is appended to the directory as it stands; "work/../" is not shortened.
  EXPECT_EQ(ChooseFile(*f.screen, "work/", ".ASM", Reader({})), "work/../");
}

TEST(FilePickerChoose, NoFilesWaitsForEscOnly) {
  // Only the root has no way up.
  PickerFixture f;
  // 'x' and Enter are read and ignored, Esc ends the wait, and 'y' is never read, which makes
  // three keys.
  f.Press({'x', kKeyEnter, kKeyEsc, 'y'});
  EXPECT_EQ(ChooseFile(*f.screen, "/", ".ASM", Reader({})), "");
  EXPECT_EQ(f.device->keysRead, 3);
  EXPECT_EQ(f.device->Row(5).substr(10, 29), "No files found.  Press <Esc>.");
}

}  // namespace
}  // namespace kesta
