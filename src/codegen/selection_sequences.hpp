#pragma once
// The words that select a data-memory bank or a program-memory page for an address known at
// assembly time. Each word goes out through EmitWord; a core without such words emits none.
#include <cstdint>

namespace kesta {

struct CodegenContext;

// The indirect-addressing bank of a register address (BANKISEL).
void EmitBankIndirect(CodegenContext& a, int32_t address);

// The direct-addressing bank of a register address; banks is the processor's bank count.
void EmitBankSelect(CodegenContext& a, int32_t address, uint32_t banks);

// The program page of an address; pages is the caller's page count. viaW picks the
// literal-load form on the 14-bit core.
void EmitPageSelect(CodegenContext& a, int32_t address, uint32_t pages, bool viaW);

}  // namespace kesta
