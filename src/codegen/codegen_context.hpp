#pragma once
// What an encoder or a data directive reaches to emit words: the evaluator's context, the
// program memory image with its used map, and the RAM map for bank checks.
#include "expr/expr_context.hpp"
#include "image/code_image.hpp"
#include "processor/memory_maps.hpp"

namespace kesta {

struct CodegenContext : ExprContext {
  CodeImage& image;
  UsedMap& used;
  RamMap& ram;
};

}  // namespace kesta
