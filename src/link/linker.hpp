#pragma once
// One run of kesta-link: the modules read, checked for one processor, placed, resolved and
// relocated, then the hex file, map file and debug file written. On any error nothing is
// written; the exit code is 0, 1 (link errors) or 2 (command-line errors).
#include <ostream>
#include <span>
#include <string>

namespace kesta {

class FileSystem;

int RunLinker(FileSystem& files, std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

}  // namespace kesta
