#pragma once
// The one way a word reaches program memory: the image, or the object file's section.
#include <cstdint>

namespace kesta {

struct CodegenContext;

// Stores a word, already reduced to the core's width, at the location counter and advances
// the counter, with the processor's and the hex format's address checks.
void StoreWord(CodegenContext& a, uint16_t value);

}  // namespace kesta
