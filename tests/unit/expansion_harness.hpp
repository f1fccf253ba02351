#pragma once
// Runs both passes over a source text with a small line loop of its own: directives and macro
// calls are dispatched, and the statements that would be encoded are recorded instead, with
// their line numbers. Pass 2's diagnostics and listing are kept for the checks.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/text_helpers.hpp"
#include "directives/directive_table.hpp"
#include "driver/assembly.hpp"
#include "platform/memory_file_system.hpp"
#include "source/conditionals.hpp"
#include "source/define_directives.hpp"
#include "source/line_fetch.hpp"
#include "source/line_parser.hpp"
#include "source/macros.hpp"

namespace kesta::expansion_testing {

// Equality compares the fields in full, so a wrong line number fails a test just as a wrong
// operand does.
struct Statement {
  uint32_t line;
  std::string operation;
  std::string operands;
  bool fromMacro;
  friend bool operator==(const Statement&, const Statement&) = default;
};

// GoogleTest prints mismatches through this operator, for example 4:MOVLW 1 (M) for a statement
// from a macro.
inline std::ostream& operator<<(std::ostream& out, const Statement& e) {
  return out << e.line << ':' << e.operation << ' ' << e.operands << (e.fromMacro ? " (M)" : "");
}

class ExpansionRun {
 public:
  // The callbacks set here capture this, so the object must not be copied or moved afterwards.
  ExpansionRun() {
    a.pass.pass1 = false;  // direct calls report as in pass 2
    a.diag.SetSite(DiagnosticSite{
        .assemblyActive = [this] { return AssemblyActive(a); },
        .describe = {},
        .listDiagnostic = [this](std::string_view line) { diagnostics.emplace_back(line); },
        .listingToConsole = {},
    });
    // Row 0 means not found, so the rows start at 1. The three instructions cover the operand
    // rules: NOP takes none, MOVLW requires some and EMIT accepts either.
    tables_.findInstruction = [](std::string_view word) -> uint16_t {
      const std::string upper = UpperCase(word);
      return upper == "NOP" ? 1 : upper == "MOVLW" ? 2 : upper == "EMIT" ? 3 : 0;
    };
    tables_.instructionRule = [](uint16_t row) {
      return row == 1 ? OperandRule::None : row == 2 ? OperandRule::Required : OperandRule::Optional;
    };
    tables_.findSpecialMnemonic = [](std::string_view) -> uint16_t { return 0; };
    tables_.specialMnemonicRule = [](uint16_t) { return OperandRule::None; };
    tables_.findDirective = [](std::string_view word) { return FindDirective(word); };
    tables_.directiveRule = [](uint16_t row) { return DirectiveOperandRule(row); };
    tables_.isMacroName = [this](std::string_view word) { return IsMacroName(a.macros, word); };
  }
  void Run(const std::string& source) {
    files.Put("in.asm", source);
    ASSERT_TRUE(a.source.OpenMain("in.asm"));
    a.listing.OpenListing(files, "in.lst");
    for (const bool pass1 : {true, false}) {
      a.pass.pass1 = pass1;
      ResetPassFields(a);
      // Set after ResetPassFields, so the pass starts from the test's count whatever the reset
      // leaves there.
      a.nesting.macroCallCounter = firstMacroCallCount;
      a.source.RestartMain();
      // Pass 2 meets the definitions again from the top. Macros and defines left over from pass 1
      // would be visible ahead of the lines that define them.
      if (!pass1) {
        a.source.ResetLineCounters();
        a.symbols.PurgeBeforePass2();
        DiscardAllMacros(a.macros);
        RestartDefinitions(a);
      }
      std::string listingLine;
      std::string statement;
      // The guard turns an expansion that does not end into a failed assertion instead of a hang.
      for (int guard = 0; guard < 100000; ++guard) {
        FetchLine(a, listingLine, statement);
        // Tested after the fetch, so what FetchLine returns once the end is reached is not
        // processed.
        if (a.pass.mainFileEnded || a.pass.endSeen) break;
        Process(listingLine, statement);
      }
      ASSERT_TRUE(a.pass.mainFileEnded || a.pass.endSeen) << "the line loop did not end";
    }
    a.listing.CloseListing();
    listing = files.Read("in.lst").value_or("");
  }

  // The numbers of pass 2's diagnostics, in order.
  std::vector<int> Numbers() const {
    std::vector<int> numbers;
    // Takes the three characters behind the bracket, so Error[113] gives 113. A line without a
    // number there makes stoi throw.
    for (const std::string& line : diagnostics) numbers.push_back(std::stoi(line.substr(line.find('[') + 1, 3)));
    return numbers;
  }

  // The listing's lines without the diagnostic lines.
  std::vector<std::string> SourceListing() const {
    // Lines are judged by how they start, so one that mentions Error further in is kept.
    std::vector<std::string> lines;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);)
      if (line.find('[') != 0 && line.rfind("Error", 0) != 0 && line.rfind("Warning", 0) != 0 &&
          line.rfind("Message", 0) != 0)
        lines.push_back(line);
    return lines;
  }

  // files and screen are declared before a because members are initialised in this order and a is
  // built from both.
  MemoryFileSystem files;
  std::ostringstream screen;
  Assembly a{screen, false, files};
  // Where the macro call counter starts each pass, so a test reaches a large count in a few calls.
  uint32_t firstMacroCallCount = 0;
  std::vector<Statement> encoded;  // pass 2 only
  std::vector<std::string> diagnostics;
  std::string listing;

 private:
  void Process(const std::string& listingLine, const std::string& statement) {
    if (a.macros.capture.active) CaptureMacroLine(a, listingLine);
    // A second test instead of an else: when this line ends the capture, it goes on to be parsed
    // and dispatched too.
    if (!a.macros.capture.active) {
      const ParsedStatement parsed = ParseStatement(statement, ParseContext{tables_, a.diag, false, AssemblyActive(a)});
      a.listing.ClearCodeField();
      a.nesting.macroCallLine = false;
      a.nesting.exitmOnThisLine = false;
      // Conditional directives pass even inside a skipped block; otherwise the ELSE or ENDIF that
      // ends the skipping would not be seen.
      if (parsed.ok && (AssemblyActive(a) || (a.ifLevels.depth > 0 && IsConditionalDirective(parsed.operation))))
        Dispatch(parsed);
    }
    a.listing.ListSourceLine(listingLine);
  }

  void Dispatch(const ParsedStatement& p) {
    switch (p.kind) {
      case StatementKind::Directive: DispatchDirective(a, p.label, p.operation, p.index, p.operands); break;
      case StatementKind::MacroCall:
        if (!p.label.empty()) a.symbols.DefineLabel(p.label, AddressingMode::Word);
        BeginMacroExpansion(a, p.operation, p.operands);
        break;
      case StatementKind::Instruction:
        if (!p.label.empty()) a.symbols.DefineLabel(p.label, AddressingMode::Word);
        if (!a.pass.pass1)
          encoded.push_back(Statement{a.position.lineNumber, UpperCase(p.operation), std::string(p.operands),
                                      a.nesting.macroDepth > 0});
        a.location.counter += 2;
        break;
      default:
        if (!p.label.empty()) a.symbols.DefineLabel(p.label, AddressingMode::Word);
        break;
    }
  }

  OperationTables tables_;
};

}  // namespace kesta::expansion_testing
