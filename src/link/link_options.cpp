/*
 * Parses the command line in one pass from left to right and stops at the first error. Flags, "--"
 * and module names are handled directly; other options are looked up in a table whose member
 * pointers say where the value goes. An option added to the table also needs its line in the usage
 * text, which is kept by hand.
 */
#include "link/link_options.hpp"

#include <array>

#include "base/text_helpers.hpp"
#include "output/hex_writer.hpp"

namespace kesta {
namespace {

struct ValueOption {
  std::string_view shortName;  // "-p"; the value follows or is the next argument
  std::string_view longName;   // "--script"; the value follows "=" or is the next argument
  // Null marks the option whose value is converted to a HexFormat instead of being stored as text.
  std::string LinkOptions::*field;
};

const std::array<ValueOption, 6> kValueOptions = {{
    {"-p", "--processor", &LinkOptions::processor},
    {"-o", "--output", &LinkOptions::output},
    {"-m", "--map", &LinkOptions::map},
    {"-d", "--debug", &LinkOptions::debug},
    {"", "--script", &LinkOptions::script},
    {"-a", "--format", nullptr},
}};

}  // namespace

std::string LinkUsage() {
  return "Usage: kesta-link [options] module.o...\n"
         "Links object modules written by kesta /o into a hex file.\n"
         "\n"
         "  -p PROCESSOR      processor (default: the one the modules name)\n"
         "  -o FILE           hex file (default: the first module's base name)\n"
         "  -a FORMAT         INHX8M (default), INHX8S, INHX32, INHX16, S1 or ASCII\n"
         "  -m FILE           map file: sections, symbols, memory use\n"
         "  -d FILE           symbolic debug file of the linked program\n"
         "  --script FILE     linker script naming regions and pinning sections\n"
         "  --help            show this text\n"
         "  --version         show the version\n";
}

LinkCommandLine ParseLinkOptions(std::span<const std::string> arguments) {
  LinkCommandLine result;
  LinkOptions& options = result.options;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" or an empty argument counts as a module name, as does everything after "--".
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      options.modules.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--help") {
      options.help = true;
      continue;
    }
    if (argument == "--version") {
      options.version = true;
      continue;
    }
    const ValueOption* matched = nullptr;
    std::string value;
    bool inline_ = false;
    for (const ValueOption& option : kValueOptions) {
      // The empty short name must be skipped, because every argument starts with an empty string
      // and would match.
      if (!option.shortName.empty() && argument.starts_with(option.shortName)) {
        matched = &option;
        // "-pX" carries its value X; a bare "-p" takes the next argument.
        inline_ = argument.size() > option.shortName.size();
        value = argument.substr(option.shortName.size());
      } else if (argument == option.longName || argument.starts_with(std::string(option.longName) + "=")) {
        matched = &option;
        inline_ = argument.size() > option.longName.size();
        // "--map=" counts as carrying a value, an empty one, so the next argument is not consumed.
        if (inline_) value = argument.substr(option.longName.size() + 1);
      }
      if (matched) break;
    }
    if (matched == nullptr) {
      result.error = "unknown option " + argument;
      return result;
    }
    if (!inline_) {
      if (i + 1 >= arguments.size()) {
        result.error = "option " + argument + " needs a value";
        return result;
      }
      // Taken as it stands, even with a leading dash, and skipped by the loop.
      value = arguments[++i];
    }
    if (matched->field == nullptr) {
      const std::optional<HexFormat> format = HexFormatCode(UpperCase(value));
      if (!format) {
        result.error = "unknown hex format " + value;
        return result;
      }
      options.format = *format;
      continue;
    }
    // A repeated option replaces the earlier value.
    options.*(matched->field) = value;
  }
  // Help and version requests need no modules.
  if (!options.help && !options.version && options.modules.empty()) result.error = "no object modules named";
  return result;
}

}  // namespace kesta
