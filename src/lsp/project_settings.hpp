#pragma once
// What an assembly in the editor is set up with: a project file (kesta.toml or .kesta) near
// the document, the editor's initialization options, and the document's own first line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesta::lsp {

inline constexpr std::string_view kProjectFileNames[] = {"kesta.toml", ".kesta"};

struct ProjectSettings {
  std::optional<std::string> processor;
  std::optional<std::string> radix;
  std::optional<bool> caseSensitive;
  std::vector<std::string> includeDirectories;
  std::vector<std::string> defines;    // NAME or NAME=VALUE
  std::vector<std::string> arguments;  // further command-line options
  std::optional<int> debounceMs;
};

// "key = value" lines: strings in double quotes, true or false, integers, and one-line
// arrays of strings; "#" starts a comment. Each line that cannot be read adds a problem.
ProjectSettings ParseProjectFile(std::string_view text, std::vector<std::string>& problems);

// The settings of over replace those of base; lists are appended.
void MergeSettings(ProjectSettings& base, const ProjectSettings& over);

// The nearest project file in the directory of path or above; nothing when there is none.
std::optional<std::string> FindProjectFile(const std::string& documentPath);

// What the document's first statement fixes itself (PROCESSOR, or LIST with P= or R=):
// a setting of the project then gives way, so the source's own choice holds.
struct FirstLineChoices {
  bool processor = false;
  bool radix = false;
};
FirstLineChoices ReadFirstLine(std::string_view text);

// The command-line options of an assembly with these settings; the source name is not among them.
std::vector<std::string> AssemblyOptions(const ProjectSettings& settings, const FirstLineChoices& firstLine);

}  // namespace kesta::lsp
