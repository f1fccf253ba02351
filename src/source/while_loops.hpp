#pragma once
// WHILE loops: recording of the body up to the matching ENDW, and its replay through the
// line fetch while the condition holds.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesta {

struct SourceContext;

inline constexpr uint16_t kMaxWhileDepth = 8;

struct WhileLoopRecord {
  std::string condition;          // the WHILE operand text
  std::vector<std::string> body;  // full source lines, comments included
  std::string endwLine;
  uint16_t bodyLineCount = 0;
};

struct WhileReplayCursor {
  std::optional<std::size_t> nextLine;  // none at the start of an iteration
  uint16_t delivered = 0;               // lines delivered in this iteration
  uint16_t fileIndex = 0;               // of the WHILE line
  uint32_t objectSourceIndex = 0;
  bool endwDelivered = false;  // the ENDW line has been handed out; the loop must close
};

struct WhileLevel {
  WhileLoopRecord record;
  uint16_t iterationCount = 0;
  uint32_t startLine = 0;
  uint16_t startFileIndex = 0;  // the file of the WHILE line, as a diagnostic names it
  WhileReplayCursor cursor;
};

// Levels 1 to 8; depth says how many are open.
struct WhileLoops {
  uint16_t depth = 0;
  bool captureActive = false;  // a body is being recorded up to its ENDW
  std::array<WhileLevel, kMaxWhileDepth + 1> levels;
};

void DoWhile(SourceContext& a, std::string_view label, std::string_view operands);
void DoEndw(SourceContext& a, std::string_view label, std::string_view operands);

// The next line of the innermost loop. None when that loop had already handed out its ENDW
// line and the line was not processed (it stood in a false IF level opened in the body): the
// loop is then closed here, and the caller fetches from the next source.
std::optional<std::string> NextLoopLine(SourceContext& a);

}  // namespace kesta
