/*
 * Emits the instructions that select a program page or data bank for an address. The handlers pick
 * a relocation kind from the core, put the location in the listing, evaluate the operand and then
 * emit code. A known address goes to the matching selection encoder; a relocatable one gets
 * placeholder words for the linker. Where the device has too few pages or banks to need a
 * selection, most paths report that and emit nothing.
 */
#include "directives/selection_directives.hpp"

#include <cstdint>

#include "base/text_helpers.hpp"
#include "codegen/codegen_context.hpp"
#include "codegen/encoders_common.hpp"
#include "codegen/line_address.hpp"
#include "codegen/selection_sequences.hpp"
#include "codegen/word_emission.hpp"

namespace kesta {
namespace {

bool On16BitCore(const CodegenContext& a) {
  return a.processor.core == CoreKind::Core16 || a.processor.core == CoreKind::Core16Multiplier;
}

// The linker's placeholders for a relocatable address: one word, or two.
void EmitZeros(CodegenContext& a, bool twoWords) {
  EmitWord(a, 0);
  if (twoWords) EmitWord(a, 0);
}

}  // namespace

void PageselDirective(CodegenContext& a, std::string_view, std::string_view operands) {
  const bool wide = On16BitCore(a);
  // The 16-bit cores select the page through W, hence the WModified report below; other cores set
  // page bits directly.
  const RelocationKind kind = wide ? RelocationKind::PageSelectViaW : RelocationKind::PageBits;
  const uint32_t pages = ProgramPages(a.processor);
  if (pages <= 1) {
    a.diag.Report(Diagnostic::SelectionNotNeeded);
    return;
  }
  if (wide) a.diag.Report(Diagnostic::WModified);
  PutLocation(a.listing, a.processor);
  const Operand address = EvaluateRelocatable(a, TrimBlanks(operands), kind);
  // A 16-bit core takes two placeholders. Elsewhere the page count decides: two pages need one
  // word, three or more need two.
  if (address.relocatable)
    EmitZeros(a, wide || pages >= 3);
  else
    EmitPageSelect(a, address.value, pages, false);
}

void PageselwDirective(CodegenContext& a, std::string_view, std::string_view operands) {
  const bool core12 = a.processor.core == CoreKind::Core12;
  // Only Core12 looks up its real page count. Other cores go through W with a fixed count of 2 and
  // are never reported as not needing a selection.
  uint32_t pages = 2;
  if (core12) {
    pages = ProgramPages(a.processor);
    if (pages <= 1) {
      a.diag.Report(Diagnostic::SelectionNotNeeded);
      return;
    }
    a.diag.Report(Diagnostic::WNotModified);
  }
  PutLocation(a.listing, a.processor);
  const RelocationKind kind = core12 ? RelocationKind::PageBits : RelocationKind::PageSelectViaW;
  const Operand address = EvaluateRelocatable(a, TrimBlanks(operands), kind);
  // One placeholder is enough only on Core12 with two pages; all other cases reserve two.
  if (address.relocatable)
    EmitZeros(a, !(core12 && pages < 3));
  else
    EmitPageSelect(a, address.value, pages, true);
}

void BankselDirective(CodegenContext& a, std::string_view, std::string_view operands) {
  const uint32_t banks = a.processor.banks;
  if (banks <= 1) {
    a.diag.Report(Diagnostic::SelectionNotNeeded);
    return;
  }
  PutLocation(a.listing, a.processor);
  const Operand address = EvaluateRelocatable(a, TrimBlanks(operands), RelocationKind::BankSelect);
  if (!address.relocatable) {
    EmitBankSelect(a, address.value, banks);
  } else if (a.processor.core == CoreKind::Enhanced16) {
    EmitWord(a, 0x0100);  // bank 0 until the linker sets it
  } else {
    const CoreKind core = a.processor.core;
    // Core12 reserves two words whatever its bank count. Core14 needs two from three banks upward,
    // so two banks take one word and four take two; the remaining cores take one.
    EmitZeros(a, core == CoreKind::Core12 || (core == CoreKind::Core14 && banks > 2));
  }
}

void BankiselDirective(CodegenContext& a, std::string_view, std::string_view operands) {
  const CoreKind core = a.processor.core;
  // Core14 needs an indirect bank selection only from three banks upward; Core12 and Enhanced16
  // never get one here.
  if (core == CoreKind::Core12 || core == CoreKind::Enhanced16 || (core == CoreKind::Core14 && a.processor.banks < 3)) {
    a.diag.Report(Diagnostic::SelectionNotNeeded);
    return;
  }
  PutLocation(a.listing, a.processor);
  const Operand address = EvaluateRelocatable(a, TrimBlanks(operands), RelocationKind::BankIndirect);
  if (address.relocatable)
    EmitZeros(a, false);
  else
    EmitBankIndirect(a, address.value);
}

}  // namespace kesta
