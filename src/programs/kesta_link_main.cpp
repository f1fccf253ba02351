/*
 * Runs the linker on the command-line arguments; a std::exception that escapes it becomes one line
 * on standard error and exit status 1.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "link/linker.hpp"
#include "platform/disk_file_system.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    kesta::DiskFileSystem files;
    return kesta::RunLinker(files, arguments, std::cout, std::cerr);
  } catch (const std::exception& failure) {
    std::cerr << "kesta-link: error: " << failure.what() << '\n';
  }
  return 1;
}
