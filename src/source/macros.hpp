#pragma once
// Macro definition, capture of the body, expansion with arguments, EXITM and LOCAL.
#include <optional>
#include <string>
#include <string_view>

namespace kesta {

struct Assembly;

// True when the first 32 characters of the word name a macro (case-sensitive).
bool IsMacroName(const Assembly& a, std::string_view word);

// MACRO: the label is the macro's name, the operands its parameter list.
void DefineMacro(Assembly& a, std::string_view label, std::string_view operands);
// Every line while a definition is open; a line whose first word is ENDM ends the capture
// and is then processed as the ENDM directive.
void CaptureMacroLine(Assembly& a, std::string_view listingLine);
// ENDM.
void EndMacroDirective(Assembly& a, std::string_view label, std::string_view operands);

// A MacroCall line: name is the operation, operands the argument list.
void BeginMacroExpansion(Assembly& a, std::string_view name, std::string_view operands);
// The next body line of the innermost expansion; none after the exhausted expansion was
// closed.
std::optional<std::string> NextMacroLine(Assembly& a);
void EndMacroExpansion(Assembly& a);
// EXITM.
void ExitMacro(Assembly& a, std::string_view label, std::string_view operands);

// The argument bound to a parameter of that name, searched from the innermost expansion
// outwards; the word itself when no open expansion has such a parameter.
std::string LookUpArgument(const Assembly& a, std::string_view word);
// The same search without a copy: null when no open expansion has such a parameter.
const std::string* FindArgument(const Assembly& a, std::string_view word);

// "_", the local scope number of the current macro level and the name, cut to 32.
std::string ScopedLocalName(const Assembly& a, std::string_view name);
// LOCAL and .LOCAL.
void LocalDirective(Assembly& a, std::string_view label, std::string_view operands);

void DiscardAllMacros(Assembly& a);

}  // namespace kesta
