/*
 * Keeps all symbols in one table keyed by name. A macro local is an ordinary entry whose name
 * starts with "_" and its scope number, and FindScoped turns a written name into the stored one
 * for definitions, operands and removal. Object symbols are registered in pass 1 only, while
 * references are recorded only after it. Between the passes PurgeBeforePass2 drops the kinds that
 * do not last, and DefineSymbol then checks the labels that remain against their earlier values.
 * Names are cut to kMaxNameLength for lookup, so longer names that agree up to there are the same
 * symbol.
 */
#include "symbols/symbol_table.hpp"

#include <algorithm>
#include <charconv>
#include <new>

#include "base/limits.hpp"
#include "base/settings.hpp"
#include "base/text_helpers.hpp"
#include "diag/diagnostics.hpp"

namespace kesta {

namespace {

// Compared with the upper-cased name, so entries must be in upper case.
constexpr std::array<std::string_view, 4> kAlwaysReserved{"UPPER", "HIGH", "PAGE", "BANK"};

std::string CutName(std::string_view name) { return std::string{Cut(name, kMaxNameLength)}; }

bool Contains(const auto& table, std::string_view word) {
  return std::find(table.begin(), table.end(), word) != table.end();
}

// Index just after the quoted run that opens at start; a closing quote escaped by a single
// backslash does not end it.
std::size_t SkipQuoted(std::string_view text, std::size_t start) {
  const char quote = text[start];
  for (std::size_t i = start + 1; i < text.size(); ++i) {
    if (text[i] != quote) continue;
    // In "a\"b" the inner quote is escaped. In "a\\" two backslashes stand before the last quote,
    // so it closes the run. The start + 3 bound keeps the second look back behind the opening
    // quote.
    const bool escaped = text[i - 1] == '\\' && !(i >= start + 3 && text[i - 2] == '\\');
    if (!escaped) return i + 1;
  }
  // An unclosed quote runs to the end of the text.
  return text.size();
}

// A label's value: the byte location counter in the processor's address unit. The counter
// is a count, so it is halved unsigned, as "$" is.
constexpr int32_t LabelAddress(int32_t locationCounter, AddressingMode mode) {
  const auto bytes = static_cast<uint32_t>(locationCounter);
  // In word mode 0x200 gives 0x100. A counter of 0x80000000 gives 0x40000000, where a signed shift
  // would keep the top bit set.
  return static_cast<int32_t>(mode == AddressingMode::Word ? bytes >> 1 : bytes);
}

}  // namespace

SymbolTable::SymbolTable(Diagnostics& diag, const PassState& pass, const LinePosition& position,
                         const MacroNesting& nesting, const SectionPosition& section, const LocationCounter& location,
                         const Settings& settings)
    : diag_(diag),
      pass_(pass),
      position_(position),
      nesting_(nesting),
      section_(section),
      location_(location),
      settings_(settings) {}

bool SymbolTable::LabelIsLegal(std::string_view name, bool strict) const {
  if (name.empty()) return false;
  // Reserved words are tested on the cut name, which is the one stored, but the character tests
  // below cover the full name, so a bad character beyond the cut still makes it illegal.
  const std::string upper = UpperCase(Cut(name, kMaxNameLength));
  if (Contains(kAlwaysReserved, upper) || (strict && upper == "LOW")) return false;
  if (!IsIdentifierStart(static_cast<unsigned char>(name.front()))) return false;
  if (!std::all_of(name.begin() + 1, name.end(),
                   [](char c) { return IsIdentifierChar(static_cast<unsigned char>(c)); }))
    return false;
  // Without the hook only the fixed words are refused.
  return !(strict && reservedWord_ && reservedWord_(upper));
}

// Finds exactly this name and tries no scopes; callers that want locals go through FindScoped.
const SymbolEntry* SymbolTable::FindSymbol(std::string_view name) const {
  const auto it = entries_.find(Cut(name, kMaxNameLength));
  return it == entries_.end() ? nullptr : &it->second;
}

SymbolEntry* SymbolTable::FindMutable(std::string_view name) {
  const auto it = entries_.find(Cut(name, kMaxNameLength));
  return it == entries_.end() ? nullptr : &it->second;
}

std::string SymbolTable::ScopePrefix(std::size_t depth) const { return "_" + std::to_string(LocalScopeId(depth)); }

// On a scoped match name is changed to the stored name, which callers then use to update, erase or
// record the entry. With scope id 12, "tmp" is tried as "_12tmp", then "_0tmp", then "tmp". The
// scopes of calls in between are not tried, which is why QualifyLocalsInArgument writes them out.
const SymbolEntry* SymbolTable::FindScoped(std::string& name) const {
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  // Built in place: this runs for every symbol in every operand.
  std::array<char, kMaxNameLength + 12> buffer{};
  const auto tryScope = [&](uint32_t id) -> const SymbolEntry* {
    buffer[0] = '_';
    // A 32-bit id has at most ten digits, which just fit between offsets 1 and 11.
    char* const digitsEnd = std::to_chars(buffer.data() + 1, buffer.data() + 11, id).ptr;
    const auto prefixLength = static_cast<std::size_t>(digitsEnd - buffer.data());
    // The end of the name gives way to the prefix: behind "_12" a name of full length loses its
    // last three characters. CutName in QualifyLocalsInArgument shortens in the same way, so both
    // arrive at the same key.
    const std::size_t kept = std::min(name.size(), kMaxNameLength - prefixLength);
    std::copy_n(name.data(), kept, digitsEnd);
    const std::string_view candidate(buffer.data(), prefixLength + kept);
    const SymbolEntry* entry = FindSymbol(candidate);
    if (entry) name.assign(candidate);
    return entry;
  };
  if (nesting_.macroDepth >= 1) {
    if (const SymbolEntry* entry = tryScope(LocalScopeId(nesting_.macroDepth))) return entry;
  }
  if (const SymbolEntry* entry = tryScope(0)) return entry;
  return FindSymbol(name);
}

void SymbolTable::DefineSymbol(std::string_view fullName, SymbolKind kind, int32_t value) {
  // The two define kinds may use words such as LOW that labels may not.
  const bool strict = kind != SymbolKind::ParameterDefine && kind != SymbolKind::PlainDefine;
  if (!LabelIsLegal(fullName, strict)) {
    diag_.Report(Diagnostic::IllegalLabel, fullName);
    return;
  }
  std::string name{fullName};
  SymbolEntry* existing = nullptr;
  // Searching by scope means that a definition inside a macro call updates the local of that name
  // if there is one, and otherwise an outer symbol.
  if (FindScoped(name)) existing = FindMutable(name);

  const bool objectNamed =
      kind == SymbolKind::AddressLabel || kind == SymbolKind::External || kind == SymbolKind::SectionName;
  const bool registers = settings_.objectMode && pass_.pass1 && objectNamed && objectRegister_;
  // -1 stands for no object symbol; the GLOBAL branch below tests for it.
  const int32_t objectSymbol = registers ? static_cast<int32_t>(objectRegister_(name, kind, value)) : -1;
  // A configuration or ID word leaves its section in place but no longer current (no attributes).
  const bool inSection = section_.index >= 0 && section_.attributes != 0;
  if (settings_.objectMode && !pass_.pass1 && kind == SymbolKind::AddressLabel && !inSection)
    diag_.Report(Diagnostic::LabelOutsideSection);

  if (existing) {
    // GLOBAL carries no value of its own, so it is judged before the redefinition test.
    if (kind == SymbolKind::Global) {
      if (existing->kind != SymbolKind::AddressLabel)
        diag_.Report(Diagnostic::NotAnAddressLabel, fullName);
      else if (settings_.objectMode && existing->objectSymbol >= 0 && objectMakeGlobal_)
        objectMakeGlobal_(static_cast<uint32_t>(existing->objectSymbol));
    } else if ((existing->kind == SymbolKind::External && kind != SymbolKind::External) ||
               (existing->kind == SymbolKind::Constant && value != existing->value)) {
      diag_.Report(Diagnostic::DuplicateLabel, "\"" + name + "\" or redefining symbol that cannot be redefined");
    } else if (existing->kind == SymbolKind::AddressLabel) {
      // A local that became a label in pass 1 is still a label when its declaration comes round
      // again with value 0, so that must neither change nor question the address.
      const bool localSeenAgain = kind == SymbolKind::LocalName && value == 0;
      // The stored address is kept even when the values differ.
      if (!localSeenAgain && value != existing->value) diag_.Report(Diagnostic::AddressLabelChanged, name);
    } else {
      // Must come before the kind is overwritten: a declared local that now becomes a label takes
      // over the object symbol just registered for it.
      if (existing->kind == SymbolKind::LocalName && kind == SymbolKind::AddressLabel && registers)
        existing->objectSymbol = objectSymbol;
      existing->kind = kind;
      existing->value = value;
    }
  } else if (kind == SymbolKind::Global) {
    diag_.Report(Diagnostic::UndefinedSymbol, name);
  } else {
    try {
      SymbolEntry entry;
      entry.name = name;
      entry.kind = kind;
      entry.value = value;
      if (registers) {
        // Stored one higher than the index, so section 0 is kept as 1 and an index of -1 gives 0.
        entry.section = static_cast<uint16_t>(section_.index + 1);
        entry.objectSymbol = objectSymbol;
      }
      entries_.emplace(name, std::move(entry));
    } catch (const std::bad_alloc&) {
      diag_.Report(Diagnostic::SymbolTableFull);
      return;
    }
  }
  // Also reached after a refused redefinition, so that line still counts as a definition of the
  // existing symbol.
  RecordReference(name, ReferenceMark::Definition);
}

void SymbolTable::DefineLabel(std::string_view name, AddressingMode mode) {
  DefineSymbol(name, SymbolKind::AddressLabel, LabelAddress(location_.counter, mode));
}

int32_t SymbolTable::SymbolValue(std::string_view name) {
  const SymbolEntry* entry = OperandSymbol(name);
  // An undefined name counts as 0, after OperandSymbol has reported it.
  return entry ? entry->value : 0;
}

const SymbolEntry* SymbolTable::OperandSymbol(std::string_view givenName) {
  std::string name{givenName};
  const SymbolEntry* entry = FindScoped(name);
  // Does nothing when the symbol is missing, so it can precede the test.
  RecordReference(name, ReferenceMark::Reference);
  if (!entry) diag_.Report(Diagnostic::UndefinedSymbol, name);
  return entry;
}

// A plain query: it neither records a reference nor reports an unknown name.
SymbolKind SymbolTable::SymbolKindOf(std::string_view givenName) const {
  std::string name{givenName};
  const SymbolEntry* entry = FindScoped(name);
  return entry ? entry->kind : SymbolKind::Unknown;
}

ObjectSymbolInfo SymbolTable::SymbolObjectInfo(std::string_view givenName) const {
  std::string name{givenName};
  const SymbolEntry* entry = FindScoped(name);
  if (!entry) return {};
  return {entry->section, entry->objectSymbol};
}

bool SymbolTable::SymbolDefined(std::string_view name) {
  RecordReference(name, ReferenceMark::Reference);
  // Only the exact name counts here; a local that exists under its scope prefix is not found by
  // its short name.
  return FindSymbol(name) != nullptr;
}

void SymbolTable::RemoveSymbol(std::string_view givenName) {
  std::string name{givenName};
  // FindScoped has put the stored name into name, so a local is removed before an outer symbol of
  // the same name.
  if (FindScoped(name)) entries_.erase(name);
}

void SymbolTable::RecordReference(std::string_view name, ReferenceMark mark) {
  // Takes the stored name, since no scopes are tried here.
  if (pass_.pass1 || !recordReferences_) return;
  SymbolEntry* entry = FindMutable(name);
  if (!entry) return;
  const uint16_t file = position_.fileIndex;
  const uint32_t line = position_.lineNumber;
  // A line seen again further back is left to the cross-reference writer, which lists each
  // line once: searching the whole list here made long lists quadratic.
  if (!entry->references.empty() && entry->references.back().file == file && entry->references.back().line == line)
    return;
  try {
    entry->references.push_back(CrossRefEntry{file, mark, line});
  } catch (const std::bad_alloc&) {
    diag_.Report(Diagnostic::OutOfMemory, "symbol cross reference");
  }
}

void SymbolTable::PurgeBeforePass2() {
  // The kinds kept are those pass 2 may need before it reaches their definition. Locals that
  // became address labels stay too, under their prefixed names.
  std::erase_if(entries_, [](const auto& item) {
    const SymbolKind kind = item.second.kind;
    return kind != SymbolKind::AddressLabel && kind != SymbolKind::Constant && kind != SymbolKind::External &&
           kind != SymbolKind::SectionName;
  });
}

void SymbolTable::PurgeLocalSymbols() {
  // Removes the names that begin with the prefix of any scope 0 to the call counter. Whenever
  // "_" and a number up to the counter begins a name, "_" and its first digit does too, so one
  // walk decides it by that digit.
  const uint32_t counter = nesting_.macroCallCounter;
  // With a counter of 12, "_15x" is removed because it also reads as scope 1 followed by "5x".
  // With a counter of 1, "_2x" stays.
  std::erase_if(entries_, [counter](const auto& item) {
    const std::string& name = item.first;
    return name.size() >= 2 && name[0] == '_' && name[1] >= '0' && name[1] <= '9' &&
           static_cast<uint32_t>(name[1] - '0') <= counter;
  });
}

// Writes out the caller's locals before an argument is used inside the called macro, where
// FindScoped would not try the caller's scope. In a caller with scope id 3, "tmp+1" becomes
// "_3tmp+1" if that local exists.
void SymbolTable::QualifyLocalsInArgument(std::string& text) {
  // Expects the depth to include the new call already, so the caller is one level down.
  const std::size_t callerDepth = nesting_.macroDepth >= 1 ? nesting_.macroDepth - 1u : 0u;
  const std::string prefix = ScopePrefix(callerDepth);
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\'') {
      // Words inside quotes are text, not symbols.
      i = SkipQuoted(text, i);
      continue;
    }
    if (!IsIdentifierStart(c)) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() && IsIdentifierChar(static_cast<unsigned char>(text[end]))) ++end;
    const std::string identifier = text.substr(i, end - i);
    const std::string qualified = CutName(prefix + identifier);
    if (FindSymbol(qualified)) {
      RecordReference(qualified, ReferenceMark::Reference);
      text.replace(i, identifier.size(), qualified);
      // Steps over the inserted name so that it is not examined again. If the cut below leaves i
      // beyond the end, the loop simply stops.
      i += qualified.size();
      if (text.size() > kMaxLineLength) {
        diag_.Report(Diagnostic::ExpandedLineTooLong);
        text.resize(kMaxLineLength);
      }
    } else {
      // Another known symbol keeps its spelling, but its use is still recorded.
      if (FindSymbol(identifier)) RecordReference(identifier, ReferenceMark::Reference);
      i = end;
    }
  }
}

void SymbolTable::SetLocalScopeId(std::size_t depth, uint32_t id) {
  // Depth 0, the scope outside all macro calls, cannot be given another id, and depths beyond the
  // array are ignored.
  if (depth >= 1 && depth < kLocalScopeLevels) localScopeId_[depth] = id;
}

void SymbolTable::ForEach(const std::function<void(const SymbolEntry&)>& visit) const {
  // The walk runs over the live table, so visit must not define or remove symbols.
  for (const auto& item : entries_) visit(item.second);
}

}  // namespace kesta
