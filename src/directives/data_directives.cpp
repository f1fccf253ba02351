#include "directives/data_directives.hpp"

#include <string>

#include "base/text_helpers.hpp"
#include "codegen/codegen_context.hpp"
#include "codegen/instruction_set.hpp"
#include "codegen/line_address.hpp"
#include "codegen/store_word.hpp"
#include "codegen/word_emission.hpp"
#include "directives/data_engine.hpp"
#include "expr/evaluator.hpp"
#include "image/code_image.hpp"
#include "image/object_file.hpp"

namespace kesta {
namespace {

constexpr uint32_t kCodeSectionBit = 0x20;

// More words than the image can hold in all its pages: a repeat beyond this loses data
// whatever it does, so it is refused instead of looping for billions of words.
constexpr int32_t kMaxRepeatWords = static_cast<int32_t>(kMaxPages * 0x10000 / 2);

// The label, then the processor every data directive needs.
bool Prologue(CodegenContext& a, std::string_view label) {
  DefineLineLabel(a.symbols, a.processor, label);
  if (a.processor.Selected()) return true;
  a.diag.Report(Diagnostic::ProcessorUndefined);
  return false;
}

// In decimal: the bounds do not fit the four digits of a range error's hexadecimal form.
bool RepeatCountAccepted(CodegenContext& a, int32_t count) {
  if (count <= kMaxRepeatWords) return true;
  a.diag.Report(Diagnostic::ArgumentOutOfRange,
                std::to_string(count) + " not between 0 and " + std::to_string(kMaxRepeatWords));
  return false;
}

// Runs one emission per repetition; stops early once a store was refused or wrapped the
// location counter, since every later one would do the same.
template <typename EmitOne>
void Repeat(CodegenContext& a, int32_t count, EmitOne emitOne) {
  for (int32_t i = 0; i < count; ++i) {
    const auto before = static_cast<uint32_t>(a.location.counter);
    emitOne(i);
    if (static_cast<uint32_t>(a.location.counter) <= before) return;
  }
}

DataMode WordsUnlessByteDevice(const CodegenContext& a) {
  return a.processor.core == CoreKind::ByteDevice ? DataMode::Bytes : DataMode::Words;
}

// Splits at the first comma outside parentheses, else at the first comma anywhere.
std::size_t FillSplit(std::string_view text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && depth > 0) --depth;
    if (text[i] == ',' && depth == 0) return i;
  }
  return text.find(',');
}

void FillWithValue(CodegenContext& a, std::string_view fillText, int32_t count) {
  a.eval.relocationKind = RelocationKind::DataWord;
  Repeat(a, count, [&](int32_t i) {
    // Evaluated for every word, so each gets its own relocation in an object module.
    int32_t value = Evaluate(a, fillText, kMaxLineLength, true);
    if (i == 0) {
      EmitWord(a, value);
      return;
    }
    FitWordToCore(a.diag, a.processor, value);
    StoreWord(a, static_cast<uint16_t>(value));
  });
}

void FillWithInstruction(CodegenContext& a, std::string_view fillText, int32_t count) {
  std::string_view inner = fillText.substr(1);
  if (!inner.empty() && inner.back() == ')')
    inner.remove_suffix(1);
  else
    a.diag.Report(Diagnostic::UnmatchedParenthesisWarning);
  inner = TrimBlanks(inner);
  std::size_t blank = 0;
  while (blank < inner.size() && !IsBlank(inner[blank])) ++blank;
  const std::string_view mnemonic = inner.substr(0, blank);
  const std::string_view operands = TrimBlanks(inner.substr(blank));
  const uint16_t row = FindInstruction(a, mnemonic);
  if (row == 0) {
    a.diag.Report(Diagnostic::IllegalOpcode, mnemonic);
    return;
  }
  const OperandRule rule = InstructionOperandRule(a, row);
  if (rule == OperandRule::None && !operands.empty()) {
    a.diag.Report(Diagnostic::TooManyArguments);
    return;
  }
  if (rule == OperandRule::Required && operands.empty()) {
    a.diag.Report(Diagnostic::MissingArguments);
    return;
  }
  std::size_t firstLength = 0;
  Repeat(a, count, [&](int32_t i) {
    DispatchInstruction(a, row, operands);
    if (i == 0)
      firstLength = a.listing.CodeField().size();
    else
      a.listing.SetCodeField(Cut(a.listing.CodeField(), firstLength));
  });
}

}  // namespace

void DbDirective(CodegenContext& a, std::string_view label, std::string_view operands) {
  if (Prologue(a, label)) EmitDataList(a, operands, {.mode = DataMode::Bytes});
}

void DataDirective(CodegenContext& a, std::string_view label, std::string_view operands) {
  if (Prologue(a, label)) EmitDataList(a, operands, {.mode = WordsUnlessByteDevice(a)});
}

void DaDirective(CodegenContext& a, std::string_view label, std::string_view operands) {
  if (!Prologue(a, label)) return;
  EmitDataList(a, operands,
               {.mode = WordsUnlessByteDevice(a), .sevenBitPacking = a.processor.core == CoreKind::Core14});
}

void DeDirective(CodegenContext& a, std::string_view label, std::string_view operands) {
  if (Prologue(a, label)) EmitDataList(a, operands, {.mode = DataMode::WordPerByte});
}

void DtDirective(CodegenContext& a, std::string_view label, std::string_view operands) {
  if (!Prologue(a, label)) return;
  // The memory devices have no return instruction to build a table from.
  const std::span<const InstructionEntry> rows = InstructionTable(a.processor.core);
  const uint16_t row = FindInstructionRow(a.processor.core, "RETLW");
  if (row == 0) {
    a.diag.Report(Diagnostic::IllegalOpcode, "RETLW");
    return;
  }
  EmitDataList(a, operands, {.mode = DataMode::WordPerByte, .opcode = rows[row - 1u].opcode});
}

void FillDirective(CodegenContext& a, std::string_view label, std::string_view operands) {
  if (!Prologue(a, label)) return;
  PutLocation(a.listing, a.processor);
  const std::size_t comma = FillSplit(operands);
  const std::string_view fillText = TrimBlanks(operands.substr(0, comma));
  const std::string_view countText =
      comma == std::string_view::npos ? std::string_view{} : TrimBlanks(operands.substr(comma + 1));
  if (fillText.empty() || countText.empty()) {
    a.diag.Report(Diagnostic::MissingArguments);
    return;
  }
  int32_t count = Evaluate(a, countText);
  if (a.processor.core == CoreKind::Enhanced16) {
    if (count % 2 != 0)
      a.diag.Report(Diagnostic::FillOddBytes);  // the count is then taken as words
    else
      count /= 2;
  }
  if (count <= 0 || !RepeatCountAccepted(a, count)) return;
  if (fillText.front() == '(')
    FillWithInstruction(a, fillText, count);
  else
    FillWithValue(a, fillText, count);
}

void ResDirective(CodegenContext& a, std::string_view label, std::string_view operands) {
  PutLocation(a.listing, a.processor);
  DefineLineLabel(a.symbols, a.processor, label);
  if (TrimBlanks(operands).empty()) {
    a.diag.Report(Diagnostic::MissingArguments);
    return;
  }
  int32_t n = Evaluate(a, operands);
  const CoreKind core = a.processor.core;
  const bool byteAddressed = a.processor.addressingMode == AddressingMode::Byte;
  if (a.settings.objectMode && a.section.index >= 0 && (a.section.attributes & kCodeSectionBit) != 0) {
    int32_t fill = 0;
    if (core == CoreKind::Core12) fill = 0xFFF;
    if (core == CoreKind::Core14) fill = 0x3FFF;
    if (core == CoreKind::Core16 || core == CoreKind::Core16Multiplier || core == CoreKind::Enhanced16) fill = 0xFFFF;
    if (core == CoreKind::Enhanced16) {
      if (n % 2 != 0) a.diag.Report(Diagnostic::ResOddBytes);
      n /= 2;
    }
    if (n > 0 && RepeatCountAccepted(a, n)) Repeat(a, n, [&](int32_t) { EmitWord(a, fill); });
    return;
  }
  if (a.settings.objectMode && a.section.index >= 0 && (a.section.attributes & kSectionInitialisedData) != 0) {
    if (n > 0 && RepeatCountAccepted(a, n))
      Repeat(a, n, [&](int32_t) {
        EmitObjectByte(a, 0);
        if (byteAddressed) --a.location.counter;
      });
    return;
  }
  // Reserved room is never stored, on any core and in any other section.
  const auto units = static_cast<uint32_t>(n);
  a.location.counter =
      static_cast<int32_t>(static_cast<uint32_t>(a.location.counter) + (byteAddressed ? units : 2u * units));
}

}  // namespace kesta
