#pragma once
// The one road of a program word into the image: width check, listing text, store.
#include <cstdint>
#include <string>

#include "image/relocation_kind.hpp"
#include "processor/processor_table.hpp"

namespace kesta {

struct CodegenContext;
class Diagnostics;
struct ProcessorSettings;

// Object mode outside a code section: error 152 and nothing is emitted.
void EmitWord(CodegenContext& a, int32_t value);

// One byte of an object-module data section; the location counter advances by 2.
void EmitObjectByte(CodegenContext& a, uint8_t value);

// The bits of a program word that the core keeps.
uint32_t CoreWordBits(CoreKind core);
// Message 303 when the value is outside the core's accepted range; keeps the core's bits.
void FitWordToCore(Diagnostics& diag, const ProcessorSettings& processor, int32_t& value);

// Four hexadecimal digits of the word with the digits the relocation fills shown as "?".
std::string RelocatableWordText(uint16_t value, RelocationKind kind, CoreKind core);

}  // namespace kesta
