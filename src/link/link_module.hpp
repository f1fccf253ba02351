#pragma once
// An object module as the linker holds it: the file it came from and what it contains.
#include <cstdint>
#include <string>

#include "image/object_file.hpp"
#include "image/object_reader.hpp"

namespace kesta {

struct ProcessorSettings;

struct LinkModule {
  std::string fileName;
  ObjectModule object;
};

inline bool IsCodeSection(const ModuleSection& section) { return (section.flags & kSectionCode) != 0; }
inline bool IsAbsoluteSection(const ModuleSection& section) { return (section.flags & kSectionAbsolute) != 0; }
inline bool IsOverlaySection(const ModuleSection& section) { return (section.flags & kSectionOverlay) != 0; }

// "0x" and four hexadecimal digits, eight above 0xFFFF.
std::string AddressText(uint32_t address);

// The room a section takes in its memory's address unit: program words (bytes on the
// enhanced core) for code, data addresses for data.
uint32_t SectionUnits(const ProcessorSettings& processor, const ModuleSection& section);

}  // namespace kesta
