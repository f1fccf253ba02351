#include "symbols/symbol_table.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>

#include "base/limits.hpp"
#include "base/settings.hpp"
#include "base/text_helpers.hpp"
#include "diag/diagnostics.hpp"

namespace kesta {

namespace {

// Compared with the upper-cased name, so entries must be in upper case.
constexpr std::array<std::string_view, 4> kAlwaysReserved{"UPPER", "HIGH", "PAGE", "BANK"};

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

// Mixes eight bytes at a time; the low bits, which pick the place in the index, depend on
// every byte.
uint32_t NameHash(std::string_view name) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
  uint64_t hash = name.size() * kMultiplier;
  for (std::size_t i = 0; i < name.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, name.data() + i, std::min<std::size_t>(8, name.size() - i));
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 32;
  }
  hash *= kMultiplier;
  return static_cast<uint32_t>(hash >> 32);
}

constexpr std::size_t kFirstIndexLength = 64;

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
  const std::string_view cut = Cut(name, kMaxNameLength);
  std::array<char, kMaxNameLength> buffer{};
  std::ranges::transform(cut, buffer.begin(), ToUpper);
  const std::string_view upper(buffer.data(), cut.size());
  if (Contains(kAlwaysReserved, upper) || (strict && upper == "LOW")) return false;
  if (!IsIdentifierStart(static_cast<unsigned char>(name.front()))) return false;
  if (!std::all_of(name.begin() + 1, name.end(),
                   [](char c) { return IsIdentifierChar(static_cast<unsigned char>(c)); }))
    return false;
  return !(strict && reservedWord_ && reservedWord_(upper));
}

const SymbolEntry* SymbolTable::Lookup(std::string_view cutName, uint32_t hash) const {
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  // The index is never more than half full, so an empty place ends every search.
  for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
    const Slot& slot = slots_[place];
    if (slot.entry == kNoEntry) return nullptr;
    if (slot.hash == hash && entries_[slot.entry].name == cutName) return &entries_[slot.entry];
  }
}

const SymbolEntry* SymbolTable::FindSymbol(std::string_view name) const {
  const std::string_view cut = Cut(name, kMaxNameLength);
  return Lookup(cut, NameHash(cut));
}

SymbolEntry* SymbolTable::FindMutable(std::string_view name) { return const_cast<SymbolEntry*>(FindSymbol(name)); }

SymbolEntry& SymbolTable::Insert(std::string_view cutName) {
  scopes_.Enter(cutName);
  if (slots_.size() < 2 * (count_ + 1)) {
    std::vector<Slot> grown(std::max(kFirstIndexLength, 2 * slots_.size()), Slot{kNoEntry, 0});
    slots_.swap(grown);
    for (const Slot& slot : grown) {
      if (slot.entry != kNoEntry) PlaceInIndex(slot.entry, slot.hash);
    }
  }
  uint32_t number = freeEntry_;
  const bool reusesText = number != kNoEntry && entries_[number].nameRoom_ >= cutName.size();
  // A free entry's text is the table's own, written here only while nothing refers to it.
  char* const text = reusesText ? const_cast<char*>(entries_[number].name.data()) : names_.Allocate(cutName.size());
  if (number == kNoEntry) {
    if (entries_.Size() >= kNoEntry) throw std::bad_alloc();
    entries_.Append(SymbolEntry{});
    number = static_cast<uint32_t>(entries_.Size() - 1);
  } else {
    freeEntry_ = entries_[number].references_.first;
  }
  SymbolEntry& entry = entries_[number];
  const uint8_t room = reusesText ? entry.nameRoom_ : static_cast<uint8_t>(cutName.size());
  std::ranges::copy(cutName, text);
  entry = SymbolEntry{};
  entry.name = std::string_view(text, cutName.size());
  entry.nameRoom_ = room;
  PlaceInIndex(number, NameHash(entry.name));
  ++count_;
  orderKnown_ = false;
  return entry;
}

void SymbolTable::PlaceInIndex(uint32_t entry, uint32_t hash) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t place = hash & mask;
  while (slots_[place].entry != kNoEntry) place = (place + 1) & mask;
  slots_[place] = Slot{entry, hash};
}

// A freed entry keeps the room of its text for the next name that fits.
void SymbolTable::Release(uint32_t number) {
  SymbolEntry& entry = entries_[number];
  const char* const text = entry.name.data();
  const uint8_t room = entry.nameRoom_;
  entry = SymbolEntry{};
  entry.name = std::string_view(text, 0);
  entry.nameRoom_ = room;
  entry.references_.first = freeEntry_;
  freeEntry_ = number;
  --count_;
  orderKnown_ = false;
}

void SymbolTable::Erase(const SymbolEntry& target) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = NameHash(target.name) & mask;
  while (&entries_[slots_[hole].entry] != &target) hole = (hole + 1) & mask;
  const uint32_t number = slots_[hole].entry;
  // Moves back each later entry of the run whose search would otherwise meet the hole
  // before it, so no marks of removed entries are needed.
  for (std::size_t place = (hole + 1) & mask; slots_[place].entry != kNoEntry; place = (place + 1) & mask) {
    const std::size_t home = slots_[place].hash & mask;
    if (((place - home) & mask) >= ((place - hole) & mask)) {
      slots_[hole] = slots_[place];
      hole = place;
    }
  }
  slots_[hole].entry = kNoEntry;
  Release(number);
}

// Frees the entries from the last to the first, so the next insertions take them in their
// first order and mostly find their old room; then indexes the rest anew.
template <typename Predicate>
void SymbolTable::RemoveWhere(Predicate remove) {
  bool removed = false;
  for (std::size_t number = entries_.Size(); number-- > 0;) {
    const SymbolEntry& entry = entries_[number];
    if (!entry.name.empty() && remove(entry)) {
      Release(static_cast<uint32_t>(number));
      removed = true;
    }
  }
  if (!removed) return;
  std::ranges::fill(slots_, Slot{kNoEntry, 0});
  scopes_.Forget();
  for (std::size_t number = 0; number < entries_.Size(); ++number) {
    const std::string_view name = entries_[number].name;
    if (name.empty()) continue;
    PlaceInIndex(static_cast<uint32_t>(number), NameHash(name));
    scopes_.Enter(name);
  }
}

void SymbolTable::Clear() {
  entries_.Clear();
  names_.Clear();
  slots_.clear();
  scopes_.Clear();
  count_ = 0;
  freeEntry_ = kNoEntry;
  order_.clear();
  orderKnown_ = false;
  references_.Clear();
}

std::string SymbolTable::ScopePrefix(std::size_t depth) const { return "_" + std::to_string(LocalScopeId(depth)); }

const SymbolEntry* SymbolTable::ScopedEntry(std::string_view givenName) const {
  const std::string_view name = Cut(givenName, kMaxNameLength);
  // Built in place: this runs for every symbol in every operand.
  std::array<char, kMaxNameLength + 12> buffer{};
  const auto tryScope = [&](uint32_t id) -> const SymbolEntry* {
    buffer[0] = '_';
    char* const digitsEnd = std::to_chars(buffer.data() + 1, buffer.data() + 11, id).ptr;
    const auto prefixLength = static_cast<std::size_t>(digitsEnd - buffer.data());
    const std::size_t kept = std::min(name.size(), kMaxNameLength - prefixLength);
    std::copy_n(name.data(), kept, digitsEnd);
    const std::string_view candidate(buffer.data(), prefixLength + kept);
    return scopes_.MayHold(candidate) ? FindSymbol(candidate) : nullptr;
  };
  if (nesting_.macroDepth >= 1) {
    if (const SymbolEntry* entry = tryScope(LocalScopeId(nesting_.macroDepth))) return entry;
  }
  if (const SymbolEntry* entry = tryScope(0)) return entry;
  return FindSymbol(name);
}

const SymbolEntry* SymbolTable::FindScoped(std::string& name) const {
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  const SymbolEntry* entry = ScopedEntry(name);
  if (entry) name.assign(entry->name);
  return entry;
}

void SymbolTable::DefineSymbol(std::string_view fullName, SymbolKind kind, int32_t value) {
  const bool strict = kind != SymbolKind::ParameterDefine && kind != SymbolKind::PlainDefine;
  if (!LabelIsLegal(fullName, strict)) {
    diag_.Report(Diagnostic::IllegalLabel, fullName);
    return;
  }
  SymbolEntry* existing = ScopedMutable(fullName);
  const std::string_view name = existing ? existing->name : Cut(fullName, kMaxNameLength);

  const bool objectNamed =
      kind == SymbolKind::AddressLabel || kind == SymbolKind::External || kind == SymbolKind::SectionName;
  const bool registers = settings_.objectMode && pass_.pass1 && objectNamed && objectRegister_;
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
      diag_.Report(Diagnostic::DuplicateLabel,
                   std::string("\"").append(name).append("\" or redefining symbol that cannot be redefined"));
    } else if (existing->kind == SymbolKind::AddressLabel) {
      const bool localSeenAgain = kind == SymbolKind::LocalName && value == 0;
      if (!localSeenAgain && value != existing->value) diag_.Report(Diagnostic::AddressLabelChanged, name);
    } else {
      if (existing->kind == SymbolKind::LocalName && kind == SymbolKind::AddressLabel && registers)
        existing->objectSymbol = objectSymbol;
      existing->kind = kind;
      existing->value = value;
    }
  } else if (kind == SymbolKind::Global) {
    diag_.Report(Diagnostic::UndefinedSymbol, name);
    return;
  } else {
    try {
      existing = &Insert(name);
    } catch (const std::bad_alloc&) {
      diag_.Report(Diagnostic::SymbolTableFull);
      return;
    }
    existing->kind = kind;
    existing->value = value;
    if (registers) {
      existing->section = static_cast<uint16_t>(section_.index + 1);
      existing->objectSymbol = objectSymbol;
    }
  }
  Record(*existing, ReferenceMark::Definition);
}

void SymbolTable::DefineLabel(std::string_view name, AddressingMode mode) {
  DefineSymbol(name, SymbolKind::AddressLabel, LabelAddress(location_.counter, mode));
}

int32_t SymbolTable::SymbolValue(std::string_view name) {
  const SymbolEntry* entry = OperandSymbol(name);
  // An undefined name counts as 0, after OperandSymbol has reported it.
  return entry ? entry->value : 0;
}

const SymbolEntry* SymbolTable::OperandSymbol(std::string_view name) {
  SymbolEntry* entry = ScopedMutable(name);
  if (!entry) {
    diag_.Report(Diagnostic::UndefinedSymbol, Cut(name, kMaxNameLength));
    return nullptr;
  }
  Record(*entry, ReferenceMark::Reference);
  return entry;
}

SymbolKind SymbolTable::SymbolKindOf(std::string_view name) const {
  const SymbolEntry* entry = ScopedEntry(name);
  return entry ? entry->kind : SymbolKind::Unknown;
}

ObjectSymbolInfo SymbolTable::SymbolObjectInfo(std::string_view name) const {
  const SymbolEntry* entry = ScopedEntry(name);
  if (!entry) return {};
  return {entry->section, entry->objectSymbol};
}

bool SymbolTable::SymbolDefined(std::string_view name) {
  SymbolEntry* entry = FindMutable(name);
  if (entry) Record(*entry, ReferenceMark::Reference);
  return entry != nullptr;
}

void SymbolTable::RemoveSymbol(std::string_view name) {
  if (const SymbolEntry* entry = ScopedEntry(name)) Erase(*entry);
}

void SymbolTable::RecordReference(std::string_view name, ReferenceMark mark) {
  if (SymbolEntry* entry = FindMutable(name)) Record(*entry, mark);
}

void SymbolTable::Record(SymbolEntry& entry, ReferenceMark mark) {
  if (pass_.pass1 || !recordReferences_) return;
  // The store drops a repeat of the line just recorded; a line seen again further back is
  // left to the cross-reference writer, which lists each line once: searching the whole list
  // here made long lists quadratic.
  try {
    references_.Append(entry.references_, CrossRefEntry{position_.fileIndex, mark, position_.lineNumber});
  } catch (const std::bad_alloc&) {
    diag_.Report(Diagnostic::OutOfMemory, "symbol cross reference");
  }
}

void SymbolTable::PurgeBeforePass2() {
  RemoveWhere([](const SymbolEntry& entry) {
    const SymbolKind kind = entry.kind;
    return kind != SymbolKind::AddressLabel && kind != SymbolKind::Constant && kind != SymbolKind::External &&
           kind != SymbolKind::SectionName;
  });
}

void SymbolTable::PurgeLocalSymbols() {
  // Removes the names that begin with the prefix of any scope 0 to the call counter. Whenever
  // "_" and a number up to the counter begins a name, "_" and its first digit does too, so one
  // walk decides it by that digit.
  const uint32_t counter = nesting_.macroCallCounter;
  RemoveWhere([counter](const SymbolEntry& entry) {
    const std::string_view name = entry.name;
    return name.size() >= 2 && name[0] == '_' && name[1] >= '0' && name[1] <= '9' &&
           static_cast<uint32_t>(name[1] - '0') <= counter;
  });
}

void SymbolTable::QualifyLocalsInArgument(std::string& text) {
  const std::size_t callerDepth = nesting_.macroDepth >= 1 ? nesting_.macroDepth - 1u : 0u;
  const std::string prefix = ScopePrefix(callerDepth);
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\'') {
      i = SkipQuoted(text, i);
      continue;
    }
    if (!IsIdentifierStart(c)) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() && IsIdentifierChar(static_cast<unsigned char>(text[end]))) ++end;
    const std::string_view identifier(text.data() + i, end - i);
    std::array<char, kMaxNameLength> qualified{};
    const std::size_t qualifiedLength = std::min(prefix.size() + identifier.size(), kMaxNameLength);
    std::copy(identifier.begin(), identifier.begin() + (qualifiedLength - prefix.size()),
              std::ranges::copy(prefix, qualified.begin()).out);
    const std::string_view candidate(qualified.data(), qualifiedLength);
    if (SymbolEntry* local = scopes_.MayHold(candidate) ? FindMutable(candidate) : nullptr) {
      Record(*local, ReferenceMark::Reference);
      text.replace(i, end - i, local->name);
      i += local->name.size();
      if (text.size() > kMaxLineLength) {
        diag_.Report(Diagnostic::ExpandedLineTooLong);
        text.resize(kMaxLineLength);
      }
    } else {
      if (SymbolEntry* plain = FindMutable(identifier)) Record(*plain, ReferenceMark::Reference);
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
  if (!orderKnown_) {
    // Sorted by the first eight bytes as a number, which mostly decides without reading the
    // entries; names hold no zero byte, so a short name's padding sorts it first.
    struct Key {
      uint64_t head;
      uint32_t entry;
    };
    std::vector<Key> keys;
    keys.reserve(count_);
    for (const Slot& slot : slots_) {
      if (slot.entry == kNoEntry) continue;
      const std::string_view name = entries_[slot.entry].name;
      uint64_t head = 0;
      for (std::size_t i = 0; i < 8; ++i) head = head << 8 | (i < name.size() ? static_cast<uint8_t>(name[i]) : 0u);
      keys.push_back({head, slot.entry});
    }
    std::ranges::sort(keys, [this](const Key& x, const Key& y) {
      return x.head != y.head ? x.head < y.head : entries_[x.entry].name < entries_[y.entry].name;
    });
    order_.resize(keys.size());
    std::ranges::transform(keys, order_.begin(), &Key::entry);
    orderKnown_ = true;
  }
  for (const uint32_t entry : order_) visit(entries_[entry]);
}

}  // namespace kesta
