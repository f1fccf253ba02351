#pragma once
// The processor table as a user reads it: the --list-processors text and the closest names
// offered for a name no row has.
#include <string>
#include <string_view>

namespace kesta {

// One line per row in table order: name, core, program memory, RAM and data EEPROM.
std::string ProcessorListText();

// "Unknown processor "NAME"; closest: A, B." for an upper-cased name, naming the nearest rows
// (at most five) when any is close, pointing to the list otherwise.
std::string UnknownProcessorText(std::string_view upperName);

}  // namespace kesta
