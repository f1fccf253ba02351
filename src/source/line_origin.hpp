#pragma once
// Where a line came from, by file index: kept where a block opens or a macro is called, and
// named as a SourceSite when a diagnostic is shown.
#include <cstdint>

namespace kesta {

struct LineOrigin {
  uint16_t fileIndex = 0;
  uint32_t line = 0;
};

}  // namespace kesta
