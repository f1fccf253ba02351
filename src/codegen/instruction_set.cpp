/*
 * Turns a mnemonic into a row number of the core's table and, later, that row into a call of its
 * encoder. Look-up and dispatch are separate steps joined only by the row number, which counts
 * from 1 so that 0 can mean not found. Both steps pick the table by the processor's tableCore, so
 * a row must be used under the core it was found for: row 34 exists in the 14-bit instruction
 * table but not in the 12-bit one. The tables are constants; the name indexes are built from them
 * on first use.
 */
#include "codegen/instruction_set.hpp"

#include <array>
#include <string>

#include "base/case_blind_index.hpp"
#include "base/text_helpers.hpp"
#include "codegen/codegen_context.hpp"
#include "codegen/instruction_table_12bit.hpp"
#include "codegen/instruction_table_14bit.hpp"
#include "codegen/instruction_table_16bit.hpp"
#include "codegen/instruction_table_16bit_mul.hpp"
#include "codegen/instruction_table_enhanced16.hpp"
#include "codegen/special_mnemonics_12bit.hpp"
#include "codegen/special_mnemonics_14bit.hpp"
#include "codegen/word_emission.hpp"

namespace kesta {
namespace {

// Must stay above the highest CoreKind value used here, since the enum value is the array position
// in the tables and the indexes.
constexpr std::size_t kCoreKinds = 8;

// Indexed by CoreKind; the memory devices have no instructions.
constexpr std::array<std::span<const InstructionEntry>, kCoreKinds> kInstructionTables = {{
    {},
    kInstructions12Bit,
    kInstructions14Bit,
    kInstructions16Bit,
    kInstructions16BitMul,
    {},
    {},
    kInstructionsEnhanced16,
}};
constexpr std::array<std::span<const SpecialMnemonicEntry>, kCoreKinds> kSpecialMnemonicTables = {{
    {},
    kSpecialMnemonics12Bit,
    kSpecialMnemonics14Bit,
    {},
    {},
    {},
    {},
    {},
}};
// The five sizes all differ, so a table entered at another core's position stops the build here.
static_assert(kInstructionTables[static_cast<std::size_t>(CoreKind::Core12)].size() == 33);
static_assert(kInstructionTables[static_cast<std::size_t>(CoreKind::Core14)].size() == 37);
static_assert(kInstructionTables[static_cast<std::size_t>(CoreKind::Core16)].size() == 56);
static_assert(kInstructionTables[static_cast<std::size_t>(CoreKind::Core16Multiplier)].size() == 59);
static_assert(kInstructionTables[static_cast<std::size_t>(CoreKind::Enhanced16)].size() == 72);

template <typename Entry>
std::span<const Entry> TableOf(const std::array<std::span<const Entry>, kCoreKinds>& tables, CoreKind core) {
  const auto index = static_cast<std::size_t>(core);
  // A core value past the end gives an empty table, the same answer as a core without
  // instructions.
  return index < tables.size() ? tables[index] : std::span<const Entry>{};
}

// A row number that is not in the installed table finds nothing.
template <typename Entry>
const Entry* RowAt(std::span<const Entry> rows, uint16_t row) {
  // Row 0 fails the first test, so the subtraction cannot wrap. With 33 rows, row 33 gives the
  // last entry and row 34 gives null.
  return row >= 1 && row <= rows.size() ? &rows[row - 1u] : nullptr;
}

// The statement parser looks up nearly every line's first words: each core's tables get a
// case-blind hash index, made once.
template <typename Entry>
std::array<CaseBlindIndex, kCoreKinds> IndexesOf(const std::array<std::span<const Entry>, kCoreKinds>& tables) {
  std::array<CaseBlindIndex, kCoreKinds> indexes;
  for (std::size_t core = 0; core < kCoreKinds; ++core)
    indexes[core] = CaseBlindIndex(tables[core], [](const Entry& entry) { return std::string_view(entry.mnemonic); });
  return indexes;
}

const CaseBlindIndex& IndexOf(const std::array<CaseBlindIndex, kCoreKinds>& indexes, CoreKind core) {
  const auto index = static_cast<std::size_t>(core);
  // Position 0 stands in for a core value out of range: its table is empty in both arrays, so
  // every name is looked up without a match.
  return indexes[index < indexes.size() ? index : 0];
}

}  // namespace

std::span<const InstructionEntry> InstructionTable(CoreKind core) { return TableOf(kInstructionTables, core); }

std::span<const SpecialMnemonicEntry> SpecialMnemonicTable(CoreKind core) {
  return TableOf(kSpecialMnemonicTables, core);
}

uint16_t FindInstructionRow(CoreKind core, std::string_view name) {
  // A function-local static is built once, on the first call, for all cores together; a later
  // change of processor only picks another element.
  static const std::array<CaseBlindIndex, kCoreKinds> indexes = IndexesOf(kInstructionTables);
  return IndexOf(indexes, core).Find(name);
}

uint16_t FindSpecialMnemonicRow(CoreKind core, std::string_view name) {
  static const std::array<CaseBlindIndex, kCoreKinds> indexes = IndexesOf(kSpecialMnemonicTables);
  return IndexOf(indexes, core).Find(name);
}

uint16_t FindInstruction(const CodegenContext& a, std::string_view name) {
  return FindInstructionRow(a.processor.tableCore, name);
}

OperandRule InstructionOperandRule(const CodegenContext& a, uint16_t row) {
  const InstructionEntry* entry = RowAt(InstructionTable(a.processor.tableCore), row);
  // Without a row the rule falls back to Required, and the missing row itself is reported at
  // dispatch.
  return entry ? entry->operandRule : OperandRule::Required;
}

uint16_t FindSpecialMnemonic(const CodegenContext& a, std::string_view name) {
  return FindSpecialMnemonicRow(a.processor.tableCore, name);
}

OperandRule SpecialMnemonicOperandRule(const CodegenContext& a, uint16_t row) {
  const SpecialMnemonicEntry* entry = RowAt(SpecialMnemonicTable(a.processor.tableCore), row);
  return entry ? entry->operandRule : OperandRule::Required;
}

void DispatchInstruction(CodegenContext& a, uint16_t row, std::string_view operands) {
  const InstructionEntry* entry = RowAt(InstructionTable(a.processor.tableCore), row);
  // A row can be found by tableCore alone, so the selection is tested separately; either failure
  // reports and emits nothing.
  if (!a.processor.Selected() || !entry) {
    a.diag.Report(Diagnostic::ProcessorUndefined);
    return;
  }
  entry->encoder(a, entry->opcode, operands);
}

void DispatchSpecialMnemonic(CodegenContext& a, uint16_t row, std::string_view operands) {
  const SpecialMnemonicEntry* entry = RowAt(SpecialMnemonicTable(a.processor.tableCore), row);
  // Goes out before the encoder runs, because it takes the lower address of the two. The field is
  // 32 bits wide so that kNoWord differs from every 16-bit word, 0xFFFF included.
  if (entry && entry->firstWord != kNoWord) EmitWord(a, static_cast<int32_t>(entry->firstWord));
  if (!a.processor.Selected() || !entry) {
    a.diag.Report(Diagnostic::ProcessorUndefined);
    return;
  }
  entry->encoder(a, static_cast<uint16_t>(entry->secondWord & 0xFFFF), operands);
}

}  // namespace kesta
