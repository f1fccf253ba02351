#pragma once
// Small records of the run that components below their writer read. The driver owns one of
// each; the comment on each says which component writes it.
#include <cstdint>

namespace kesta {

// Which pass runs and whether it has ended; the driver and the END handler write it.
struct PassState {
  bool pass1 = true;  // true in pass 1 and again while the hex file is written
  bool fatalStop = false;
  bool endSeen = false;
  bool mainFileEnded = false;
  uint16_t exitCode = 0;

  void ResetForPass() {
    endSeen = false;
    mainFileEnded = false;
  }
};

// Where the line being processed comes from; the source reader writes it for every line.
struct LinePosition {
  uint16_t fileIndex = 0;
  uint32_t lineNumber = 0;
  uint32_t objectSourceIndex = 0;
  uint16_t listedAddress = 0;
};

// How deep in macro expansions the line is; the macro expander writes it.
struct MacroNesting {
  uint16_t macroDepth = 0;
  uint32_t macroCallCounter = 0;
  bool macroCallLine = false;
  bool exitmOnThisLine = false;
};

// The object-module section being filled; the object file writes it.
struct SectionPosition {
  int32_t index = -1;  // -1 = none
  uint32_t attributes = 0;
};

// The location counter, in bytes; emission and the location directives write it.
struct LocationCounter {
  int32_t counter = 0;
};

}  // namespace kesta
