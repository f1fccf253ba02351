#pragma once
// File and directory services the assembler needs, in Linux terms.
#include <optional>
#include <string>
#include <string_view>

namespace kesta {

bool IsRegularFile(const std::string& path);
bool PathExists(const std::string& path);

// The path itself when it exists, otherwise a name in the same directory that differs only
// in letter case (sources written for case-blind systems name their files loosely).
std::optional<std::string> FindFileAnyCase(const std::string& path);

// Whole contents of a regular file; nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

std::string CurrentDirectory();   // with a trailing "/"
std::string ProgramDirectory();   // directory of the running executable, with a trailing "/"

// Directory part of a path including its final "/", or empty.
std::string_view DirectoryPart(std::string_view path);

// Removes a regular file; a device, pipe or directory of that name is left alone.
bool RemoveFile(const std::string& path);

}  // namespace kesta
