#pragma once
// Every named thing of an assembly, found by a hash of its name and walked in name order,
// with its local-scope look-up and the lines that define or use each name.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_records.hpp"
#include "processor/processor_table.hpp"
#include "symbols/chunked_store.hpp"
#include "symbols/cross_references.hpp"
#include "symbols/scopes_in_use.hpp"

namespace kesta {

class Diagnostics;
struct Settings;

// The codes are written into the debug file, so their values are fixed.
enum class SymbolKind : uint8_t {
  AddressLabel = 0x2E,
  Constant = 0x2F,
  ParameterDefine = 0x3E,
  Macro = 0x3F,
  PlainDefine = 0x40,
  LocalName = 0x89,
  Unknown = 0x8A,
  Variable = 0x8B,
  External = 0x8C,
  Global = 0x8D,
  SectionName = 0x8E,
};

constexpr bool IsMacroKind(SymbolKind kind) {
  return kind == SymbolKind::ParameterDefine || kind == SymbolKind::Macro || kind == SymbolKind::PlainDefine;
}

struct SymbolEntry {
  std::string_view name;  // as stored, with its local-scope prefix; the table holds the text
  int32_t value = 0;
  int32_t objectSymbol = -1;  // object-file assembly only
  uint16_t section = 0;       // object-file assembly only
  SymbolKind kind = SymbolKind::Unknown;

 private:
  friend class SymbolTable;
  uint8_t nameRoom_ = 0;  // bytes held for the name, kept for the next name that fits
  // A removed entry links the next free one through references_.first.
  CrossReferences::Chain references_;
};

struct ObjectSymbolInfo {
  int32_t section = -1;
  int32_t objectSymbol = -1;
};

// Local-scope numbers, indexed by macro depth 0 to 16; element 0 stays 0.
inline constexpr std::size_t kLocalScopeLevels = 17;

class SymbolTable {
 public:
  // The records are read for the pass, the line that references a symbol, the local scope of
  // the innermost expansion, the open section and the location of a label.
  SymbolTable(Diagnostics& diag, const PassState& pass, const LinePosition& position, const MacroNesting& nesting,
              const SectionPosition& section, const LocationCounter& location, const Settings& settings);

  // True when the upper-cased name is an instruction, special mnemonic or directive of the
  // selected core; unset means no such words are known.
  void SetReservedWordTest(std::function<bool(std::string_view upperName)> test) { reservedWord_ = std::move(test); }
  void SetRecordReferences(bool record) { recordReferences_ = record; }
  // The object-file writer: registers a name and returns its entry number, or marks an entry
  // global. Unset, nothing is registered.
  void SetObjectWriter(std::function<uint32_t(std::string_view, SymbolKind, int32_t)> registerName,
                       std::function<void(uint32_t)> makeGlobal) {
    objectRegister_ = std::move(registerName);
    objectMakeGlobal_ = std::move(makeGlobal);
  }

  void DefineSymbol(std::string_view name, SymbolKind kind, int32_t value);
  // Defines an address label at the current location counter (pass the selected
  // processor's addressing mode).
  void DefineLabel(std::string_view name, AddressingMode mode);

  // An entry keeps its address until it is removed (RemoveSymbol, the purges, Clear).
  const SymbolEntry* FindSymbol(std::string_view name) const;
  // Rewrites name to the (prefixed, cut) form that was found.
  const SymbolEntry* FindScoped(std::string& name) const;
  int32_t SymbolValue(std::string_view name);
  // A symbol named in an operand, looked up once: the reference is recorded, and a missing
  // symbol is error 113 and gives nothing.
  const SymbolEntry* OperandSymbol(std::string_view name);
  SymbolKind SymbolKindOf(std::string_view name) const;
  ObjectSymbolInfo SymbolObjectInfo(std::string_view name) const;
  bool SymbolDefined(std::string_view name);
  void RemoveSymbol(std::string_view name);
  void RecordReference(std::string_view name, ReferenceMark mark);

  void PurgeBeforePass2();
  void PurgeLocalSymbols();
  // Called with the new expansion's depth already in the nesting; qualifies the calling
  // expansion's LOCAL names in one actual argument.
  void QualifyLocalsInArgument(std::string& text);

  bool LabelIsLegal(std::string_view name, bool strict) const;

  uint32_t LocalScopeId(std::size_t depth) const { return depth < kLocalScopeLevels ? localScopeId_[depth] : 0; }
  void SetLocalScopeId(std::size_t depth, uint32_t id);
  void ResetLocalScopes() { localScopeId_.fill(0); }

  // Ascending byte order of the names; sorted once for as long as no name comes or goes.
  void ForEach(const std::function<void(const SymbolEntry&)>& visit) const;
  // In recorded order; one line of a file is recorded once in a row but may come back later.
  CrossReferences::Range References(const SymbolEntry& entry) const { return references_.Of(entry.references_); }
  std::size_t Size() const { return count_; }
  void Clear();

 private:
  // A place of the name index: an entry number, or kNoEntry, and the hash of its name.
  struct Slot {
    uint32_t entry;
    uint32_t hash;
  };
  static constexpr uint32_t kNoEntry = CrossReferences::kNone;

  const SymbolEntry* Lookup(std::string_view cutName, uint32_t hash) const;
  SymbolEntry* FindMutable(std::string_view name);
  const SymbolEntry* ScopedEntry(std::string_view name) const;
  SymbolEntry* ScopedMutable(std::string_view name) { return const_cast<SymbolEntry*>(ScopedEntry(name)); }
  SymbolEntry& Insert(std::string_view cutName);
  void PlaceInIndex(uint32_t entry, uint32_t hash);
  void Release(uint32_t entry);
  void Erase(const SymbolEntry& entry);
  template <typename Predicate>
  void RemoveWhere(Predicate remove);
  void Record(SymbolEntry& entry, ReferenceMark mark);
  std::string ScopePrefix(std::size_t depth) const;

  Diagnostics& diag_;
  const PassState& pass_;
  const LinePosition& position_;
  const MacroNesting& nesting_;
  const SectionPosition& section_;
  const LocationCounter& location_;
  const Settings& settings_;
  std::function<bool(std::string_view)> reservedWord_;
  std::function<uint32_t(std::string_view, SymbolKind, int32_t)> objectRegister_;
  std::function<void(uint32_t)> objectMakeGlobal_;
  bool recordReferences_ = false;
  std::array<uint32_t, kLocalScopeLevels> localScopeId_{};
  ChunkedStore<SymbolEntry, 1024> entries_;  // removed ones too, for reuse
  ChunkedText names_;
  std::vector<Slot> slots_;  // open addressing, linear probing; a power of two long
  std::size_t count_ = 0;
  uint32_t freeEntry_ = kNoEntry;
  mutable std::vector<uint32_t> order_;  // entry numbers in name order, when orderKnown_
  mutable bool orderKnown_ = false;
  ScopesInUse scopes_;
  CrossReferences references_;
};

}  // namespace kesta
