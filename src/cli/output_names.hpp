#pragma once
// The names of a run's outputs: the parts of the source path they derive from, their
// extensions' letter case, and the names that would destroy the source or each other.
#include <string>
#include <string_view>

#include "base/settings.hpp"

namespace kesta {

struct PathParts {
  std::string directory;  // with its final "/", or empty
  std::string base;
  std::string extension;  // with its dot, or empty
};

PathParts SplitPath(std::string_view path);

// An output extension given in upper case (".LST"), in the letter case of the source's
// extension: lower case when that has a lower-case letter, as the hex writer decides too.
std::string DerivedExtension(std::string_view upperExtension, std::string_view sourceExtension);

// Each ends the program through FailOpen or HaltWithText when the names collide.
void RefuseOutputOnSource(std::string_view description, const std::string& name, const std::string& source);
void RefuseSharedOutputs(const FileNames& f);
void RefuseOutputExtension(const FileNames& f);

}  // namespace kesta
