#pragma once
// Macro definition, capture of the body, expansion with arguments, EXITM and LOCAL.
#include <optional>
#include <string>
#include <string_view>

namespace kesta {

struct MacroState;
struct SourceContext;

// True when the first 32 characters of the word name a macro (case-sensitive).
bool IsMacroName(const MacroState& macros, std::string_view word);

// MACRO: the label is the macro's name, the operands its parameter list.
void DefineMacro(SourceContext& a, std::string_view label, std::string_view operands);
// Every line while a definition is open; a line whose first word is ENDM ends the capture
// and is then processed as the ENDM directive.
void CaptureMacroLine(SourceContext& a, std::string_view listingLine);
// ENDM.
void EndMacroDirective(SourceContext& a, std::string_view label, std::string_view operands);

// A MacroCall line: name is the operation, operands the argument list.
void BeginMacroExpansion(SourceContext& a, std::string_view name, std::string_view operands);
// The next body line of the innermost expansion; none after the exhausted expansion was
// closed.
// The next body line of the innermost expansion, valid until the next line is fetched; null
// when the expansion ends.
const std::string* NextMacroLine(SourceContext& a);
void EndMacroExpansion(SourceContext& a);
// EXITM.
void ExitMacro(SourceContext& a, std::string_view label, std::string_view operands);

// The argument bound to a parameter of that name, searched from the innermost expansion
// outwards; the word itself when no open expansion has such a parameter.
std::string LookUpArgument(const SourceContext& a, std::string_view word);
// The same search without a copy: null when no open expansion has such a parameter.
const std::string* FindArgument(const SourceContext& a, std::string_view word);

// "_", the local scope number of the current macro level and the name, cut to 32.
std::string ScopedLocalName(const SourceContext& a, std::string_view name);

void DiscardAllMacros(MacroState& macros);

}  // namespace kesta
