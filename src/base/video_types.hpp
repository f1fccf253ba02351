#pragma once
// The screen's video type codes: chosen by the /v option, detected by the form's screen.
// Codes a detection yields without a name here pass through as they are.
#include <cstdint>

namespace kesta {

inline constexpr uint8_t kVideoTypeCga = 1;
inline constexpr uint8_t kVideoTypeEga = 3;
inline constexpr uint8_t kVideoTypeEga64 = 4;
inline constexpr uint8_t kVideoTypeEgaMono = 5;
inline constexpr uint8_t kVideoTypeHerculesMono = 7;
inline constexpr uint8_t kVideoTypeVga = 9;
inline constexpr uint8_t kVideoTypeMonochrome = 11;

}  // namespace kesta
