#pragma once
// Selection of the processor: the PROCESSOR directive, the command line and the pass starts.
#include <string>
#include <string_view>

namespace kesta {

struct DirectiveContext;

// Rewrites name in place (upper-cased, family prefix removed). Returns 1 when selected, 0
// when no row has that name, -1 when a processor of another core was selected in this pass.
int SelectProcessor(DirectiveContext& a, std::string& name);

void ProcessorDirective(DirectiveContext& a, std::string_view label, std::string_view operands);

// Called at every pass start, after the pass indicator is set.
void ProcessorPassStart(DirectiveContext& a);

}  // namespace kesta
