/*
 * Rewrites a source statement by cutting it into words, quoted runs and runs of other characters,
 * and replacing those that name a macro argument or a text definition, along with
 * word#v(expression). SubstituteText first asks SubstitutionCanChange whether a scan is
 * worthwhile, then runs one Substituter. Its Scan sends a replacement that differs from the word
 * back through Part to be scanned again, so replacements nest until a limit is met. A definition
 * with parameters has its arguments expanded by a further Substituter on the same budget, and
 * ReplaceParameters then puts them into the definition's text.
 */
#include "source/substitution.hpp"

#include <algorithm>
#include <optional>

#include "base/limits.hpp"
#include "base/text_helpers.hpp"
#include "expr/evaluator.hpp"
#include "source/argument_text.hpp"
#include "source/define_table.hpp"
#include "source/macros.hpp"
#include "source/source_context.hpp"

namespace kesta {
namespace {

// The scan of the text itself is level 1; an eighth level is refused and yields empty text. With
// FOO defined as FOO+1, the word FOO therefore ends as +1 six times over, with one report.
constexpr int kMaxRescanDepth = 7;
// Arguments of a definition call are substituted by a nested call; these bound the nesting of
// such calls and the total work of one line, so no definition can recurse without end.
constexpr int kMaxArgumentNesting = 8;
constexpr int kMaxPartsPerLine = 20000;

bool IsQuote(char c) { return c == '"' || c == '\''; }
bool IsIdentifier(char c) { return IsIdentifierChar(static_cast<unsigned char>(c)); }

// Shared by one top-level call and the nested calls for definition arguments.
struct SubstitutionBudget {
  // Only grows while a line is processed, whereas nesting falls again when an argument call
  // returns.
  int parts = 0;
  int nesting = 0;
  bool tooComplexReported = false;
};

// The position must lie inside s and not on a space: there the token would be empty, the position
// would not move and Scan would loop forever. FOO+BAR gives FOO, + and BAR.
std::string_view NextSubstitutionToken(std::string_view s, std::size_t& position) {
  const std::size_t start = position;
  if (IsIdentifier(s[position])) {
    while (position < s.size() && IsIdentifier(s[position])) ++position;
  } else if (IsQuote(s[position])) {
    position = EndOfQuotedRun(s, position);
  } else {
    while (position < s.size() && !IsIdentifier(s[position]) && s[position] != ' ' && !IsQuote(s[position])) ++position;
  }
  return s.substr(start, position - start);
}

// word#v: the first "#V" of the token, in any case, is its last two characters.
bool EndsWithV(std::string_view token) {
  // a#v passes, but a#vb#v does not, because its first #v is followed by more text.
  for (std::size_t i = 0; i + 1 < token.size(); ++i)
    if (token[i] == '#' && ToUpper(token[i + 1]) == 'V') return i + 2 == token.size();
  return false;
}

// An object serves a single Run, since overflow_ is never cleared. Depth and overflow belong to
// the object; the budget outlives it.
class Substituter {
 public:
  Substituter(SourceContext& a, SubstitutionMode mode, std::size_t limit, bool resolveV, SubstitutionBudget& budget)
      : a_(a), topMode_(mode), limit_(limit), resolveV_(resolveV), budget_(budget) {}

  std::string Run(std::string_view text) {
    std::string result = Part(text, topMode_);
    if (topMode_ == SubstitutionMode::ArgumentsOnly) {
      // A token that starts before the limit may end after it. With limit 10 and a token at
      // positions 8 to 12, the tail starts at 13, so nothing is copied twice.
      const std::size_t rest = std::max(std::min(limit_, text.size()), topEnd_);
      if (rest < text.size()) result += text.substr(rest);
    }
    if (overflow_) a_.diag.Report(Diagnostic::ExpandedLineTooLong);
    return result;
  }

 private:
  void TooComplex() {
    if (!budget_.tooComplexReported) a_.diag.Report(Diagnostic::SubstitutionTooComplex);
    budget_.tooComplexReported = true;
  }

  // Each level of scanning passes through here to be counted. After an overflow it returns empty
  // text without a report, as Run reports that once at the end.
  std::string Part(std::string_view s, SubstitutionMode mode) {
    ++depth_;
    std::string out;
    if (depth_ > kMaxRescanDepth || ++budget_.parts > kMaxPartsPerLine) {
      TooComplex();
    } else if (!overflow_) {
      out = Scan(s, mode);
    }
    --depth_;
    return out;
  }

  std::string Scan(std::string_view s, SubstitutionMode mode) {
    std::string out;
    out.reserve(s.size());
    // Only the top level of an arguments-only call stops at the limit.
    const bool top = depth_ == 1;
    const bool keepColumns = top && topMode_ == SubstitutionMode::ArgumentsOnly;
    const std::size_t end = keepColumns ? std::min(limit_, s.size()) : s.size();
    std::size_t position = 0;
    while (position < end && s[position] == ' ') out += s[position++];
    while (position < end) {
      // Owns the characters that token views after a #v, so it must live as long as the token
      // does.
      std::string resolved;
      std::string_view token = NextSubstitutionToken(s, position);
      if (EndsWithV(token) && position < s.size() && s[position] == '(') {
        // The joined word is looked up like any other: in full mode, L#v(2+3) becomes L5 and is
        // then replaced if L5 is a definition.
        resolved = ResolveV(token, s, position, mode);
        token = resolved;
      }
      const bool spaceFollows = position < s.size() && s[position] == ' ';

      std::optional<std::string> replacement =
          mode == SubstitutionMode::ArgumentsOnly ? Argument(token) : SubstituteWord(token, s, position);
      // A replacement equal to the word is not scanned again, so a definition that stands for its
      // own name ends here.
      if (replacement && *replacement != token) *replacement = Part(*replacement, mode);
      const std::string_view text = replacement ? std::string_view(*replacement) : token;
      if (out.size() + text.size() > kMaxLineLength) overflow_ = true;
      out += text;

      // If an 8-character word at the line start becomes AB, six spaces are added, and the text
      // behind it stays in its column. A longer replacement pushes that text right.
      if (keepColumns && spaceFollows && out.size() < position) out.append(position - out.size(), ' ');
      while (position < end && s[position] == ' ') out += s[position++];
      // The loop goes on after the cut, so position still reaches the end and Run appends the
      // right tail.
      if (out.size() > kMaxLineLength) {
        overflow_ = true;
        out.resize(kMaxLineLength);
      }
    }
    if (top) topEnd_ = position;
    return out;
  }

  // token#v(expression) at position, which is on the "(".
  std::string ResolveV(std::string_view token, std::string_view s, std::size_t& position, SubstitutionMode mode) {
    std::string inner;
    if (const auto close = MatchingParenthesis(s, position)) {
      inner = std::string(s.substr(position + 1, *close - position - 1));
      position = *close + 1;
    } else {
      a_.diag.Report(Diagnostic::UnmatchedOpenParenthesis);
      ++position;
    }
    // The expression is expanded in full mode even when the statement around it takes macro
    // arguments only.
    inner = Part(inner, SubstitutionMode::Full);
    const std::string prefix = Part(token.substr(0, token.size() - 2), mode);
    if (resolveV_) return prefix + std::to_string(Evaluate(a_, inner));
    return prefix + "#v(" + inner + ")";
  }

  // A macro argument that differs from the word, or null.
  std::optional<std::string> Argument(std::string_view token) const {
    const std::string* argument = FindArgument(a_, token);
    if (argument && *argument != token) return *argument;
    return std::nullopt;
  }

  // The text in place of the word, or null when the word stays.
  std::optional<std::string> SubstituteWord(std::string_view token, std::string_view s, std::size_t& position) {
    // A macro argument hides a definition of the same name.
    if (std::optional<std::string> argument = Argument(token)) return argument;
    const DefineEntry* entry = a_.defines.Find(token);
    if (!entry) return std::nullopt;
    a_.symbols.RecordReference(token, ReferenceMark::Reference);
    const std::vector<std::string> parameters = entry->parameters;
    std::string replacement = entry->replacement;
    if (parameters.empty()) return replacement;

    // Kept apart from position, which moves only once the form of the call is known. Without a
    // parenthesis, the whole rest of the text is taken as arguments.
    std::size_t at = position;
    while (at < s.size() && s[at] == ' ') ++at;
    std::string arguments;
    if (at < s.size() && s[at] == '(') {
      if (const auto close = MatchingParenthesis(s, at)) {
        arguments = Nested(s.substr(at + 1, *close - at - 1));
        position = *close + 1;
      } else {
        a_.diag.Report(Diagnostic::UnmatchedOpenParenthesis);
        position = at + 1;
      }
    } else {
      arguments = Nested(s.substr(at));
      position = s.size();
    }
    // Past the budget the arguments are cut short: counting them would only add noise.
    if (budget_.tooComplexReported) return replacement;
    const std::size_t count = CountArguments(arguments);
    if (count > parameters.size()) {
      a_.diag.Report(Diagnostic::TooManyArguments);
      return replacement;
    }
    if (count < parameters.size()) {
      a_.diag.Report(Diagnostic::MissingArguments);
      return replacement;
    }
    return ReplaceParameters(std::move(replacement), arguments, parameters);
  }

  // The arguments of a definition call: a call of its own, with its own depth and limit.
  std::string Nested(std::string_view text) {
    if (budget_.nesting >= kMaxArgumentNesting) {
      TooComplex();
      return {};
    }
    ++budget_.nesting;
    // Starts at depth 0 again, which is why the shared nesting count is needed. A #v() inside
    // arguments is evaluated even if the outer call leaves it as text.
    std::string result = Substituter(a_, SubstitutionMode::Full, kMaxLineLength, true, budget_).Run(text);
    --budget_.nesting;
    return result;
  }

  SourceContext& a_;
  const SubstitutionMode topMode_;
  const std::size_t limit_;
  const bool resolveV_;
  SubstitutionBudget& budget_;
  int depth_ = 0;
  bool overflow_ = false;
  std::size_t topEnd_ = 0;
};

}  // namespace

bool SubstitutionCanChange(const SourceContext& a, std::string_view text, SubstitutionMode mode) {
  // Without a definition, a macro argument or a "#v(" nothing can change: most lines of most
  // programs, which then skip the scan.
  const bool argumentsPossible = a.nesting.macroDepth > 0;
  // Arguments-only mode can ignore definitions here: they matter to it only inside #v(), which the
  // search for # catches.
  const bool definitionsPossible = mode == SubstitutionMode::Full && a.defines.Size() > 0;
  return argumentsPossible || definitionsPossible || text.size() > kMaxLineLength ||
         text.find('#') != std::string_view::npos;
}

std::string SubstituteText(SourceContext& a, std::string_view text, SubstitutionMode mode, std::size_t limit,
                           bool resolveV) {
  if (!SubstitutionCanChange(a, text, mode)) return std::string(text);
  SubstitutionBudget budget;
  return Substituter(a, mode, limit, resolveV, budget).Run(text);
}

std::string ReplaceParameters(std::string body, std::string_view arguments,
                              const std::vector<std::string>& parameters) {
  const std::vector<std::string> values = SplitArguments(arguments);
  for (std::size_t i = 0; i < parameters.size() && i < values.size(); ++i) {
    const std::string& name = parameters[i];
    std::size_t at = 0;
    while ((at = body.find(name, at)) != std::string::npos) {
      const std::size_t after = at + name.size();
      const bool startsWord = at == 0 || !IsIdentifier(body[at - 1]);
      // The #V( case lets a parameter n be replaced in n#v(1), where the name is directly followed
      // by the suffix.
      const bool endsWord = after == body.size() || !IsIdentifier(body[after]) ||
                            EqualsIgnoreCase(std::string_view(body).substr(after, 3), "#V(");
      if (startsWord && endsWord) {
        body.replace(at, name.size(), values[i]);
        // Steps over the inserted value; with a+1 given for a, searching it again would never end.
        at += values[i].size();
      } else {
        ++at;
      }
    }
  }
  return body;
}

}  // namespace kesta
