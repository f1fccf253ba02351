#pragma once
// What a directive handler reaches: every component below the driver, and the directives' own
// state (the CBLOCK counter, the configuration and ID bytes).
#include "directives/config_directives.hpp"
#include "directives/symbol_directives.hpp"
#include "output/output_context.hpp"

namespace kesta {

struct DirectiveContext : OutputContext {
  CblockState& cblock;
  ConfigBuffers& config;
};

}  // namespace kesta
