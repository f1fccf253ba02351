#pragma once
// Macro definitions by name, and the frames of the open expansions.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "base/string_hash.hpp"
#include "source/line_origin.hpp"

namespace kesta {

inline constexpr uint16_t kMaxMacroDepth = 16;

struct MacroBodyLine {
  std::string text;         // the full source line, comment included
  uint32_t lineNumber = 0;  // its line number in the defining file
};

struct MacroDefinition {
  std::string name;  // at most 32 characters
  uint16_t definingFileIndex = 0;
  uint32_t objectSourceIndex = 0;
  std::vector<std::string> parameters;
  std::vector<MacroBodyLine> body;
};

// One open expansion. The arguments live here rather than in the definition, so a macro
// that calls itself keeps its own arguments after the inner call returns.
struct MacroExpansionFrame {
  std::size_t definition = 0;
  LineOrigin call;  // the line that called it
  std::size_t nextLine = 0;
  std::vector<std::string> arguments;
};

class MacroTable {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Index of the definition with exactly this name, kNone when there is none.
  std::size_t Find(std::string_view name) const;
  // The name must not be defined yet.
  std::size_t Add(MacroDefinition definition);
  MacroDefinition& At(std::size_t index) { return definitions_[index]; }
  const MacroDefinition& At(std::size_t index) const { return definitions_[index]; }
  void Clear();
  std::size_t Size() const { return definitions_.size(); }

 private:
  std::deque<MacroDefinition> definitions_;
  NameMap<std::size_t> byName_;
};

// The recording of a definition up to its ENDM; starts afresh with each pass.
struct MacroCapture {
  bool active = false;
  int32_t definition = -1;
  bool endmPending = false;
  LineOrigin opened;  // the MACRO line
};

struct MacroState {
  MacroTable table;
  MacroCapture capture;
  std::array<MacroExpansionFrame, kMaxMacroDepth + 1> frames;  // levels 1 to 16
};

}  // namespace kesta
