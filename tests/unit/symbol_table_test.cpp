/*
 * Checks how the symbol table accepts, stores, resolves, purges and cross-references names. No
 * source text is assembled: a test sets the pass, location counter, macro depth or source position
 * directly on an Assembly, calls the table, and then looks at the entries, the walk order, the
 * references and the reported lines. That state has to be in place before the call that depends on
 * it. The fixture starts in pass 2, where unknown names and moved labels are reported, so a test
 * about pass 1 switches the flag itself and switches it back.
 */
#include "symbols/symbol_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "directives/processor_directive.hpp"
#include "driver/assembly.hpp"
#include "processor/processor.hpp"

namespace kesta {
namespace {

// Labels defined in this mode get half the byte counter: a counter of 0x10 gives the value 8.
constexpr AddressingMode kWord = AddressingMode::Word;

// A second-pass assembly whose diagnostics are collected as listing lines.
class SymbolTableTest : public ::testing::Test {
 protected:
  // The body runs once all members exist, so the callback may refer to reports although that is
  // declared last. Pass 1 would keep forward uses and moved labels silent, hence the flag is
  // cleared here.
  SymbolTableTest() : a(screen) {
    a.pass.pass1 = false;
    a.diag.SetSite(DiagnosticSite{.assemblyActive = {},
                                  .describe = {},
                                  .listDiagnostic = [this](std::string_view line) { reports.emplace_back(line); },
                                  .listingToConsole = {}});
  }

  SymbolTable& table() { return a.symbols; }
  // Searches for the number with its brackets, so that 11 cannot match inside "[115]". It looks at
  // everything collected so far; a test that needs a fresh answer clears reports first.
  bool Reported(Diagnostic id) const {
    const std::string tag = "[" + std::to_string(NumberOf(id)) + "]";
    for (const std::string& line : reports)
      if (line.find(tag) != std::string::npos) return true;
    return false;
  }
  // References are recorded under this file and line, so a test moves the position before each use
  // it wants to tell apart.
  void AtLine(uint16_t file, uint16_t line) {
    a.position.fileIndex = file;
    a.position.lineNumber = line;
  }
  // Keeps the order in which ForEach visits the entries and does not sort, so comparing the result
  // also checks the walk order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    a.symbols.ForEach([&](const SymbolEntry& e) { names.emplace_back(e.name); });
    return names;
  }
  // Takes the exact stored name, scope prefix included. An unknown name fails the test but returns
  // an empty list, so the caller goes on without a null entry. The references are copied out of
  // the table's range.
  std::vector<CrossRefEntry> Refs(std::string_view name) const {
    const SymbolEntry* entry = a.symbols.FindSymbol(name);
    EXPECT_NE(entry, nullptr) << name;
    if (!entry) return {};
    const CrossReferences::Range refs = a.symbols.References(*entry);
    return {refs.begin(), refs.end()};
  }

  // Declared before the assembly, which is constructed on it, so that it is made first and
  // destroyed last.
  std::ostringstream screen;
  Assembly a;
  std::vector<std::string> reports;
};

// Strict is the rule for labels; the loose form is for text-substitution names. Loose checking
// lets reserved words such as "movlw" pass, and also "low", yet still refuses an empty name,
// "HIGH" and "page".
TEST_F(SymbolTableTest, LegalityRules) {
  // The test compares with upper-case words only, so "Org" is refused only because the table
  // upper-cases a name before asking.
  table().SetReservedWordTest([](std::string_view upper) { return upper == "MOVLW" || upper == "ORG"; });
  struct Case {
    std::string name;
    bool strict;
    bool legal;
  };
  // Bytes from 0x80 to 0xFE may begin a name while 0xFF is refused in any place; the operator
  // words match only as a whole, so "LOWER" is legal where "LOW" is not.
  const std::vector<Case> cases = {
      {"", true, false},      {"", false, false},     {"LOW", true, false},   {"low", false, true},
      {"HIGH", false, false}, {"high", true, false},  {"Upper", true, false}, {"page", false, false},
      {"bank", true, false},  {"LOWER", true, true},  {"1abc", true, false},  {"a1", true, true},
      {"_x", true, true},     {"#x", true, true},     {".x", true, true},     {"?x", true, true},
      {"@x", true, true},     {"\x80x", true, true},  {"\xFEz", true, true},  {"\xFFz", true, false},
      {"a\xFF", true, false}, {"a-b", true, false},   {"a b", true, false},   {"a.b?c#", true, true},
      {"movlw", true, false}, {"movlw", false, true}, {"Org", true, false},   {"ORGX", true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(table().LabelIsLegal(c.name, c.strict), c.legal) << c.name << " strict=" << c.strict;
}

// The assembly's own wiring: the selected core's mnemonics and the directives.
TEST(SymbolTableReservedWords, MnemonicsOfTheSelectedCoreAndDirectivesAreNoLabels) {
  std::ostringstream screen;
  Assembly a(screen);
  // Directives are reserved from the start, whereas mnemonics become reserved only with the choice
  // of a processor.
  EXPECT_TRUE(a.symbols.LabelIsLegal("MOVLW", true));  // no processor yet
  EXPECT_FALSE(a.symbols.LabelIsLegal("org", true));
  std::string name = "62QR21";
  ASSERT_EQ(SelectProcessor(a, name), 1);
  // The mixed case shows that the look-up ignores case for mnemonics and directives alike.
  for (const char* word : {"MOVLW", "decfsz", "ADDCF", "Endm", "CBLOCK"}) {
    EXPECT_FALSE(a.symbols.LabelIsLegal(word, true)) << word;
    EXPECT_TRUE(a.symbols.LabelIsLegal(word, false)) << word;
  }
  // Only the whole word is reserved; a longer name that begins with a mnemonic stays free.
  EXPECT_TRUE(a.symbols.LabelIsLegal("MOVLW2", true));
}

TEST_F(SymbolTableTest, IllegalNameIsReportedWithFullNameAndNotDefined) {
  table().SetRecordReferences(true);
  table().DefineSymbol("9lives", SymbolKind::Constant, 1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("[121]"), std::string::npos);
  EXPECT_NE(reports[0].find("(9lives)"), std::string::npos);
  EXPECT_EQ(table().Size(), 0u);

  // LOW is a legal text-substitution name but not a label.
  table().DefineSymbol("LOW", SymbolKind::PlainDefine, 0);
  // The label is refused, so the earlier text substitution keeps its kind, and the refusal adds
  // the second report.
  table().DefineSymbol("LOW", SymbolKind::AddressLabel, 0);
  EXPECT_EQ(table().SymbolKindOf("LOW"), SymbolKind::PlainDefine);
  EXPECT_EQ(reports.size(), 2u);
}

// The first 32 characters alone identify a symbol. The 40-character name and the 34-character one
// share them, so the second reads the first one's value 5, and defining it as 6 counts as a
// duplicate.
TEST_F(SymbolTableTest, NamesAreCutTo32Characters) {
  const std::string forty =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"
      "67890123";
  const std::string other = forty.substr(0, 32) + "ZZ";
  table().DefineSymbol(forty, SymbolKind::Constant, 5);
  ASSERT_NE(table().FindSymbol(forty.substr(0, 32)), nullptr);
  EXPECT_EQ(table().FindSymbol(forty.substr(0, 32))->name, forty.substr(0, 32));
  EXPECT_EQ(table().SymbolValue(other), 5);
  table().DefineSymbol(other, SymbolKind::Constant, 6);
  EXPECT_TRUE(Reported(Diagnostic::DuplicateLabel));
  EXPECT_EQ(table().Size(), 1u);
}

// Each row defines SYM twice and states what the table then holds. After an error the first kind
// and value stay. A variable gives way to a constant or an address label, while a constant accepts
// only its own value again.
TEST_F(SymbolTableTest, RedefinitionRules) {
  using K = SymbolKind;
  using enum Diagnostic;
  struct Case {
    K firstKind;
    int32_t firstValue;
    K secondKind;
    int32_t secondValue;
    std::optional<Diagnostic> error;
    K finalKind;
    int32_t finalValue;
  };
  // An address label of 10 keeps its kind through every second definition here. A second value of
  // 10 is accepted and 12 is an error; a local name with value 0 passes without comparison, but
  // with value 4 it is an error.
  const std::vector<Case> cases = {
      {K::Constant, 5, K::Constant, 5, {}, K::Constant, 5},
      {K::Constant, 5, K::Constant, 6, DuplicateLabel, K::Constant, 5},
      {K::Constant, 5, K::Variable, 6, DuplicateLabel, K::Constant, 5},
      {K::Variable, 1, K::Constant, 2, {}, K::Constant, 2},
      {K::Variable, 1, K::Variable, 3, {}, K::Variable, 3},
      {K::Variable, 1, K::AddressLabel, 3, {}, K::AddressLabel, 3},
      {K::AddressLabel, 10, K::AddressLabel, 10, {}, K::AddressLabel, 10},
      {K::AddressLabel, 10, K::AddressLabel, 12, AddressLabelChanged, K::AddressLabel, 10},
      {K::AddressLabel, 10, K::LocalName, 0, {}, K::AddressLabel, 10},
      {K::AddressLabel, 10, K::LocalName, 4, AddressLabelChanged, K::AddressLabel, 10},
      {K::AddressLabel, 10, K::Variable, 10, {}, K::AddressLabel, 10},
      {K::AddressLabel, 10, K::Variable, 3, AddressLabelChanged, K::AddressLabel, 10},
      {K::AddressLabel, 10, K::Global, 0, {}, K::AddressLabel, 10},
      {K::External, 0, K::AddressLabel, 0, DuplicateLabel, K::External, 0},
      {K::External, 0, K::External, 0, {}, K::External, 0},
      {K::Constant, 5, K::Global, 0, NotAnAddressLabel, K::Constant, 5},
      {K::Variable, 0, K::Global, 0, NotAnAddressLabel, K::Variable, 0},
      {K::External, 0, K::Global, 0, NotAnAddressLabel, K::External, 0},
      {K::LocalName, 0, K::AddressLabel, 4, {}, K::AddressLabel, 4},
      {K::Macro, 0, K::PlainDefine, 1, {}, K::PlainDefine, 1},
  };
  for (const Case& c : cases) {
    // Both are emptied for each row: a symbol left over would turn the first definition into a
    // redefinition, and an old report would spoil the count.
    table().Clear();
    reports.clear();
    table().DefineSymbol("SYM", c.firstKind, c.firstValue);
    table().DefineSymbol("SYM", c.secondKind, c.secondValue);
    // The kinds are shown in hex, and std::dec returns the stream to decimal for the value that
    // follows.
    SCOPED_TRACE(::testing::Message() << std::hex << "first 0x" << int(c.firstKind) << " second 0x" << int(c.secondKind)
                                      << std::dec << " value " << c.secondValue);
    if (!c.error) {
      // The streamed text is evaluated only when the expectation fails, which is when there is a
      // first report to show.
      EXPECT_TRUE(reports.empty()) << reports.front();
    } else {
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_TRUE(Reported(*c.error)) << reports.front();
    }
    const SymbolEntry* entry = table().FindSymbol("SYM");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, c.finalKind);
    EXPECT_EQ(entry->value, c.finalValue);
  }
}

// Compares the entire line, so the spacing, the quotes around the name and the wording are fixed
// as well as the number.
TEST_F(SymbolTableTest, DuplicateConstantTextNamesTheSymbolInQuotes) {
  table().DefineSymbol("LIMIT", SymbolKind::Constant, 5);
  table().DefineSymbol("LIMIT", SymbolKind::Constant, 6);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "Error[115]  : Duplicate label (\"LIMIT\" or redefining symbol that cannot be redefined)");
}

// Global marks an address label that exists already; it never creates an entry for a name the
// table does not know.
TEST_F(SymbolTableTest, GlobalOfUnknownNameDefinesNothing) {
  table().DefineSymbol("NOWHERE", SymbolKind::Global, 0);
  EXPECT_TRUE(Reported(Diagnostic::UndefinedSymbol));
  EXPECT_EQ(table().Size(), 0u);
}

TEST_F(SymbolTableTest, UnknownSymbolValueIsZeroWithError) {
  EXPECT_EQ(table().SymbolValue("MISSING"), 0);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("[113]"), std::string::npos);
  EXPECT_NE(reports[0].find("(MISSING)"), std::string::npos);
  EXPECT_EQ(table().SymbolKindOf("MISSING"), SymbolKind::Unknown);
  EXPECT_EQ(table().SymbolObjectInfo("MISSING").section, -1);
  EXPECT_EQ(table().SymbolObjectInfo("MISSING").objectSymbol, -1);
}

TEST_F(SymbolTableTest, LabelValueIsInTheAddressUnitOfTheProcessor) {
  struct Case {
    AddressingMode mode;
    int32_t value;
  };
  const std::vector<Case> cases = {{AddressingMode::Word, 0x20},
                                   {AddressingMode::Byte, 0x41},
                                   {AddressingMode::None, 0x41}};
  // 65 bytes: halved for word addressing this is 32 (0x20), the odd byte being dropped; the other
  // two modes keep 0x41.
  a.location.counter = 0x41;
  for (const Case& c : cases) {
    // Without this the second case would meet HERE at 0x20, report a moved label and keep the old
    // value.
    table().Clear();
    table().DefineLabel("HERE", c.mode);
    EXPECT_EQ(table().SymbolValue("HERE"), c.value) << "mode " << int(c.mode);
  }
  // The counter is a count of bytes: above 0x7FFFFFFF it still halves to the word address
  // that "$" gives on the same line.
  table().Clear();
  // As a signed number this is negative, and a signed shift would give 0xC0000001. The halving has
  // to be unsigned to reach 0x40000001.
  a.location.counter = static_cast<int32_t>(0x80000002u);
  table().DefineLabel("HIGHWORD", AddressingMode::Word);
  EXPECT_EQ(table().SymbolValue("HIGHWORD"), 0x40000001);
}

// Pass 1 defines, the purge keeps labels, pass 2 resolves forward uses and checks addresses.
TEST_F(SymbolTableTest, TwoPassesResolveForwardReferencesAndCatchMovedLabels) {
  a.pass.pass1 = true;
  EXPECT_EQ(table().SymbolValue("LATER"), 0);  // forward use in pass 1: silent
  table().DefineSymbol("COUNT", SymbolKind::Variable, 3);
  table().DefineSymbol("SIZE", SymbolKind::Constant, 8);
  table().DefineSymbol("M", SymbolKind::Macro, 0);
  table().DefineSymbol("D", SymbolKind::PlainDefine, 0);
  table().DefineSymbol("P", SymbolKind::ParameterDefine, 0);
  table().DefineSymbol("_0T", SymbolKind::LocalName, 0);
  table().DefineSymbol("EXT", SymbolKind::External, 0);
  table().DefineSymbol("SECT", SymbolKind::SectionName, 0);
  a.location.counter = 0x10;
  table().DefineLabel("LATER", kWord);
  // Would make the label 16 instead of 8. Pass 1 keeps the first value, as the look-up in pass 2
  // shows.
  a.location.counter = 0x20;
  table().DefineLabel("LATER", kWord);  // moved: pass 1 says nothing
  EXPECT_TRUE(reports.empty());

  // Drops the variable, the macro, both kinds of define and the local name, which pass 2 meets
  // again in the source. Constants, labels, externals and section names stay, so that forward uses
  // resolve.
  table().PurgeBeforePass2();
  EXPECT_EQ(Names(), (std::vector<std::string>{"EXT", "LATER", "SECT", "SIZE"}));

  a.pass.pass1 = false;
  EXPECT_EQ(table().SymbolValue("LATER"), 8);
  // The same counter as at the first definition gives 8 again, so pass 2 accepts it. The later
  // move to 0x20 gives 16, which is reported, and the label stays at 8.
  a.location.counter = 0x10;
  table().DefineLabel("LATER", kWord);
  EXPECT_TRUE(reports.empty());
  a.location.counter = 0x20;
  table().DefineLabel("LATER", kWord);
  EXPECT_TRUE(Reported(Diagnostic::AddressLabelChanged));
  EXPECT_EQ(table().SymbolValue("LATER"), 8);
}

// Names are tried with the prefix of the current depth's scope, then with "_0", then as written.
// At depth 1 with scope 7, "U" misses "_7U" and finds "_0U"; at depth 0, "X" finds "_0X" before
// the plain X. Depth 2 has no number set and so acts as scope 0.
TEST_F(SymbolTableTest, ScopedLookupPrefersTheExpansionScope) {
  table().SetLocalScopeId(1, 7);
  table().DefineSymbol("_7T", SymbolKind::LocalName, 0);
  table().DefineSymbol("_0U", SymbolKind::LocalName, 0);
  table().DefineSymbol("_7X", SymbolKind::Variable, 1);
  table().DefineSymbol("_0X", SymbolKind::Variable, 2);
  table().DefineSymbol("X", SymbolKind::Variable, 3);
  struct Case {
    uint16_t depth;
    std::string name;
    std::string found;  // empty: not found
  };
  const std::vector<Case> cases = {
      {1, "T", "_7T"}, {0, "T", ""},    {1, "U", "_0U"}, {0, "U", "_0U"},
      {1, "X", "_7X"}, {0, "X", "_0X"}, {2, "X", "_0X"}, {1, "_7T", "_7T"},
  };
  for (const Case& c : cases) {
    a.nesting.macroDepth = c.depth;
    // FindScoped writes the stored name back into its argument, so it gets a copy. A failed search
    // leaves the text as it was.
    std::string name = c.name;
    const SymbolEntry* entry = table().FindScoped(name);
    if (c.found.empty()) {
      EXPECT_EQ(entry, nullptr) << c.name << " at depth " << c.depth;
      EXPECT_EQ(name, c.name);
    } else {
      ASSERT_NE(entry, nullptr) << c.name << " at depth " << c.depth;
      EXPECT_EQ(name, c.found) << c.name << " at depth " << c.depth;
      EXPECT_EQ(entry->name, c.found);
    }
  }
}

TEST_F(SymbolTableTest, LabelOnALocalNameInsideAnExpansionBecomesThatLocalLabel) {
  table().SetLocalScopeId(1, 3);
  a.nesting.macroDepth = 1;
  table().DefineSymbol("_3LOOP", SymbolKind::LocalName, 0);
  a.location.counter = 0x0C;
  // In scope 3 the name resolves to "_3LOOP", and that placeholder becomes the address label with
  // 12 / 2 = 6. No plain LOOP appears, which is why the exact look-up finds nothing while the
  // scoped ones succeed.
  table().DefineLabel("LOOP", kWord);
  EXPECT_EQ(table().FindSymbol("LOOP"), nullptr);
  EXPECT_EQ(table().SymbolKindOf("LOOP"), SymbolKind::AddressLabel);
  EXPECT_EQ(table().SymbolValue("LOOP"), 6);

  // Removal resolves the scope too: it takes away "_3LOOP", the only entry.
  table().RemoveSymbol("LOOP");
  EXPECT_EQ(table().Size(), 0u);
}

// Numbers can be set for depths 1 to 16. Depth 0 always reads as scope 0, and a depth of 17 is
// ignored on setting and reads as 0.
TEST_F(SymbolTableTest, LocalScopeElementZeroStaysZero) {
  table().SetLocalScopeId(0, 9);
  table().SetLocalScopeId(17, 9);
  EXPECT_EQ(table().LocalScopeId(0), 0);
  EXPECT_EQ(table().LocalScopeId(17), 0);
  table().SetLocalScopeId(16, 9);
  EXPECT_EQ(table().LocalScopeId(16), 9);
  table().ResetLocalScopes();
  EXPECT_EQ(table().LocalScopeId(16), 0);
}

TEST_F(SymbolTableTest, WalkIsInByteOrder) {
  // Bytes compare as unsigned values: capitals, then the underscore, then small letters, then
  // 0x80. Signed characters would put "\x80" first. A name that is the beginning of another comes
  // before it.
  for (const char* name : {"b", "B", "\x80", "_a", "a", "ab", "A1", "abc", "Ab", "aB", "AB", "_"})
    table().DefineSymbol(name, SymbolKind::Variable, 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A1", "AB", "Ab", "B", "_", "_a", "a", "aB", "ab", "abc", "b", "\x80"}));

  // Names alike in their first eight bytes, and a walk after names came and went.
  table().Clear();
  for (const char* name : {"SAMEHEAD_b", "SAMEHEAD", "SAMEHEAD_B", "SAMEHEAD_", "SAMEHEA", "SAMEHEAD\xC0"})
    table().DefineSymbol(name, SymbolKind::Variable, 0);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"SAMEHEA", "SAMEHEAD", "SAMEHEAD_", "SAMEHEAD_B", "SAMEHEAD_b", "SAMEHEAD\xC0"}));
  // The names have been walked once by now, so the next walk must leave out the removed name and
  // put the new one in its sorted place.
  table().RemoveSymbol("SAMEHEAD_");
  table().DefineSymbol("SAMEHEAD_A", SymbolKind::Variable, 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"SAMEHEA", "SAMEHEAD", "SAMEHEAD_A", "SAMEHEAD_B", "SAMEHEAD_b",
                                               "SAMEHEAD\xC0"}));
}

// Enough names for the index to grow many times; removals in between must leave every other
// name reachable, and an entry keeps its address while others come and go.
TEST_F(SymbolTableTest, ManyNamesGrowRemoveAndComeBack) {
  std::vector<std::string> names;
  // 7919 and 100003 share no factor, so the remainders of all 5000 numbers differ and no name
  // occurs twice; i = 13 gives "lbl2944".
  for (int i = 0; i < 5000; ++i) names.push_back((i % 2 ? "lbl" : "L") + std::to_string(i * 7919 % 100003));
  for (std::size_t i = 0; i < names.size(); ++i)
    table().DefineSymbol(names[i], SymbolKind::Variable, static_cast<int32_t>(i));
  // Kept to compare at the end. The removals start at index 1, so this entry stays throughout.
  const SymbolEntry* first = table().FindSymbol(names[0]);
  ASSERT_EQ(table().Size(), names.size());
  std::vector<std::string> sorted = names;
  std::ranges::sort(sorted);
  EXPECT_EQ(Names(), sorted);

  for (std::size_t i = 1; i < names.size(); i += 3) table().RemoveSymbol(names[i]);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const SymbolEntry* entry = table().FindSymbol(names[i]);
    if (i % 3 == 1) {
      EXPECT_EQ(entry, nullptr) << names[i];
    } else {
      ASSERT_NE(entry, nullptr) << names[i];
      EXPECT_EQ(entry->value, static_cast<int32_t>(i)) << names[i];
    }
  }
  // Back under other names, longer and shorter than the ones whose entries they take.
  for (std::size_t i = 1; i < names.size(); i += 3) {
    // Index 1 becomes "longer_name_number_lbl7919" and index 4 becomes "s4". Even the longest
    // stays under the 32-character cut, so the names remain distinct. The negative values tell the
    // new definitions from the old ones.
    names[i] = i % 2 ? "longer_name_number_" + names[i] : "s" + std::to_string(i);
    table().DefineSymbol(names[i], SymbolKind::Constant, -static_cast<int32_t>(i));
  }
  EXPECT_EQ(table().FindSymbol(names[0]), first);
  ASSERT_EQ(table().Size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const SymbolEntry* entry = table().FindSymbol(names[i]);
    ASSERT_NE(entry, nullptr) << names[i];
    EXPECT_EQ(entry->name, names[i]);
    EXPECT_EQ(entry->value, i % 3 == 1 ? -static_cast<int32_t>(i) : static_cast<int32_t>(i)) << names[i];
  }
  sorted = names;
  std::ranges::sort(sorted);
  EXPECT_EQ(Names(), sorted);
}

// Pass 2 defines again what the purge removed, in new entries or in the freed ones, and
// a freed entry brings back none of its old references.
TEST_F(SymbolTableTest, PurgedAndRemovedNamesAreDefinedAnew) {
  a.pass.pass1 = true;
  // The string_view makes this a comparison of text; two plain pointers would compare addresses.
  // Only the constant outlives the purge.
  for (const char* name : {"KEEP", "V1", "VARIABLE_TWO", "_0T", "M"})
    table().DefineSymbol(name, std::string_view(name) == "KEEP" ? SymbolKind::Constant : SymbolKind::Variable, 1);
  table().PurgeBeforePass2();
  EXPECT_EQ(Names(), (std::vector<std::string>{"KEEP"}));
  // Outside an expansion "T" means "_0T", which the purge has removed.
  EXPECT_EQ(table().SymbolKindOf("T"), SymbolKind::Unknown);

  a.pass.pass1 = false;
  table().SetRecordReferences(true);
  AtLine(0, 3);
  for (const char* name : {"VARIABLE_NUMBER_TWO", "V", "_0T", "M2", "ANOTHER"})
    table().DefineSymbol(name, SymbolKind::Variable, 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"ANOTHER", "KEEP", "M2", "V", "VARIABLE_NUMBER_TWO", "_0T"}));
  EXPECT_EQ(table().SymbolKindOf("T"), SymbolKind::Variable);
  EXPECT_EQ(table().FindSymbol("V1"), nullptr);

  AtLine(0, 9);
  table().SymbolValue("V");
  table().RemoveSymbol("V");
  AtLine(0, 12);
  table().DefineSymbol("W", SymbolKind::Variable, 0);
  const std::vector<CrossRefEntry> refs = Refs("W");
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_EQ(refs[0].line, 12u);
  EXPECT_EQ(refs[0].mark, ReferenceMark::Definition);
}

// The scoped look-up skips scopes without names; names that only look scoped, and scope
// numbers too large to be kept track of, are still found.
TEST_F(SymbolTableTest, ScopedLookupFindsEveryScopedLookingName) {
  table().DefineSymbol("_12C", SymbolKind::Variable, 1);
  table().SetLocalScopeId(1, 1);
  a.nesting.macroDepth = 1;
  // Scope 1 puts "_1" before "2C", which spells "_12C", a name that reads just as well as C in
  // scope 12. Skipping empty scopes must not lose this match.
  std::string name = "2C";
  EXPECT_NE(table().FindScoped(name), nullptr);
  EXPECT_EQ(name, "_12C");

  table().SetLocalScopeId(2, 3000000);
  a.nesting.macroDepth = 2;
  table().DefineSymbol("_3000000T", SymbolKind::LocalName, 0);
  EXPECT_EQ(table().SymbolKindOf("T"), SymbolKind::LocalName);
  // The neighbouring scope holds no T and neither does scope 0, so the name is unknown again.
  table().SetLocalScopeId(2, 3000001);
  EXPECT_EQ(table().SymbolKindOf("T"), SymbolKind::Unknown);
}

TEST_F(SymbolTableTest, PurgeLocalSymbolsRemovesEveryScopePrefixUpToTheCounter) {
  for (const char* name : {"_0A", "_3B", "_12C", "_4D", "X_1", "_x", "_", "_2", "ZZ"})
    table().DefineSymbol(name, SymbolKind::Variable, 0);
  // Removes names that begin with "_0" to "_3". "_2" goes although nothing follows its prefix; "_"
  // and "_x" have no digit there, and "X_1" does not begin with the prefix.
  a.nesting.macroCallCounter = 3;
  table().PurgeLocalSymbols();
  // "_12C" goes with the prefix "_1"; "_4D" is beyond the counter.
  EXPECT_EQ(Names(), (std::vector<std::string>{"X_1", "ZZ", "_", "_4D", "_x"}));
}

TEST_F(SymbolTableTest, ReferencesOnePerLineFirstMarkWins) {
  table().SetRecordReferences(true);
  AtLine(0, 5);
  table().DefineLabel("START", kWord);
  table().SymbolValue("START");  // defined then used: keeps the definition mark
  AtLine(0, 9);
  table().SymbolValue("START");
  // A second use on the same line adds no reference.
  table().SymbolValue("START");
  // The same line number in another file is a different place, and asking whether a symbol is
  // defined counts as a use.
  AtLine(1, 9);
  EXPECT_TRUE(table().SymbolDefined("START"));
  AtLine(0, 12);
  table().SymbolValue("START");
  table().DefineLabel("START", kWord);  // used then defined: keeps the reference mark

  const std::vector<CrossRefEntry> refs = Refs("START");
  // Stops the test unless there are four, which also keeps the index into expected within range.
  ASSERT_EQ(refs.size(), 4u);
  const std::vector<std::tuple<uint16_t, char, uint16_t>> expected = {
      {0, '*', 5}, {0, '.', 9}, {1, '.', 9}, {0, '.', 12}};
  for (std::size_t i = 0; i < refs.size(); ++i)
    EXPECT_EQ(std::make_tuple(refs[i].file, static_cast<char>(refs[i].mark), refs[i].line), expected[i]) << i;
}

// Recording needs both the switch and pass 2. Switching it on adds nothing for earlier
// definitions, so the last use is the only reference.
TEST_F(SymbolTableTest, NoReferencesInPass1OrWithoutCrossReferenceFile) {
  table().DefineSymbol("V", SymbolKind::Variable, 1);
  table().SymbolValue("V");
  EXPECT_TRUE(Refs("V").empty());

  table().SetRecordReferences(true);
  a.pass.pass1 = true;
  table().DefineSymbol("V", SymbolKind::Variable, 2);
  table().SymbolValue("V");
  EXPECT_TRUE(Refs("V").empty());

  a.pass.pass1 = false;
  table().SymbolValue("V");
  EXPECT_EQ(Refs("V").size(), 1u);
}

TEST_F(SymbolTableTest, ScopedUseIsRecordedUnderTheStoredName) {
  table().SetRecordReferences(true);
  table().SetLocalScopeId(1, 4);
  a.nesting.macroDepth = 1;
  table().DefineSymbol("_4N", SymbolKind::LocalName, 0);
  AtLine(0, 2);
  // A local name without an address gives 0 and no error, unlike an unknown name. The use is filed
  // under "_4N", next to its definition.
  EXPECT_EQ(table().SymbolValue("N"), 0);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(Refs("_4N").size(), 2u);
}

TEST_F(SymbolTableTest, QualifyLocalsRewritesTheCallersNames) {
  table().SetRecordReferences(true);
  table().SetLocalScopeId(1, 5);
  table().DefineSymbol("_5CNT", SymbolKind::LocalName, 0);
  table().DefineSymbol("OTHER", SymbolKind::Variable, 0);
  a.nesting.macroDepth = 2;  // the new expansion; its caller is at depth 1
  AtLine(0, 20);
  struct Case {
    std::string in;
    std::string out;
  };
  // Only whole names outside quotes are rewritten, so "CNTX" stays, and the escaped quote does not
  // end its string. A name that already has its prefix gets no second one.
  const std::vector<Case> cases = {
      {"CNT", "_5CNT"},
      {"CNT+OTHER,CNTX", "_5CNT+OTHER,CNTX"},
      {"'CNT' \"CNT\" \"a\\\"CNT\"", "'CNT' \"CNT\" \"a\\\"CNT\""},
      {"(CNT*2)-CNT", "(_5CNT*2)-_5CNT"},
      {"_5CNT", "_5CNT"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    table().QualifyLocalsInArgument(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
  // Each name: its definition, then one use for all the arguments of line 20.
  for (const char* name : {"_5CNT", "OTHER"}) {
    const std::vector<CrossRefEntry> refs = Refs(name);
    ASSERT_EQ(refs.size(), 2u) << name;
    EXPECT_EQ(refs[1].line, 20) << name;
    EXPECT_EQ(refs[1].mark, ReferenceMark::Reference) << name;
  }
  // The undefined CNTX passes in silence: qualifying an argument does not report unknown names.
  EXPECT_TRUE(reports.empty());
}

TEST_F(SymbolTableTest, QualifyLocalsAtTopLevelUsesScopeZero) {
  table().DefineSymbol("_0T", SymbolKind::LocalName, 0);
  // The caller of a first-level expansion is at depth 0, so its names take the "_0" prefix.
  a.nesting.macroDepth = 1;
  std::string text = "T";
  table().QualifyLocalsInArgument(text);
  EXPECT_EQ(text, "_0T");
}

TEST_F(SymbolTableTest, QualifyLocalsBeyond200CharactersIsCutWithError) {
  table().SetLocalScopeId(1, 5);
  table().DefineSymbol("_5CNT", SymbolKind::LocalName, 0);
  a.nesting.macroDepth = 2;
  // These 200 characters grow to 202 with the prefix "_5". The text is cut back to 200, which
  // leaves "+_5C" after the digits.
  std::string text = std::string(196, '1') + "+CNT";
  table().QualifyLocalsInArgument(text);
  EXPECT_TRUE(Reported(Diagnostic::ExpandedLineTooLong));
  EXPECT_EQ(text.size(), 200u);
  EXPECT_EQ(text.substr(196), "+_5C");
}

TEST_F(SymbolTableTest, ObjectModeLabelOutsideSectionIsReportedButDefined) {
  a.settings.objectMode = true;
  // An index of -1 stands for no open section. The label is reported and still defined, so later
  // uses of it resolve.
  a.section.index = -1;
  table().DefineLabel("L", kWord);
  EXPECT_TRUE(Reported(Diagnostic::LabelOutsideSection));
  EXPECT_EQ(table().SymbolKindOf("L"), SymbolKind::AddressLabel);
  reports.clear();
  a.section.index = 0;
  a.section.attributes = 0x20;
  table().DefineLabel("M", kWord);
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace kesta
