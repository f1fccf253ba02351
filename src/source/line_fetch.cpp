#include "source/line_fetch.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "base/limits.hpp"
#include "base/text_helpers.hpp"
#include "source/macros.hpp"
#include "source/source_context.hpp"
#include "source/substitution.hpp"
#include "source/while_loops.hpp"

namespace kesta {
namespace {

// Lines that test a name as written are never substituted.
constexpr std::array<std::string_view, 4> kNameTestWords = {"IFDEF", "#IFDEF", "IFNDEF", "#IFNDEF"};
// Lines that name a definition get only macro arguments substituted.
constexpr std::array<std::string_view, 4> kDefinitionWords = {"UNDEFINE", "#UNDEFINE", "DEFINE", "#DEFINE"};

void NextRawLine(SourceContext& a, std::string& line) {
  for (bool got = false; !got;) {
    switch (a.contexts.InnermostSource()) {
      case ContextKind::MacroExpansion:
        if (const std::string* body = NextMacroLine(a)) {
          line.assign(*body);
          got = true;
        }
        break;
      case ContextKind::WhileLoop:
        if (std::optional<std::string> body = NextLoopLine(a)) {
          line = std::move(*body);
          got = true;
        }
        break;
      default: {
        const bool enhanced = a.processor.core == CoreKind::Enhanced16;
        const bool progress = !a.pass.pass1 && !a.listing.ToConsole();
        a.source.ReadFileLine(a.pass, a.position, a.location.counter, a.diag, enhanced, progress, line);
        got = true;
      }
    }
  }
  a.listing.SetLineFlags(kLineFlagsNewSourceLine);
}

// Macro arguments in the listing line before its comment; the comment moves back towards its
// old column where the text grew and blanks allow it.
void SubstituteListingLine(SourceContext& a, std::string& listingLine, std::size_t comment) {
  const std::string_view commentText = std::string_view(listingLine).substr(comment);
  std::string result = SubstituteText(a, listingLine, SubstitutionMode::ArgumentsOnly, comment, true);
  // A #v( that closes after the semicolon takes the comment's start with it: nothing to move.
  if (result.ends_with(commentText)) {
    std::size_t newComment = result.size() - commentText.size();
    while (newComment > comment && newComment >= 2 && result[newComment - 1] == ' ' && result[newComment - 2] == ' ') {
      result.erase(newComment - 1, 1);
      --newComment;
    }
  }
  listingLine = std::string(Cut(result, kMaxLineLength));
}

}  // namespace

std::string_view FirstWord(std::string_view statement) {
  std::size_t start = 0;
  while (start < statement.size() && statement[start] == ' ') ++start;
  std::size_t end = start;
  while (end < statement.size() && !IsBlank(statement[end])) ++end;
  return statement.substr(start, end - start);
}

bool IsOneOf(std::string_view word, std::span<const std::string_view> words) {
  return std::any_of(words.begin(), words.end(), [word](std::string_view w) { return EqualsIgnoreCase(word, w); });
}

bool FirstWordIsOneOf(std::string_view statement, std::span<const std::string_view> words) {
  return IsOneOf(FirstWord(statement), words);
}

uint16_t ListedAddress(const SourceContext& a) {
  return ListedAddressOf(a.location.counter, a.processor.core == CoreKind::Enhanced16);
}

void FetchLine(SourceContext& a, std::string& listingLine, std::string& statementText) {
  // A relocation belongs to the words of the line whose operand asked for it.
  a.eval.relocationHandle = 0;
  NextRawLine(a, listingLine);

  const std::size_t comment = CommentPosition(listingLine);
  if (!a.settings.caseSensitive) UpperCaseOutsideQuotes(listingLine, comment);
  statementText.assign(listingLine, 0, comment);

  const std::string_view firstWord = FirstWord(statementText);
  const bool nameTest = IsOneOf(firstWord, kNameTestWords);
  const bool definition = IsOneOf(firstWord, kDefinitionWords);
  const bool capturing = a.macros.capture.active;
  if (!nameTest && !definition && !capturing) {
    if (SubstitutionCanChange(a, statementText, SubstitutionMode::Full))
      statementText = SubstituteText(a, statementText, SubstitutionMode::Full, kMaxLineLength, true);
  } else if (definition) {
    statementText = SubstituteText(a, statementText, SubstitutionMode::ArgumentsOnly, kMaxLineLength - 1, false);
  }
  while (!statementText.empty() && IsBlank(statementText.back())) statementText.pop_back();

  // The statement's substitution has reported its problems already.
  if (!a.pass.pass1 && !nameTest && !definition && !capturing && !a.loops.captureActive &&
      SubstitutionCanChange(a, listingLine, SubstitutionMode::ArgumentsOnly)) {
    const Diagnostics::Mute mute(a.diag);
    SubstituteListingLine(a, listingLine, comment);
  }
}

}  // namespace kesta
