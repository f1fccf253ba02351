/*
 * Turns the operand text of a data directive into program words, or into separate bytes where an
 * object module's initialised data section calls for them. Run walks the text and sends a
 * double-quoted item to String and anything else to Expression; both return the position where
 * they stopped. Bytes to be paired go through Pack, which holds the first of a pair in pending_
 * and packing_ until the second arrives, while finished units go to EmitDataUnit. That state
 * outlives an item, so two neighbouring items can share one word.
 */
#include "directives/data_engine.hpp"

#include <array>
#include <string>

#include "base/text_helpers.hpp"
#include "codegen/codegen_context.hpp"
#include "codegen/word_emission.hpp"
#include "expr/evaluator.hpp"
#include "expr/numeric_literal.hpp"
#include "expr/range_checks.hpp"
#include "image/object_file.hpp"

namespace kesta {
namespace {

struct StringEscape {
  char letter;  // lower case
  uint8_t value;
};

// Escapes that stand for one fixed value; \x and the octal digits are read as numbers.
constexpr std::array<StringEscape, 11> kStringEscapes = {{
    {'a', 7},
    {'b', 8},
    {'f', 12},
    {'n', 10},
    {'r', 13},
    {'t', 9},
    {'v', 11},
    {'\\', '\\'},
    {'"', '"'},
    {'\'', '\''},
    {'?', '?'},
}};
static_assert(kStringEscapes.size() == 11);

constexpr char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// End of an expression item: the next comma outside quoted character constants.
std::size_t ItemEnd(std::string_view text, std::size_t start) {
  std::size_t i = start;
  while (i < text.size() && text[i] != ',') {
    // Jumping over a whole quoted run keeps a comma inside it from ending the item: ',',5 is split
    // after the closing quote, not at the first comma.
    i = (text[i] == '\'' || text[i] == '"') ? QuotedRunEnd(text, i) : i + 1;
  }
  return i;
}

class DataEngine {
 public:
  // An upper_ of 0xFFFF accepts -32768 to 65535 and one of 0xFF accepts -128 to 255, so signed and
  // unsigned spellings both pass. lower_ is computed from upper_, so upper_ must stay declared
  // before it.
  DataEngine(CodegenContext& a, DataRequest request)
      : a_(a),
        request_(request),
        byteData_(a.processor.core == CoreKind::ByteDevice ||
                  (a.settings.objectMode && (a.section.attributes & kSectionInitialisedData) != 0)),
        upper_(request.mode == DataMode::Words && a.processor.core != CoreKind::ByteDevice ? 0xFFFF : 0xFF),
        lower_(-(upper_ + 1) / 2) {}

  void Run(std::string_view text) {
    a_.eval.relocationKind = request_.mode == DataMode::Bytes ? RelocationKind::Literal8 : RelocationKind::DataWord;
    a_.listing.PutLocation(a_.processor.addressingMode);
    std::size_t i = 0;
    while (true) {
      while (i < text.size() && text[i] == ' ') ++i;
      if (i >= text.size()) break;
      i = text[i] == '"' ? String(text, i) : Expression(text, i);
      while (i < text.size() && text[i] == ' ') ++i;
      // Stepping over the comma is what moves the walk past an empty item, for which Expression
      // returns the position it was given.
      if (i < text.size() && text[i] == ',') ++i;
    }
    // An odd number of bytes leaves half a word waiting, filled here with 0. With eight-bit
    // packing 1,2,3 gives 0x0102 and 0x0300, or 0x0201 and 0x0003 on Enhanced16. Words mode is
    // left out because its only leftover is the 0 packed by String.
    if (request_.mode == DataMode::Bytes && !byteData_ && pending_) Pack(0);
    const std::string_view trimmed = TrimBlanks(text);
    if (!trimmed.empty() && trimmed.back() == ',') a_.diag.Report(Diagnostic::ExtraComma);
  }

 private:
  // Returns the position after the closing quote.
  std::size_t String(std::string_view text, std::size_t open) {
    // A padded copy tells a closing quote at the very end from no closing quote at all.
    std::string padded(text);
    padded += ' ';
    std::size_t end = QuotedRunEnd(padded, open);
    std::size_t contentsEnd = end - 1;
    if (end > text.size()) {
      a_.diag.Report(Diagnostic::MissingQuote);
      end = text.size();
      contentsEnd = text.size();
    }
    if (request_.mode == DataMode::Words) pending_ = false;  // a 0 left by an even string
    const std::string_view contents = text.substr(open + 1, contentsEnd - open - 1);
    for (std::size_t j = 0; j < contents.size();) {
      int32_t value = CharacterAt(contents, j);
      CheckRangeWarn(a_.diag, value, 0, 255);
      if (request_.mode == DataMode::WordPerByte)
        EmitDataUnit(request_.opcode + value);
      else
        Pack(value);
    }
    // Where characters are paired, this completes an odd string: "ABC" packs A with B and C with
    // 0. After "AB" the 0 merely opens a new pair, which the next string drops and Run does not
    // flush.
    if (request_.mode == DataMode::Words) Pack(0);
    return end;
  }

  // One character or escape sequence at j; j moves past it.
  int32_t CharacterAt(std::string_view s, std::size_t& j) {
    const char c = s[j++];
    if (c != '\\') return static_cast<unsigned char>(c);
    if (j >= s.size()) {
      a_.diag.Report(Diagnostic::IllegalDigit, "\\");
      return 0;
    }
    const char e = s[j++];
    for (const StringEscape& row : kStringEscapes)
      if (row.letter == ToLower(e)) return row.value;
    if (ToLower(e) == 'x') {
      const std::string_view digits = s.substr(j, 2);
      j += digits.size();
      return ConvertDigits(a_.diag, digits, 16);
    }
    if (e >= '0' && e <= '7') {
      const std::string_view digits = s.substr(j - 1, 3);
      // The first digit was consumed as e, so the view starts one position back and j advances by
      // one less than its length: \101 yields 65.
      j += digits.size() - 1;
      return ConvertDigits(a_.diag, digits, 8);
    }
    a_.diag.Report(Diagnostic::IllegalDigit, std::string_view(&s[j - 1], 1));
    return 0;
  }

  std::size_t Expression(std::string_view text, std::size_t start) {
    const std::size_t end = ItemEnd(text, start);
    int32_t value = Evaluate(a_, text.substr(start, end - start), kMaxLineLength, true);
    if (a_.eval.relocationHandle != 0)
      value = 0;  // the linker fills it in
    else
      CheckRangeWarn(a_.diag, value, lower_, upper_);
    if (request_.mode == DataMode::Bytes) {
      Pack(value);
    } else {
      // Masking keeps a negative value from borrowing out of the opcode bits: -1 adds 0xFF.
      if (request_.mode == DataMode::WordPerByte) value &= 0xFF;
      EmitDataUnit(request_.opcode + value);
    }
    return end;
  }

  void Pack(int32_t value) {
    if (byteData_) {
      EmitDataUnit(value);
      return;
    }
    if (!pending_) {
      packing_ = value & 0xFF;
      pending_ = true;
      return;
    }
    // For 'A' (0x41) followed by 'B' (0x42) the word is 0x4142, or 0x4241 on Enhanced16. With
    // sevenBitPacking, tested first and so independent of the core, it is 0x20C2.
    int32_t word = 0;
    if (request_.sevenBitPacking)
      word = (packing_ << 7) + (value & 0x7F);
    else if (a_.processor.core == CoreKind::Enhanced16)
      word = ((value & 0xFF) << 8) + packing_;  // first byte low
    else
      word = (packing_ << 8) + (value & 0xFF);
    pending_ = false;
    EmitDataUnit(word);
  }

  // Object-module data sections take bytes, low byte first; everything else takes words.
  void EmitDataUnit(int32_t value) {
    const CoreKind core = a_.processor.core;
    if (request_.opcode != 0 || request_.mode == DataMode::WordPerByte || core == CoreKind::ByteDevice || !byteData_) {
      EmitWord(a_, value);
      return;
    }
    EmitByte(static_cast<uint8_t>(value & 0xFF));
    if (request_.mode == DataMode::Words) EmitByte(static_cast<uint8_t>((value >> 8) & 0xFF));
  }

  void EmitByte(uint8_t value) {
    EmitObjectByte(a_, value);
    if (a_.processor.core == CoreKind::Enhanced16) --a_.location.counter;  // one address per byte
  }

  CodegenContext& a_;
  const DataRequest request_;
  const bool byteData_;
  const int32_t upper_;
  const int32_t lower_;
  bool pending_ = false;
  int32_t packing_ = 0;
};

}  // namespace

// Each call builds its own engine, so half a word left by one directive line is never joined to
// the first byte of the next.
void EmitDataList(CodegenContext& a, std::string_view operands, DataRequest request) {
  DataEngine(a, request).Run(operands);
}

}  // namespace kesta
