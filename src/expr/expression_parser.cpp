/*
 * Builds an expression tree from operand text in one pass from left to right. Parse asks NextToken
 * for one token at a time and lets an Insert method hang it on the tree built so far. Groups and
 * the right operands of unary or tighter binary operators are cut out as text and parsed by a
 * nested Parse with its own root, into the same tree. The first syntax error clears the shared ok
 * flag, which stops every level.
 */
#include "expr/expression_parser.hpp"

#include <algorithm>
#include <optional>

#include "base/limits.hpp"
#include "base/text_helpers.hpp"
#include "expr/expr_context.hpp"
#include "expr/numeric_literal.hpp"
#include "expr/relocation.hpp"

namespace kesta {
namespace {

// Each character here must have a binary operator in FindCharacterOperator, whose result NextToken
// dereferences unchecked. Plus and minus are left out because they can also be unary.
constexpr std::string_view kOneCharacterOperators = "*/&|^%<>";

enum class TokenClass : uint8_t { None, Operand, Binary, Unary, OpenGroup, CloseGroup };

// The default class None marks the end of the text; it is also what remains after an illegal
// character. Only the field that belongs to the class is meaningful.
struct Token {
  TokenClass cls = TokenClass::None;
  Operator op = Operator::Add;
  NodeIndex operand = kNoNode;
};

// Unknown is accepted, so a name without a symbol entry passes with the value 0.
bool AllowedInOperand(SymbolKind kind) {
  switch (kind) {
    case SymbolKind::AddressLabel:
    case SymbolKind::Constant:
    case SymbolKind::LocalName:
    case SymbolKind::Unknown:
    case SymbolKind::Variable:
    case SymbolKind::External:
    case SymbolKind::Global:
    case SymbolKind::SectionName: return true;
    default: break;
  }
  return false;
}

void SkipBlanks(std::string_view text, std::size_t& position) {
  while (position < text.size() && IsBlank(text[position])) ++position;
}

// Every nested read works on a strictly shorter part of the text, so the recursion depth is
// bounded by the text length, which Evaluate caps. Nodes are added to the tree as they are
// read; a node is reached by its index only, since adding one may move the others.
class Parser {
 public:
  Parser(ExprContext& a, ExprTree& tree, bool& ok) : a_(a), tree_(tree), ok_(ok) {}

  // For 8-2-1 the root is first 8, then the minus with 8 on its left and its right side open,
  // which 2 fills. The second minus takes that whole tree as its left side, giving (8-2)-1 = 5.
  NodeIndex Parse(std::string_view text, std::size_t& position) {
    NodeIndex root = kNoNode;
    while (ok_) {
      const Token token = NextToken(text, position, root);
      switch (token.cls) {
        case TokenClass::None: return Finish(root);
        case TokenClass::OpenGroup:
          --position;  // back onto the parenthesis: the group is read as one operand
          InsertGroup(root, text, position);
          break;
        // Groups are consumed whole by InsertGroup, so a closing parenthesis met here has no
        // partner.
        case TokenClass::CloseGroup: Fail(Diagnostic::UnmatchedCloseParenthesis); break;
        case TokenClass::Binary: InsertBinary(root, token.op, text, position); break;
        case TokenClass::Unary: InsertUnary(root, token.op, text, position); break;
        case TokenClass::Operand: InsertOperand(root, token.operand); break;
      }
    }
    return root;
  }

 private:
  void Fail(Diagnostic error, std::string_view text = {}) {
    a_.diag.Report(error, text);
    ok_ = false;
  }

  NodeIndex Finish(NodeIndex root) {
    // Only a binary operator lifted to the root waits for its operand, as in "2+"; the others read
    // theirs at once and report a missing one themselves. Testing ok_ first prevents a second
    // error after an illegal character.
    if (ok_ && root != kNoNode && tree_[root].IsOpenBinary()) Fail(Diagnostic::MissingArguments);
    return root;
  }

  NodeIndex MakeOperand(int32_t value) {
    ExprNode node;
    node.value = value;
    return tree_.Add(node);
  }

  // The new node has no operands yet, so a binary one counts as open until its right side is set.
  NodeIndex MakeOperator(Operator op) {
    const OperatorRow& row = OperatorInfo(op);
    ExprNode node;
    node.kind = row.unary ? NodeKind::Unary : NodeKind::Binary;
    node.op = op;
    node.precedence = row.precedence;
    return tree_.Add(node);
  }

  // A tree with a complete left side: a following + or - is binary.
  bool HasLeftSide(NodeIndex root) const {
    return root != kNoNode && (tree_[root].kind == NodeKind::Operand || tree_[root].right != kNoNode);
  }

  // Starts at position 0 with an empty root, so the part is read apart from the expression around
  // it. Blank text gives kNoNode, which the callers turn into an error.
  NodeIndex ParsePart(std::string_view part) {
    std::size_t position = 0;
    return Parse(part, position);
  }

  // The root is needed only to tell a sign from a binary plus or minus. Operands are tried before
  // operators, since a literal may start with a punctuation character such as a dot or a quote.
  Token NextToken(std::string_view text, std::size_t& position, NodeIndex root) {
    SkipBlanks(text, position);
    Token token;
    if (position >= text.size()) return token;
    if (ScanOperand(text, position, token)) return token;

    const char c = text[position];
    const char next = position + 1 < text.size() ? text[position + 1] : '\0';
    // Pairs are tried first, so that a two-character operator is not split into two single ones.
    if (const auto pair = FindPairOperator(c, next)) {
      position += 2;
      token.cls = TokenClass::Binary;
      token.op = *pair;
      return token;
    }
    ++position;
    if (kOneCharacterOperators.find(c) != std::string_view::npos) {
      token.cls = TokenClass::Binary;
      token.op = *FindCharacterOperator(c, false);
    } else if (c == '(' || c == ')') {
      token.cls = c == '(' ? TokenClass::OpenGroup : TokenClass::CloseGroup;
    } else if (c == '!' || c == '~') {
      token.cls = TokenClass::Unary;
      token.op = *FindCharacterOperator(c, true);
    } else if (c == '$') {
      token.cls = TokenClass::Operand;
      token.operand = LocationOperand();
    } else if (c == '+' || c == '-') {
      // A blank or the end of the text after the sign makes it binary even without a left side, so
      // "- 3" ends in a missing-argument error while "-3" is a negation. In "2*-3" the root is
      // still open, so the minus is unary.
      const bool binary = position >= text.size() || IsBlank(text[position]) || HasLeftSide(root);
      token.cls = binary ? TokenClass::Binary : TokenClass::Unary;
      token.op = *FindCharacterOperator(c, !binary);
    } else {
      Fail(Diagnostic::IllegalCharacter, text.substr(position - 1, 1));
    }
    return token;
  }

  // A literal, a symbol or a word operator; false (position unchanged) when none starts here.
  bool ScanOperand(std::string_view text, std::size_t& position, Token& token) {
    // Literals go before names, because a form such as H'1F' starts with a letter. A bad digit is
    // reported by the scanner but leaves ok_ set, so parsing goes on.
    if (auto literal = ScanNumericLiteral(a_.diag, a_.eval.radix, text, position)) {
      token.cls = TokenClass::Operand;
      token.operand = MakeOperand(literal->value);
      return true;
    }
    if (!IsIdentifierStart(static_cast<unsigned char>(text[position]))) return false;
    const std::size_t start = position;
    while (position < text.size() && IsIdentifierChar(static_cast<unsigned char>(text[position]))) ++position;
    // Only the name is cut; the position has already passed the whole identifier, so the excess is
    // not read as another token.
    const std::string_view name = Cut(text.substr(start, position - start), kMaxNameLength);

    // Operator words win over symbols: a symbol with such a name is not looked up here.
    if (const auto word = FindWordOperator(name)) {
      token.cls = TokenClass::Unary;
      token.op = *word;
      return true;
    }
    token.cls = TokenClass::Operand;
    token.operand = SymbolOperand(name);
    return true;
  }

  NodeIndex SymbolOperand(std::string_view name) {
    const SymbolEntry* entry = a_.symbols.OperandSymbol(name);
    ExprNode node;
    node.value = entry ? entry->value : 0;
    node.symbolKind = entry ? entry->kind : SymbolKind::Unknown;
    node.section = static_cast<int16_t>(entry ? entry->section : -1);
    node.symbolId = entry ? entry->objectSymbol : -1;
    // The report does not clear ok_: the node is still added with the symbol's value, and parsing
    // continues.
    if (!AllowedInOperand(node.symbolKind)) a_.diag.Report(Diagnostic::InvalidLabelInOperand);
    return tree_.Add(node);
  }

  // In an object module the current location is a label of its section, so it relocates.
  NodeIndex LocationOperand() {
    const auto here = static_cast<int32_t>(a_.processor.ToAddressUnit(static_cast<uint32_t>(a_.location.counter)));
    if (!a_.settings.objectMode) return MakeOperand(here);
    // The label is then read like any named symbol, which gives the node its section and symbol
    // id. Without a label the plain address is used.
    const std::optional<std::string> label = DefineLocationLabel(a_, here);
    return label ? SymbolOperand(*label) : MakeOperand(here);
  }

  // The text of one operand: a group, a quoted run, or one character with the identifier
  // characters after it, each possibly after a minus sign.
  std::string_view ReadSingleOperand(std::string_view text, std::size_t& position) {
    SkipBlanks(text, position);
    const std::size_t start = position;
    if (position < text.size() && text[position] == '-') ++position;
    if (position >= text.size()) return {};
    const char c = text[position];
    if (c == '(') {
      position = MatchingParenthesis(text, position);
    } else if (c == '\'' || c == '"') {
      position = QuotedRunEnd(text, position);
    } else {
      ++position;
      while (position < text.size() && IsIdentifierChar(static_cast<unsigned char>(text[position]))) ++position;
      if (position < text.size() && text[position] == '\'') position = QuotedRunEnd(text, position);
    }
    return text.substr(start, position - start);
  }

  // One past the ")" that closes the "(" at open; the end of the text, with error 109, when
  // there is none.
  std::size_t MatchingParenthesis(std::string_view text, std::size_t open) {
    // In "(1+(2))" the depth goes 1, 2, 1, 0, and only the last parenthesis ends the search.
    // Quoted runs are jumped over, so the character in ')' is not counted.
    int depth = 0;
    for (std::size_t i = open; i < text.size();) {
      const char c = text[i];
      if (c == '\'' || c == '"') {
        i = QuotedRunEnd(text, i);
        continue;
      }
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) return i + 1;
      ++i;
    }
    Fail(Diagnostic::UnmatchedOpenParenthesis);
    return text.size();
  }

  // The right operand that an operator reads at once.
  NodeIndex ReadRightOperand(std::string_view text, std::size_t& position) {
    const std::string_view operand = ReadSingleOperand(text, position);
    if (!ok_) return kNoNode;
    const NodeIndex tree = ParsePart(operand);
    if (ok_ && tree == kNoNode) Fail(Diagnostic::MissingArguments);
    return tree;
  }

  // The text still has both parentheses, which are stripped before the nested parse. An empty
  // group "()" is an error.
  void InsertGroup(NodeIndex& root, std::string_view text, std::size_t& position) {
    const std::string_view group = ReadSingleOperand(text, position);
    if (!ok_) return;
    const NodeIndex inside = ParsePart(group.substr(1, group.size() - 2));
    if (!ok_) return;
    if (inside == kNoNode) {
      Fail(Diagnostic::IllegalArgument);
      return;
    }
    // The group then stands as one operand: a following operator is compared with the group's
    // precedence, not with that of the operator inside. Otherwise a tighter * after (1+2) would
    // take over the 2 and give 1+(2*3). A plain operand needs no mark.
    if (tree_[inside].IsOperator()) tree_[inside].precedence = kGroupPrecedence;
    InsertOperand(root, inside);
  }

  // The operand becomes the root or fills an open right side; with neither possible, as in "2 3",
  // an operator is missing.
  void InsertOperand(NodeIndex& root, NodeIndex node) {
    if (root == kNoNode) {
      root = node;
    } else if (tree_[root].IsOpenBinary()) {
      tree_[root].right = node;
    } else {
      Fail(Diagnostic::MissingOperator);
    }
  }

  void InsertBinary(NodeIndex& root, Operator op, std::string_view text, std::size_t& position) {
    if (root == kNoNode || tree_[root].IsOpenBinary()) {
      Fail(Diagnostic::MissingArguments);
      return;
    }
    const NodeIndex node = MakeOperator(op);
    // When the root binds at least as tightly, the new operator goes on top and stays open for the
    // next token. Equal precedence counts here, which makes such operators group from the left.
    if (tree_[root].kind == NodeKind::Operand || tree_[root].precedence >= tree_[node].precedence) {
      tree_[node].left = root;
      root = node;
      return;
    }
    // The root's right side may itself be an operator node. With three operators of rising
    // precedence, a op1 b op2 c op3 d becomes a op1 ((b op2 c) op3 d).
    tree_[node].left = tree_[root].right;
    tree_[root].right = node;
    const NodeIndex right = ReadRightOperand(text, position);
    tree_[node].right = right;
  }

  void InsertUnary(NodeIndex& root, Operator op, std::string_view text, std::size_t& position) {
    // A unary operator may stand only at the start or on the open right side of the root; the two
    // errors tell a bare operand or unary root from a complete binary one.
    if (root != kNoNode && tree_[root].kind != NodeKind::Binary) {
      Fail(Diagnostic::MissingArguments);
      return;
    }
    if (root != kNoNode && tree_[root].right != kNoNode) {
      Fail(Diagnostic::MissingOperator);
      return;
    }
    const NodeIndex node = MakeOperator(op);
    if (root != kNoNode) {
      tree_[root].right = node;
    } else {
      root = node;
    }
    // Reading the operand adds nodes and may move the others, so the node is looked up again by
    // its index afterwards.
    const NodeIndex right = ReadRightOperand(text, position);
    tree_[node].right = right;
  }

  ExprContext& a_;
  ExprTree& tree_;
  bool& ok_;
};

}  // namespace

void ParseExpression(ExprContext& a, ExprTree& tree, std::string_view text, std::size_t maximumLength,
                     std::size_t& position, bool& ok) {
  // The tree's earlier content and all indexes into it end here. On success the whole cut text has
  // been read; after an error the root may be incomplete, so the caller must test ok first.
  tree.Clear();
  Parser parser(a, tree, ok);
  // No text of the assembler is longer, and the cut keeps the recursion shallow.
  tree.root = parser.Parse(Cut(text, std::min(maximumLength, kMaxTextLength)), position);
}

}  // namespace kesta
