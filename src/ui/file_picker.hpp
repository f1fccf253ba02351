#pragma once
// The file picker over the form: the files that match a pattern and the subdirectories
// beside them, sorted by name and paged in four columns of a framed window.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kesta {

class TerminalScreen;

inline constexpr std::size_t kPickerMaxEntries = 300;
// The extension the form's source field looks for.
inline constexpr std::string_view kPickerExtension = ".ASM";

// The window's frame in screen coordinates and the cells inside it.
inline constexpr int kPickerLeft = 9;
inline constexpr int kPickerTop = 4;
inline constexpr int kPickerWidth = 63;
inline constexpr int kPickerHeight = 15;
inline constexpr int kPickerNameWidth = 12;
inline constexpr int kPickerRows = kPickerHeight - 2;
inline constexpr int kPickerColumns = (kPickerWidth - 4) / (kPickerNameWidth + 2);
inline constexpr int kPickerGap = kPickerColumns > 1 ? (kPickerWidth - (kPickerNameWidth + 2) * kPickerColumns - 4) /
                                                           (kPickerColumns - 1)
                                                     : 0;
inline constexpr int kPickerPage = kPickerColumns * kPickerRows;
inline constexpr int kPickerFirstColumn = kPickerLeft + 2;
static_assert(kPickerColumns == 4 && kPickerGap == 1 && kPickerPage == 52);

// Attribute bits of a directory search.
inline constexpr uint8_t kAttributeReadOnly = 0x01;
inline constexpr uint8_t kAttributeHidden = 0x02;
inline constexpr uint8_t kAttributeSystem = 0x04;
inline constexpr uint8_t kAttributeVolume = 0x08;
inline constexpr uint8_t kAttributeDirectory = 0x10;

// A file name split at its last "/" and at the dot of its extension. A name that begins
// with its only dot, or is all dots ("..", ".profile"), has no extension.
struct FileNameParts {
  std::string directory;  // with its final "/", or empty
  std::string base;
  std::string extension;  // with its dot, or empty
};
FileNameParts SplitFileName(std::string_view path);

struct DirectoryEntry {
  std::string name;
  uint8_t attributes = 0;
};

// The entries of one directory in the order the system gives them; empty when it cannot be
// read. Only regular files and directories are given: opening anything else could hang.
using DirectoryReader = std::function<std::vector<DirectoryEntry>(const std::string& directory)>;
std::vector<DirectoryEntry> ReadDirectoryEntries(const std::string& directory);

// "*" matches any run, "?" one character; letters match in either case.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// The matching files, then the plain subdirectories (name and "/"), at most 300 in all,
// sorted as the picker shows them.
std::vector<std::string> ListFiles(std::string_view pattern, const DirectoryReader& read = ReadDirectoryEntries);

// Upper-cased byte order with a directory taken as if it began with a backslash: names that
// begin with a letter or a digit come first, then the directories, then names such as "_x".
bool PickerOrder(const std::string& a, const std::string& b);

// The highlighted entry and the visible page, entries numbered from 1.
struct PickerPage {
  int count = 0;
  int current = 1;
  int top = 1;
  int bottom = kPickerPage;
};

// The entry a typed character leads to; current when no entry begins with it.
int LetterSearch(const std::vector<std::string>& entries, int current, uint8_t key);
// Moves the highlight by a key and scrolls the page to it.
void MovePicker(PickerPage& page, uint8_t key, const std::vector<std::string>& entries);

// Shows the picker for the pattern (or directory) path, with "../" before the entries outside
// the root, and returns the directory followed by the chosen entry, or empty text after Esc
// or when nothing was found.
std::string ChooseFile(TerminalScreen& screen, std::string_view path, std::string_view extension,
                       const DirectoryReader& read = ReadDirectoryEntries);

}  // namespace kesta
