#pragma once
// The hex file formats; the first four values are also the form's choices, in that order.
#include <cstdint>

namespace kesta {

enum class HexFormat : uint8_t {
  None = 0,
  Inhx32 = 1,
  Inhx8m = 2,
  Inhx8s = 3,
  Inhx8sHigh = 4,  // the second file of the split pair
  Inhx16 = 5,
  S1 = 6,
  Ascii = 9,
};

}  // namespace kesta
