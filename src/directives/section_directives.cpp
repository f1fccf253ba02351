/*
 * Opens the sections of an object module and declares its external and global names. The section
 * directives differ only in the table row they pass to one shared opener, which picks the name,
 * sets the location counter and tells the object file. EXTERN and GLOBAL check for object mode and
 * then use the value-list walk of the symbol directives. Opening a section closes the one before
 * it, so sections never nest.
 */
#include "directives/section_directives.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/text_helpers.hpp"
#include "directives/directive_context.hpp"
#include "directives/symbol_directives.hpp"
#include "expr/evaluator.hpp"
#include "image/object_file.hpp"

namespace kesta {
namespace {

// What sets one section directive apart from another: the name used when the line has no label,
// the object-file flags, and whether Core12 refuses it.
struct SectionKind {
  std::string_view defaultName;
  uint32_t flags;
  bool refusedOn12BitCore;
};

// Used as an index into kSectionKinds, so both must keep the same order; kAccessOvr has to stay
// last for the size check below.
enum SectionRow : std::size_t { kCode, kIdata, kIdataAcs, kUdata, kUdataAcs, kUdataOvr, kUdataShr, kAccessOvr };

// In the order of SectionRow.
constexpr std::array<SectionKind, 8> kSectionKinds = {{
    {".code", kSectionCode, false},
    {".idata", kSectionInitialisedData, true},
    {".idata_acs", kSectionAccess | kSectionInitialisedData, true},
    {".udata", kSectionUninitialisedData, false},
    {".udata_acs", kSectionAccess | kSectionUninitialisedData, false},
    {".udata_ovr", kSectionOverlay | kSectionUninitialisedData, false},
    {".udata_shr", kSectionShared | kSectionUninitialisedData, false},
    {".access_ovr", kSectionAccess | kSectionOverlay, false},
}};
// Catches a row added on one side only, and pins flag values that are written to the object file.
static_assert(kSectionKinds.size() == kAccessOvr + 1 && kSectionKinds[kCode].flags == 0x20);
static_assert(kSectionKinds[kIdataAcs].flags == 0x8040 && kSectionKinds[kUdataShr].flags == 0x2080);
static_assert(kSectionKinds[kAccessOvr].flags == 0xC000);

void OpenSection(CodegenContext& a, SectionRow row, std::string_view label, std::string_view operands) {
  const SectionKind& kind = kSectionKinds[row];
  // Tested before object mode, so on Core12 an initialised-data section gets this report even
  // without an object file.
  if (kind.refusedOn12BitCore && a.processor.core == CoreKind::Core12) {
    // Both initialised-data forms name the plain one in the report.
    a.diag.Report(Diagnostic::IllegalDirective, "IDATA");
    return;
  }
  const std::string_view name = label.empty() ? kind.defaultName : label;
  if (!a.settings.objectMode) {
    a.diag.Report(Diagnostic::ObjectModeOnly);
    return;
  }
  // The old section must be closed before the counter is moved for the new one.
  a.object.SectionClose();
  const bool byteAddressed = a.processor.core == CoreKind::Enhanced16;
  uint32_t flags = kind.flags;
  uint32_t counter = 0;
  // An operand fixes the section at that address and makes it absolute; without one it starts at 0
  // and the absolute flag stays off.
  if (!TrimBlanks(operands).empty()) {
    const auto address = static_cast<uint32_t>(Evaluate(a, operands));
    flags |= kSectionAbsolute;
    // The counter is in bytes. Operand 0x100 gives 0x100 on Enhanced16 and 0x200 on other cores.
    counter = byteAddressed ? address : address * 2;
  }
  a.location.counter = static_cast<int32_t>(counter);
  // The object file receives the address in the processor's own units, so the doubling is undone:
  // counter 0x200 is passed as 0x100, except on Enhanced16.
  a.object.SectionOpen(name, byteAddressed ? counter : counter / 2, flags);
}

// Outside object mode the names are not defined at all, so later uses of them cannot rely on this
// line.
void DeclareNames(DirectiveContext& a, std::string_view operands, ValueListKind kind) {
  if (!a.settings.objectMode) {
    a.diag.Report(Diagnostic::ObjectModeOnly);
    return;
  }
  DefineValueList(a, operands, kind);
}

}  // namespace

void CodeDirective(CodegenContext& a, std::string_view label, std::string_view operands) {
  OpenSection(a, kCode, label, operands);
}
void IdataDirective(CodegenContext& a, std::string_view label, std::string_view operands) {
  OpenSection(a, kIdata, label, operands);
}
void IdataAcsDirective(CodegenContext& a, std::string_view label, std::string_view operands) {
  OpenSection(a, kIdataAcs, label, operands);
}
void UdataDirective(CodegenContext& a, std::string_view label, std::string_view operands) {
  OpenSection(a, kUdata, label, operands);
}
void UdataAcsDirective(CodegenContext& a, std::string_view label, std::string_view operands) {
  OpenSection(a, kUdataAcs, label, operands);
}
void UdataOvrDirective(CodegenContext& a, std::string_view label, std::string_view operands) {
  OpenSection(a, kUdataOvr, label, operands);
}
void UdataShrDirective(CodegenContext& a, std::string_view label, std::string_view operands) {
  OpenSection(a, kUdataShr, label, operands);
}
void AccessOvrDirective(CodegenContext& a, std::string_view label, std::string_view operands) {
  OpenSection(a, kAccessOvr, label, operands);
}

void ExternDirective(DirectiveContext& a, std::string_view, std::string_view operands) {
  DeclareNames(a, operands, ValueListKind::External);
}

void GlobalDirective(DirectiveContext& a, std::string_view, std::string_view operands) {
  DeclareNames(a, operands, ValueListKind::Global);
}

}  // namespace kesta
