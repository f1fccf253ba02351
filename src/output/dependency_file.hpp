#pragma once
// The make dependency file: the program file as the target, the source and every file it
// included as its prerequisites, written after the program file.
#include <span>
#include <string>

namespace kesta {

struct OutputContext;

// The rule's text: targets, a colon and the prerequisites, one per continued line; with
// phony, an empty rule for each prerequisite after the first, so make goes on when an include
// file is deleted.
std::string DependencyRules(std::span<const std::string> targets, std::span<const std::string> prerequisites,
                            bool phony);

// The file's name: as given by --MD=, otherwise the first target's with its extension
// replaced by ".d".
std::string DependencyFileName(const std::string& given, const std::string& target);

// Writes the file when one was asked for; true when it was written completely.
bool WriteDependencyFile(OutputContext& a);
// The name WriteDependencyFile writes to; empty when it writes none.
std::string DependencyFileOf(const OutputContext& a);

}  // namespace kesta
