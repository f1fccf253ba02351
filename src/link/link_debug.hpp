#pragma once
// The symbolic debug file of a linked program: its image, every label of every module at its
// placed address, the modules' source files and a line record per line-number entry, so a
// simulator can show source lines next to the linked code.
#include <string>

#include "link/map_file.hpp"
#include "output/debug_file.hpp"

namespace kesta {

// Writes the file the way WriteDebugFile does; the linker has no debug messages.
bool WriteLinkedDebugFile(FileSystem& files, const std::string& name, const CodeImage& image,
                          const LinkedProgram& program);

}  // namespace kesta
