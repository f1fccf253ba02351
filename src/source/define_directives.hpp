#pragma once
// #DEFINE, #UNDEFINE and the definitions given on the command line.
#include <string_view>

namespace kesta {

struct SourceContext;

void DefineDirective(SourceContext& a, std::string_view label, std::string_view operands);
void UndefineDirective(SourceContext& a, std::string_view label, std::string_view operands);

// Enters a definition; registerName also enters the name in the symbol table.
void DefineText(SourceContext& a, std::string_view name, std::string_view parameterText, std::string_view replacement,
                bool registerName);

// Start of pass 2: every definition is dropped and those of the command line are made again.
// Runs after the symbol table's purge, which would drop their names otherwise.
void RestartDefinitions(SourceContext& a);

}  // namespace kesta
