/*
 * Works out which program files the build writes and which sources it read, and writes them as a
 * make rule. WriteDependencyFile settles the name and the targets first and creates nothing if
 * either is empty. File names are escaped before they reach DependencyRules, which joins the words
 * as they are. The records of opened sources must be complete by then.
 */
#include "output/dependency_file.hpp"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "base/program_end.hpp"
#include "base/settings.hpp"
#include "output/hex_writer.hpp"
#include "output/output_context.hpp"
#include "platform/file_system.hpp"
#include "platform/output_file.hpp"

namespace kesta {
namespace {

// A space, "#" or "$" in a name would end or change the word make reads.
std::string MakeWord(std::string_view name) {
  std::string word;
  for (const char c : name) {
    if (c == ' ' || c == '#') word += '\\';
    if (c == '$') word += '$';
    word += c;
  }
  return word;
}

// The files the rule names as its targets: the --MT text, or the program file(s) written.
std::vector<std::string> Targets(const OutputContext& a) {
  // The given text goes in unescaped, so it may hold several targets or its own quoting.
  if (!a.settings.dependencyTarget.empty()) return {a.settings.dependencyTarget};
  if (a.settings.objectMode) return {MakeWord(a.files.object)};
  // Without a hex file there is nothing to name as a target, and so no dependency file.
  if (a.settings.hexFormat == HexFormat::None || a.files.hex.empty()) return {};
  const HexFileNames hex = BuildHexFileNames(a.files, a.settings.hexFormat);
  std::vector<std::string> targets{MakeWord(hex.file)};
  if (!hex.high.empty()) targets.push_back(MakeWord(hex.high));
  return targets;
}

// The unescaped counterpart of Targets: its result is used to form a file name, where make's
// escapes would be wrong.
std::string ProgramFile(const OutputContext& a) {
  if (a.settings.objectMode) return a.files.object;
  if (a.settings.hexFormat == HexFormat::None || a.files.hex.empty()) return {};
  return BuildHexFileNames(a.files, a.settings.hexFormat).file;
}

}  // namespace

std::string DependencyRules(std::span<const std::string> targets, std::span<const std::string> prerequisites,
                            bool phony) {
  std::string text;
  for (const std::string& target : targets) {
    if (!text.empty()) text += ' ';
    text += target;
  }
  text += ':';
  for (std::size_t i = 0; i < prerequisites.size(); ++i) {
    // The first prerequisite stays on the target's line; each further one ends the line before it
    // with a backslash.
    text += i == 0 ? " " : " \\\n  ";
    text += prerequisites[i];
  }
  text += '\n';
  if (phony) {
    // Starts at 1 because the first prerequisite is the main source, whose absence should still
    // stop make.
    for (std::size_t i = 1; i < prerequisites.size(); ++i) text += '\n' + prerequisites[i] + ":\n";
  }
  return text;
}

std::string DependencyFileName(const std::string& given, const std::string& target) {
  if (!given.empty()) return given;
  const std::size_t nameStart = DirectoryPart(target).size();
  const std::size_t dot = target.rfind('.');
  // A dot in the directory part is no extension: "out.v2/prog" gives "out.v2/prog.d", while
  // "out/prog.hex" gives "out/prog.d".
  const std::size_t end = dot == std::string::npos || dot < nameStart ? target.size() : dot;
  return target.substr(0, end) + ".d";
}

std::string DependencyFileOf(const OutputContext& a) {
  if (!a.settings.dependencyFileWanted) return {};
  const std::string program = ProgramFile(a);
  if (program.empty() && a.files.dependency.empty()) return {};
  return DependencyFileName(a.files.dependency, program);
}

bool WriteDependencyFile(OutputContext& a) {
  const std::string name = DependencyFileOf(a);
  const std::vector<std::string> targets = Targets(a);
  if (name.empty() || targets.empty()) return true;
  // Standard input is no file make could find; every other source is named as it was opened.
  std::vector<std::string> prerequisites;
  for (const SourceFileRecord& record : a.source.Records()) {
    if (record.name == kStandardInputName) continue;
    std::string word = MakeWord(record.name);
    // A file included several times is listed once, at its first place, so the order of opening is
    // kept.
    if (std::find(prerequisites.begin(), prerequisites.end(), word) == prerequisites.end())
      prerequisites.push_back(std::move(word));
  }
  OutputFile file;
  if (!file.Open(a.fileSystem, name)) FailOpen("dependency file", name, errno);
  file.Write(DependencyRules(targets, prerequisites, a.settings.phonyDependencies));
  return file.Commit();
}

}  // namespace kesta
