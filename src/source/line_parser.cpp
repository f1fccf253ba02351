/*
 * Splits one statement into views of its label, operation and operands, and reports syntax
 * problems as it goes. ParseStatement runs a Parser for a single statement; its position moves
 * forward as NextToken takes words and TakeOperands takes the rest. The first word is looked up as
 * an operation before it is accepted as a label, so a known operation name is not taken as one.
 * Only after a label is a second word read, as an assignment operator or an operation. When ok
 * comes back false, a diagnostic has already been sent to the context.
 */
#include "source/line_parser.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "base/edit_distance.hpp"
#include "base/limits.hpp"
#include "base/text_helpers.hpp"
#include "diag/diagnostics.hpp"

namespace kesta {
namespace {

constexpr std::array<std::string_view, 10> kTwoCharOperators = {"+=", "++", "-=", "--", "*=",
                                                                "/=", "%=", "&=", "|=", "^="};

void SkipSpaces(std::string_view text, std::size_t& position) {
  while (position < text.size() && IsBlank(text[position])) ++position;
}

// The position comes by value, so looking past blanks leaves the caller's position alone.
bool AtEnd(std::string_view text, std::size_t position) {
  SkipSpaces(text, position);
  return position >= text.size();
}

// Operands run from the position to the end, without surrounding blanks.
std::string_view CollectOperands(std::string_view text, std::size_t& position) {
  const std::string_view rest = position < text.size() ? text.substr(position) : std::string_view{};
  // This uses up the whole statement, so the check for extra text in Classify then finds none.
  position = text.size();
  return Cut(TrimBlanks(rest), kMaxLineLength);
}

class Parser {
 public:
  Parser(std::string_view text, const ParseContext& context) : text_(text), c_(context) {}

  ParsedStatement Run();

 private:
  bool Classify(const Token& token);
  std::vector<DiagnosticNote> Hint(std::string_view word) const;
  void TakeOperands(bool wanted, bool required);

  std::string_view text_;
  const ParseContext& c_;
  std::size_t position_ = 0;
  ParsedStatement result_;
};

std::vector<DiagnosticNote> Parser::Hint(std::string_view word) const {
  // Only a report that will be shown is worth the search.
  if (!c_.tables.closestOperations || !c_.diag.Reporting()) return {};
  std::string text = DidYouMean(c_.tables.closestOperations(word));
  if (text.empty()) return {};
  return {DiagnosticNote{.site = {}, .text = std::move(text)}};
}

// With wanted false the position stays put, and Classify reports any text that follows as
// extraneous.
void Parser::TakeOperands(bool wanted, bool required) {
  if (!wanted) return;
  result_.operands = CollectOperands(text_, position_);
  if (result_.operands.empty() && required) {
    c_.diag.Report(Diagnostic::MissingArguments);
    result_.ok = false;
  }
}

// Returns false with nothing reported or stored, so Run can still take the first word as a label
// or report the second as an illegal operation.
bool Parser::Classify(const Token& token) {
  const bool column1 = token.start == 0 && c_.fixedFormat;
  auto match = [&](StatementKind kind, uint16_t index, std::optional<Diagnostic> warning) {
    if (column1 && warning) c_.diag.Report(*warning, token.text);
    result_.operation = Cut(token.text, kMaxNameLength);
    result_.kind = kind;
    result_.index = index;
  };
  const OperationTables& t = c_.tables;
  // Row 0 means no match, and a table whose function is not set is passed over. The first table
  // that knows the word wins.
  if (const uint16_t row = t.findInstruction ? t.findInstruction(token.text) : 0) {
    match(StatementKind::Instruction, row, Diagnostic::OpcodeInColumn1);
    const OperandRule rule = t.instructionRule(row);
    TakeOperands(rule != OperandRule::None, rule == OperandRule::Required);
  } else if (const uint16_t row = t.findSpecialMnemonic ? t.findSpecialMnemonic(token.text) : 0) {
    match(StatementKind::SpecialMnemonic, row, Diagnostic::PseudoOpInColumn1);
    const OperandRule rule = t.specialMnemonicRule(row);
    TakeOperands(rule != OperandRule::None, rule == OperandRule::Required);
  } else if (const uint16_t row = t.findDirective ? t.findDirective(token.text) : 0) {
    match(StatementKind::Directive, row,
          token.text.front() == '#' ? std::nullopt : std::optional{Diagnostic::DirectiveInColumn1});
    const OperandRule rule = t.directiveRule(row);
    TakeOperands(rule != OperandRule::None, rule == OperandRule::Required);
  } else if (t.isMacroName && t.isMacroName(Cut(token.text, kMaxNameLength))) {
    match(StatementKind::MacroCall, 0, Diagnostic::MacroCallInColumn1);
    // The operand list is optional here because BindArguments compares the number of arguments
    // with the parameters later.
    TakeOperands(true, false);
    return true;
  } else {
    return false;
  }
  if (!AtEnd(text_, position_)) c_.diag.Report(Diagnostic::ExtraneousArguments);
  return true;
}

ParsedStatement Parser::Run() {
  const Token first = NextToken(text_, position_);
  if (first.cls == TokenClass::Illegal) {
    c_.diag.Report(Diagnostic::IllegalCharacter, text_.substr(first.start, 1));
    result_.ok = false;
    return result_;
  }
  if (first.cls == TokenClass::End) return result_;
  if (IsAssignmentOperator(first.text)) {
    c_.diag.Report(Diagnostic::MissingSymbol);
    result_.ok = false;
    return result_;
  }
  if (Classify(first)) return result_;

  if (c_.fixedFormat && first.start != 0) c_.diag.Report(Diagnostic::LabelAfterColumn1, first.text, Hint(first.text));
  if (first.text.size() > kMaxNameLength) c_.diag.Report(Diagnostic::LabelTruncated, first.text);
  result_.label = Cut(first.text, kMaxNameLength);
  // Only a colon directly after the label is stepped over; in "L1 : nop" the blank comes first and
  // the colon is left for the next token.
  if (position_ < text_.size() && text_[position_] == ':') ++position_;

  const Token second = NextToken(text_, position_);
  if (second.cls == TokenClass::Illegal) {
    // While assembly is inactive, an illegal second word is passed over silently and the statement
    // keeps its label with ok true.
    if (c_.assemblyActive) {
      c_.diag.Report(Diagnostic::IllegalCharacter, text_.substr(second.start, 1));
      result_.ok = false;
    }
  } else if (second.cls == TokenClass::Word && IsAssignmentOperator(second.text)) {
    result_.operation = second.text;
    result_.kind = StatementKind::Assignment;
    // "N += 2" gives label N, operation += and operands "2", while "N ++" is complete without a
    // value.
    if (second.text != "++" && second.text != "--") {
      result_.operands = CollectOperands(text_, position_);
      if (result_.operands.empty()) {
        c_.diag.Report(Diagnostic::MissingArguments);
        result_.ok = false;
      }
    }
  } else if (second.cls == TokenClass::Word && !Classify(second)) {
    c_.diag.Report(Diagnostic::IllegalOpcode, second.text, Hint(second.text));
    result_.ok = false;
  }
  return result_;
}

}  // namespace

bool IsAssignmentOperator(std::string_view word) {
  constexpr std::array<std::string_view, 13> kOperators = {"=",  "+=", "++", "-=", "--",  "*=", "/=",
                                                           "%=", "&=", "|=", "^=", "<<=", ">>="};
  return std::find(kOperators.begin(), kOperators.end(), word) != kOperators.end();
}

// Skips blanks, then returns the next word and moves the position behind it. At the end or on an
// illegal character the text stays empty and the position stays there, so the caller uses start to
// name the character.
Token NextToken(std::string_view text, std::size_t& position) {
  SkipSpaces(text, position);
  Token token;
  token.start = position;
  if (position >= text.size()) return token;
  const std::string_view rest = text.substr(position);
  std::size_t length = 0;
  // The single = is tested first, so "==5" gives the token = and leaves "=5" unread.
  if (rest.front() == '=') {
    length = 1;
  } else {
    for (std::string_view op : kTwoCharOperators)
      if (rest.starts_with(op)) length = 2;
    if (!length && (rest.starts_with("<<=") || rest.starts_with(">>="))) length = 3;
  }
  if (!length) {
    if (!IsIdentifierStart(static_cast<unsigned char>(rest.front()))) {
      token.cls = TokenClass::Illegal;
      return token;
    }
    length = 1;
    while (length < rest.size() && IsIdentifierChar(static_cast<unsigned char>(rest[length]))) ++length;
  }
  token.cls = TokenClass::Word;
  token.text = rest.substr(0, length);
  position += length;
  return token;
}

ParsedStatement ParseStatement(std::string_view text, const ParseContext& context) {
  return Parser(text, context).Run();
}

}  // namespace kesta
