#pragma once
// Lines and words of a source text, and the editor's columns: the protocol counts UTF-16
// code units, the assembler bytes. A byte that is not part of valid UTF-8 counts as one unit.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace kesta::lsp {

// Lines without their line ends (LF or CR LF), counted from 0.
std::vector<std::string_view> SplitLines(std::string_view text);
// Line n, or empty past the end.
std::string_view LineOf(std::string_view text, std::size_t n);

std::size_t Utf16Column(std::string_view line, std::size_t byteColumn);
std::size_t ByteColumn(std::string_view line, std::size_t utf16Column);

struct WordSpan {
  std::size_t start = 0;  // bytes
  std::size_t end = 0;
  bool Empty() const { return start == end; }
};

// The identifier that touches byteColumn (under the cursor or just before it).
WordSpan WordAt(std::string_view line, std::size_t byteColumn);
// The first whole-word occurrence of name before the line's comment; empty when none.
WordSpan FindWord(std::string_view line, std::string_view name, bool caseSensitive);

// A protocol range on line n of text, from byte start to byte end.
nlohmann::json RangeOf(std::string_view text, std::size_t n, WordSpan span);
// The line's statement: from its first non-blank byte to the end.
nlohmann::json LineRange(std::string_view text, std::size_t n);

}  // namespace kesta::lsp
