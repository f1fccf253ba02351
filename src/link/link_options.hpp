#pragma once
// The linker's command line.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/hex_format.hpp"

namespace kesta {

struct LinkOptions {
  std::string processor;  // empty: the modules' processor
  std::string output;     // the hex file; empty: the first module's base name
  HexFormat format = HexFormat::Inhx8m;
  std::string map;
  std::string script;
  std::string debug;
  std::vector<std::string> modules;
  bool help = false;
  bool version = false;
};

// The options, or why the command line is wrong.
struct LinkCommandLine {
  LinkOptions options;
  std::string error;
};
LinkCommandLine ParseLinkOptions(std::span<const std::string> arguments);

std::string LinkUsage();

}  // namespace kesta
