#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kesta {

struct SourceContext;

// The next line from the innermost active source (macro body, loop replay or file), as it
// goes to the listing and as the statement text without its comment, substituted.
void FetchLine(SourceContext& assembly, std::string& listingLine, std::string& statementText);

// The statement's first word: after leading spaces, up to a blank or the end.
std::string_view FirstWord(std::string_view statement);
// True when the word is one of the words, in any letter case.
bool IsOneOf(std::string_view word, std::span<const std::string_view> words);
// True when the statement's first word is one of the words, in any letter case.
bool FirstWordIsOneOf(std::string_view statement, std::span<const std::string_view> words);

// The address shown for the current line: the location counter in bytes on the enhanced
// 16-bit core, in words on every other.
uint16_t ListedAddress(const SourceContext& assembly);

}  // namespace kesta
