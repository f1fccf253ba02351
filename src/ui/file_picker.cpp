/*
 * Lets the user choose a file or directory from a paged grid. ChooseFile completes the pattern,
 * collects the entries through ListFiles and hands them to Browse, where MovePicker changes the
 * PickerPage for each key and DrawPage repaints from it. Entry numbers in PickerPage start at 1
 * while the vector starts at 0, so look-ups subtract one. A final "/" is the only mark of a
 * directory, and the sort order and the caller both rely on it.
 */
#include "ui/file_picker.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "base/limits.hpp"
#include "base/text_helpers.hpp"
#include "platform/file_system.hpp"
#include "ui/terminal_screen.hpp"

namespace kesta {
namespace {

constexpr ColourPair kPickerNormal{0, 7};
constexpr ColourPair kPickerHighlight{7, 0};
constexpr std::string_view kNoFiles = "No files found.  Press <Esc>.";
constexpr std::string_view kParentEntry = "../";

bool IsDirectoryEntry(std::string_view entry) { return entry.ends_with('/'); }

unsigned char FirstCharacter(const std::string& entry) {
  return entry.empty() ? 0 : static_cast<unsigned char>(ToUpper(entry.front()));
}

// "src/" gets the key "\SRC/"; the backslash lies between "Z" and "_" in byte order, which puts
// directories between those names.
std::string SortKey(const std::string& entry) {
  std::string key = IsDirectoryEntry(entry) ? "\\" : "";
  key += UpperCase(entry);
  return key;
}

// The page is filled row by row. With top at 1, entry 6 is cell 5, so column 1 and row 1, and is
// written at screen column 11 + 15 = 26 and row 6. Cells past the last entry are written as
// blanks, which clears what an earlier page left there.
void DrawEntry(TerminalScreen& screen, const std::vector<std::string>& entries, const PickerPage& page, int i,
               bool highlighted) {
  if (i < 1 || i > static_cast<int>(kPickerMaxEntries) + 1) return;  // the way up and the 300
  const int cell = i - page.top;
  if (cell < 0 || cell >= kPickerPage) return;
  const int column = cell % kPickerColumns;
  const int row = cell / kPickerColumns;
  std::string text;
  if (i <= page.count) {
    text = " ";
    // Names longer than a cell are cut on the screen only, so they never run into the next.
    text += Cut(entries[static_cast<std::size_t>(i - 1)], kPickerNameWidth);
  }
  text.resize(kPickerNameWidth + 2, ' ');
  screen.SetColours(highlighted ? kPickerHighlight : kPickerNormal);
  screen.GotoXY(kPickerFirstColumn + column * (kPickerNameWidth + kPickerGap + 2), kPickerTop + row + 1);
  screen.Write(text);
  screen.SetColours(kPickerNormal);
}

void DrawPage(TerminalScreen& screen, const std::vector<std::string>& entries, const PickerPage& page) {
  for (int i = page.top; i <= page.bottom; ++i) DrawEntry(screen, entries, page, i, i == page.current);
}

// Enter gives true, Esc false.
bool Browse(TerminalScreen& screen, const std::vector<std::string>& entries, PickerPage& page) {
  DrawEntry(screen, entries, page, page.current, true);
  screen.CursorOff();
  uint8_t key = 0;
  while (key != kKeyEnter && key != kKeyEsc) {
    key = screen.ReadKeyExt();
    DrawEntry(screen, entries, page, page.current, false);
    // Enter and Esc pass through here too and leave current alone, so it still names the chosen
    // entry after the loop.
    MovePicker(page, key, entries);
    DrawPage(screen, entries, page);
  }
  screen.CursorOn();
  return key == kKeyEnter;
}

}  // namespace

FileNameParts SplitFileName(std::string_view path) {
  FileNameParts parts;
  parts.directory = DirectoryPart(path);
  const std::string_view name = path.substr(parts.directory.size());
  const auto dot = name.rfind('.');
  // The test for position 0 covers ".profile"; the last test covers "..", whose last dot is at
  // position 1. "a.b.asm" splits at its last dot into "a.b" and ".asm".
  const bool hasExtension =
      dot != std::string_view::npos && dot != 0 && name.find_first_not_of('.') != std::string_view::npos;
  parts.base = hasExtension ? name.substr(0, dot) : name;
  if (hasExtension) parts.extension = name.substr(dot);
  return parts;
}

std::vector<DirectoryEntry> ReadDirectoryEntries(const std::string& directory) {
  std::vector<DirectoryEntry> entries;
  std::error_code error;
  std::filesystem::directory_iterator it(directory, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::string path = it->path().string();
    struct stat info {};
    // stat follows links, so a link to a directory counts as a directory and a dangling link is
    // skipped.
    if (::stat(path.c_str(), &info) != 0) continue;
    DirectoryEntry entry{it->path().filename().string(), 0};
    if (S_ISDIR(info.st_mode)) {
      entry.attributes = kAttributeDirectory;
    } else if (!S_ISREG(info.st_mode)) {
      continue;
    }
    if (entry.name.starts_with('.')) entry.attributes |= kAttributeHidden;
    if (::access(path.c_str(), W_OK) != 0) entry.attributes |= kAttributeReadOnly;
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Greedy match with one backtrack point: the last "*" seen.
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || ToUpper(pattern[p]) == ToUpper(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the last "*" takes one more character and the rest is tried again. For "aab"
      // against "*ab" the "*" first takes nothing and fails at the second "a", then takes one "a"
      // and matches.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool PickerOrder(const std::string& a, const std::string& b) {
  const std::string keyA = SortKey(a);
  const std::string keyB = SortKey(b);
  // "a.asm" and "A.ASM" have equal keys; comparing the names themselves keeps their order fixed,
  // since std::sort is not stable.
  if (keyA != keyB) return keyA < keyB;
  return a < b;
}

std::vector<std::string> ListFiles(std::string_view pattern, const DirectoryReader& read) {
  const std::string directory{DirectoryPart(pattern)};
  const std::string_view namePattern = pattern.substr(directory.size());
  const std::vector<DirectoryEntry> found = read(directory.empty() ? "." : directory);

  std::vector<std::string> entries;
  for (const DirectoryEntry& e : found) {
    if (entries.size() >= kPickerMaxEntries) break;
    if ((e.attributes & (kAttributeDirectory | kAttributeVolume)) != 0) continue;
    if (MatchesPattern(e.name, namePattern)) entries.push_back(e.name);
  }
  // Directories get only the room the files left: after 300 matching files none is listed. The
  // pattern is not applied to them.
  for (const DirectoryEntry& e : found) {
    if (entries.size() >= kPickerMaxEntries) break;
    // The attributes must equal the directory bit alone, so a hidden or read-only directory is
    // left out.
    if (e.attributes != kAttributeDirectory || e.name == "." || e.name == "..") continue;
    entries.push_back(e.name + "/");
  }
  std::sort(entries.begin(), entries.end(), PickerOrder);
  return entries;
}

// Expects key in upper case. With A1, B1, B2, C1 and entry 2 current, "B" steps to 3; pressed
// again it finds no further B, searches from the first entry and returns to 2.
int LetterSearch(const std::vector<std::string>& entries, int current, uint8_t key) {
  const int count = static_cast<int>(entries.size());
  if (count == 0 || current < 1 || current > count) return current;
  const auto first = [&](int i) { return FirstCharacter(entries[static_cast<std::size_t>(i - 1)]); };
  if (first(current) == key && current < count && first(current + 1) == key) return current + 1;
  int i = first(current) >= key ? 1 : current;
  while (first(i) != key && i < count) ++i;
  return first(i) == key ? i : current;
}

// Moves current first, then shifts top and bottom by the same step, so the page keeps its 52 cells
// and top stays at the start of a row. The list must not be empty.
void MovePicker(PickerPage& page, uint8_t key, const std::vector<std::string>& entries) {
  constexpr int c = kPickerColumns;
  int& current = page.current;
  const int count = page.count;
  switch (key) {
    case kKeyEnter:
    case kKeyEsc: break;
    case kKeyHome: current = 1; break;
    case kKeyEnd: current = count; break;
    case kKeyLeft:
      if (current > 1) --current;
      break;
    case kKeyRight:
      if (current < count) ++current;
      break;
    case kKeyUp:
      if (current > c) current -= c;
      break;
    case kKeyDown:
      if (current + c <= count) current += c;
      break;
    case kKeyPageUp:
      if (current - kPickerPage > 0) {
        current -= kPickerPage;
      } else if (current > c) {
        // Less than a page above: go to the first row in the same column, so 30 becomes 2.
        current = (current - 1) % c + 1;
      }
      break;
    case kKeyPageDown:
      if (current + kPickerPage <= count) {
        current += kPickerPage;
      } else {
        // Stop at the last entry: a short last row has no entry below the current one.
        current = std::min(count, c * ((count - 1) / c) + (current - 1) % c + 1);
      }
      break;
    default: current = LetterSearch(entries, current, static_cast<uint8_t>(ToUpper(static_cast<char>(key)))); break;
  }

  while (current < page.top) {
    int step = c;
    if (key == kKeyPageUp) step = page.top - kPickerPage >= 1 ? kPickerPage : page.top - 1;
    page.top -= step;
    page.bottom -= step;
  }
  // The last cell of the last row in use: 57 entries give 60. Paging down from bottom 52 then
  // moves by 8 instead of 52, and the page ends on that row.
  const int usedEnd = c * ((count - 1) / c + 1);
  while (current > page.bottom) {
    int step = c;
    if (key == kKeyPageDown) step = usedEnd >= page.bottom + kPickerPage ? kPickerPage : usedEnd - page.bottom;
    page.top += step;
    page.bottom += step;
  }
}

std::string ChooseFile(TerminalScreen& screen, std::string_view path, std::string_view extension,
                       const DirectoryReader& read) {
  std::string pattern{path};
  if (SplitFileName(pattern).extension.empty()) {
    if (!pattern.empty() && !pattern.ends_with('/')) pattern += '/';
    pattern += '*';
    pattern += extension;
  }
  const std::string directory{DirectoryPart(pattern)};
  // The way up comes first; the root has none.
  std::vector<std::string> entries;
  if (directory != "/") entries.emplace_back(kParentEntry);
  for (std::string& entry : ListFiles(pattern, read)) entries.push_back(std::move(entry));

  const ColourPair before = screen.Current();
  PickerPage page;
  page.count = static_cast<int>(entries.size());
  const auto draw = [&] {
    screen.SetColours(kPickerNormal);
    screen.DrawBox(kPickerLeft, kPickerTop, kPickerWidth, kPickerHeight, BoxStyle::Double);
    // A title wider than the frame is cut at the frame's corners.
    std::string title = " " + pattern + " ";
    if (title.size() > kPickerWidth - 2) title.resize(kPickerWidth - 2);
    screen.GotoXY(kPickerLeft + std::max(1, (kPickerWidth - static_cast<int>(title.size())) / 2), kPickerTop);
    screen.Write(title);
    if (entries.empty()) {
      screen.GotoXY(kPickerFirstColumn, kPickerTop + 1);
      screen.Write(kNoFiles);
    } else {
      DrawPage(screen, entries, page);
    }
  };
  draw();
  // Declared after the entries, the page and draw, so it is destroyed before the things its redraw
  // refers to.
  const TerminalScreen::Layer layer(screen, draw);

  std::string result;
  if (entries.empty()) {
    // Only a root directory with nothing to show gets here, as elsewhere "../" is an entry.
    while (screen.ReadKeyExt() != kKeyEsc) {
    }
  } else {
    if (Browse(screen, entries, page)) {
      // Choosing "../" in "src/" gives "src/../"; the path is joined, not simplified.
      result = Cut(directory + entries[static_cast<std::size_t>(page.current - 1)], kMaxFileNameLength);
    }
  }
  screen.SetColours(before);
  screen.SetWorkWindow();
  return result;
}

}  // namespace kesta
