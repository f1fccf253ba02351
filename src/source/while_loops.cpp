/*
 * Records a WHILE body once and replays it line by line while its condition holds. DoWhile fetches
 * lines up to the matching ENDW into the level above the current depth, and only then opens that
 * level and pushes a context. NextLoopLine tests the condition before each iteration, hands out
 * the body lines, and finally hands out the ENDW line once. That line leads to DoEndw, which
 * closes the level; NextLoopLine closes it itself if it is called again first. Loop depth and
 * context stack must rise and fall together.
 */
#include "source/while_loops.hpp"

#include <new>

#include "base/limits.hpp"
#include "expr/evaluator.hpp"
#include "source/diagnostic_context.hpp"
#include "source/line_fetch.hpp"
#include "source/source_context.hpp"

namespace kesta {
namespace {

constexpr std::string_view kWhileWords[] = {"WHILE", ".WHILE"};
constexpr std::string_view kEndwWords[] = {"ENDW", ".ENDW"};

// Follows WHILE/ENDW nesting over fetched statements; true once the matching ENDW is seen.
struct NestingCount {
  // The WHILE being recorded counts as 1, so an inner WHILE and ENDW pair goes to 2 and back
  // without ending the capture.
  int nesting = 1;
  bool Closes(std::string_view statement) {
    if (FirstWordIsOneOf(statement, kWhileWords))
      ++nesting;
    else if (FirstWordIsOneOf(statement, kEndwWords))
      --nesting;
    return nesting == 0;
  }
};

bool Store(SourceContext& a, std::vector<std::string>& body, const std::string& line) {
  try {
    // If this throws, the body keeps the lines it had.
    body.push_back(line);
    return true;
  } catch (const std::bad_alloc&) {
    a.diag.Report(Diagnostic::OutOfMemory);
    return false;
  }
}

// Leaves the innermost loop: its level is the top of the context stack by now.
void CloseInnermostLoop(SourceContext& a) {
  WhileLevel& level = a.loops.levels[a.loops.depth];
  level.record.body.clear();
  // Clearing alone keeps the capacity, and the levels live in a fixed array that outlasts the
  // loop.
  level.record.body.shrink_to_fit();
  --a.loops.depth;
}

}  // namespace

void DoWhile(SourceContext& a, std::string_view, std::string_view operands) {
  // Depth is at most 7 past this test, so depth + 1 stays within levels 1 to 8.
  if (a.loops.depth >= kMaxWhileDepth) {
    a.diag.Report(Diagnostic::WhilesNestedTooDeep);
    return;
  }
  a.loops.captureActive = true;
  // Depth is not raised until the capture has succeeded, so until then NextLoopLine still serves
  // the enclosing loop, from whose replay an inner body may be read.
  WhileLevel& level = a.loops.levels[a.loops.depth + 1];
  const uint32_t lineNumber = a.position.lineNumber;
  const uint16_t fileIndex = a.position.fileIndex;
  const uint32_t objectSourceIndex = a.position.objectSourceIndex;
  level.iterationCount = 0;
  level.startLine = lineNumber;
  level.startFileIndex = CurrentSourceFileIndex(a);
  level.record.condition = std::string(operands);
  level.record.body.clear();
  level.record.endwLine.clear();
  // Replayed lines take the file of the WHILE line from here; their numbers are worked out from
  // startLine.
  level.cursor = WhileReplayCursor{.nextLine = {},
                                   .delivered = 0,
                                   .fileIndex = fileIndex,
                                   .objectSourceIndex = objectSourceIndex,
                                   .endwDelivered = false};

  std::vector<std::string>& body = level.record.body;
  NestingCount nesting;
  std::string listingLine;
  std::string statement;
  bool complete = false;
  // The bound allows one line more than the limit because the ENDW line is stored too and taken
  // off again below.
  while (!complete && body.size() <= static_cast<std::size_t>(kMaxWhileLines) && !a.pass.mainFileEnded &&
         !a.pass.fatalStop) {
    FetchLine(a, listingLine, statement);
    // The listing line is kept for replay; the statement serves only to count the nesting.
    Store(a, body, listingLine);
    complete = nesting.Closes(statement);
  }

  if (!a.pass.fatalStop) {
    // Tested before the size, since a body of exactly the permitted length plus its ENDW also
    // exceeds kMaxWhileLines.
    if (complete) {
      level.record.endwLine = std::move(body.back());
      body.pop_back();
    } else if (body.size() > static_cast<std::size_t>(kMaxWhileLines)) {
      a.diag.Report(Diagnostic::WhileTooManyLines);
      // The loop is still opened, but with a condition that is never true. Reading goes on with
      // the same nesting count, without storing, so that the matching ENDW is found and kept.
      level.record.condition = "0";
      while (!a.pass.mainFileEnded && !a.pass.fatalStop) {
        FetchLine(a, listingLine, statement);
        level.record.endwLine = listingLine;
        if (nesting.Closes(statement)) break;
      }
    }
    if (a.pass.mainFileEnded) {
      // The level stays closed and no context is pushed, so there is nothing to undo.
      a.diag.Report(Diagnostic::Expected, "ENDW",
                    {UnclosedLoopNote(a, {.fileIndex = level.startFileIndex, .line = lineNumber})});
    } else {
      level.record.bodyLineCount = static_cast<uint16_t>(body.size());
      ++a.loops.depth;
      a.contexts.PushContext(ContextKind::WhileLoop);
    }
  }
  // The WHILE line is listed and reported under its own file and number.
  a.position.lineNumber = lineNumber;
  a.position.fileIndex = fileIndex;
  a.position.objectSourceIndex = objectSourceIndex;
  a.loops.captureActive = false;
}

std::optional<std::string> NextLoopLine(SourceContext& a) {
  WhileLevel& level = a.loops.levels[a.loops.depth];
  WhileReplayCursor& cursor = level.cursor;
  if (cursor.endwDelivered) {
    a.contexts.UnwindContext(ContextKind::WhileLoop);
    a.diag.Report(Diagnostic::IllegalNesting, "ENDW");
    CloseInnermostLoop(a);
    a.contexts.PopContext();
    return std::nullopt;
  }

  const std::vector<std::string>& body = level.record.body;
  bool finished = false;
  // An empty body has no line to start an iteration with: test the condition again.
  while (!cursor.nextLine && !finished) {
    // Errors in the condition are thus reported at the WHILE line.
    a.position.lineNumber = level.startLine;
    cursor.delivered = 0;
    finished = Evaluate(a, level.record.condition) == 0;
    // DoEndw reads a count of 0 as a loop that never ran. The limit is also what stops an empty
    // loop whose condition stays true.
    if (!finished && ++level.iterationCount > kMaxWhileIterations) {
      a.diag.Report(Diagnostic::WhileTooManyIterations);
      finished = true;
    }
    if (!body.empty()) cursor.nextLine = 0;
  }

  std::string line;
  if (finished) {
    line = level.record.endwLine;
    cursor.delivered = static_cast<uint16_t>(level.record.bodyLineCount + 1);
    cursor.nextLine.reset();
    cursor.endwDelivered = true;
  } else {
    line = body[*cursor.nextLine];
    ++cursor.delivered;
    // Past the last body line the cursor is emptied, which makes the next call test the condition
    // again.
    if (++*cursor.nextLine >= body.size()) cursor.nextLine.reset();
  }
  a.position.lineNumber = static_cast<uint32_t>(level.startLine + cursor.delivered);
  a.position.listedAddress = ListedAddress(a);
  a.position.fileIndex = cursor.fileIndex;
  a.position.objectSourceIndex = cursor.objectSourceIndex;
  return line;
}

void DoEndw(SourceContext& a, std::string_view, std::string_view operands) {
  if (!operands.empty()) a.diag.Report(Diagnostic::TooManyArguments, operands);
  if (a.loops.depth == 0) {
    a.diag.Report(Diagnostic::IllegalCondition, "ENDW");
    return;
  }
  const WhileLevel& level = a.loops.levels[a.loops.depth];
  // The body of a loop that never ran was not replayed, so its lines are listed here under their
  // own numbers. This must come before CloseInnermostLoop, which empties the body.
  if (level.iterationCount == 0) {
    const uint16_t count = level.record.bodyLineCount;
    for (uint16_t i = 1; i <= count; ++i) {
      a.listing.ClearCodeField();
      a.listing.SetLineFlags(kLineFlagsNewSourceLine);
      a.position.lineNumber = static_cast<uint32_t>(level.startLine + i);
      a.listing.ListSourceLine(level.record.body[i - 1]);
    }
    a.listing.ClearCodeField();
    a.position.lineNumber = static_cast<uint32_t>(level.startLine + count + 1);
  }
  CloseInnermostLoop(a);
  // Another block opened in the body is still open; it is unwound so that the pop below removes
  // the loop's own context.
  if (a.contexts.Top() != ContextKind::WhileLoop) {
    a.diag.Report(Diagnostic::IllegalNesting, "ENDW");
    a.contexts.UnwindContext(ContextKind::WhileLoop);
  }
  a.contexts.PopContext();
}

}  // namespace kesta
