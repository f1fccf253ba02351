/*
 * Turns the processor table into two texts for the user: the full listing and the reply to a name
 * that matches no row. For the listing, each row goes through small formatters for core, program
 * memory, RAM and EEPROM, and Line pads the results into columns. The heading passes through the
 * same Line, so a changed width moves heading and rows together. The reply gathers the row names
 * and lets ClosestWords pick those near the given one.
 */
#include "cli/processor_list.hpp"

#include <vector>

#include "base/edit_distance.hpp"
#include "base/text_helpers.hpp"
#include "processor/processor_table.hpp"

namespace kesta {
namespace {

constexpr std::size_t kClosestCount = 5;

// The cases have no default, so None and a value without a case both end at "none" below the
// switch.
std::string_view CoreName(CoreKind core) {
  switch (core) {
    case CoreKind::Core12: return "12-bit";
    case CoreKind::Core14: return "14-bit";
    case CoreKind::Core16: return "16-bit";
    case CoreKind::Core16Multiplier: return "16-bit, multiplier";
    case CoreKind::ByteDevice: return "byte-wide memory";
    case CoreKind::WordDevice: return "word-wide memory";
    case CoreKind::Enhanced16: return "enhanced 16-bit";
    case CoreKind::None: break;
  }
  return "none";
}

// Program addresses count words on the 12-bit to 16-bit cores, bytes elsewhere.
std::string ProgramMemoryText(const ProcessorInfo& row) {
  const bool words = row.core == CoreKind::Core12 || row.core == CoreKind::Core14 || row.core == CoreKind::Core16 ||
                     row.core == CoreKind::Core16Multiplier;
  // The table holds the highest address, not the size, hence the added one: 0x7FF on a 14-bit core
  // reads "2048 words".
  return std::to_string(row.lastProgramAddress + 1) + (words ? " words" : " bytes");
}

std::string RamText(const ProcessorInfo& row) {
  if (row.banks == 0) return "none";
  return std::to_string(row.banks) + (row.banks == 1 ? " bank" : " banks") + ", to 0x" + Hex2(row.registerLimit);
}

std::string EepromText(const ProcessorInfo& row) {
  // The field holds the size less one, so zero has to stand for no EEPROM; 255 reads "256 bytes".
  if (row.eepromSizeMinusOne == 0) return "none";
  return std::to_string(row.eepromSizeMinusOne + 1) + " bytes";
}

// Pads to the width but adds at least one blank, so a text that fills or exceeds its column pushes
// the later ones right instead of running into them.
void AppendColumn(std::string& line, std::string_view text, std::size_t width) {
  line += text;
  line.append(width > text.size() ? width - text.size() : 1, ' ');
}

std::string Line(std::string_view name, std::string_view core, std::string_view program, std::string_view ram,
                 std::string_view eeprom) {
  std::string line;
  AppendColumn(line, name, 10);
  AppendColumn(line, core, 20);
  AppendColumn(line, program, 16);
  AppendColumn(line, ram, 18);
  // The last column gets no padding, which keeps blanks off the end of the line.
  line += eeprom;
  return line;
}

}  // namespace

std::string ProcessorListText() {
  std::string text = Line("Name", "Core", "Program memory", "RAM", "EEPROM");
  for (const ProcessorInfo& row : ProcessorTable()) {
    text += '\n';
    text += Line(row.name, CoreName(row.core), ProgramMemoryText(row), RamText(row), EepromText(row));
  }
  return text;
}

std::string UnknownProcessorText(std::string_view upperName) {
  std::vector<std::string_view> names;
  for (const ProcessorInfo& row : ProcessorTable()) names.push_back(row.name);
  std::vector<std::string> closest = ClosestWords(upperName, names);
  // The size test matters: resize on a shorter list would add empty names to the reply.
  if (closest.size() > kClosestCount) closest.resize(kClosestCount);
  std::string text = "Unknown processor \"" + std::string(upperName) + "\"";
  if (closest.empty()) return text + "; --list-processors shows them all.";
  text += "; closest:";
  for (std::size_t i = 0; i < closest.size(); ++i) {
    text += i == 0 ? " " : ", ";
    text += closest[i];
  }
  return text + ".";
}

}  // namespace kesta
