#pragma once
// Codes of ReadKeyExt: plain keys keep their code, an extended key gives its scan code
// plus 128 (modulo 256).
#include <cstdint>

namespace kesta {

inline constexpr uint8_t kKeyCtrlA = 1;
inline constexpr uint8_t kKeyCtrlF = 6;
inline constexpr uint8_t kKeyBackspace = 8;
inline constexpr uint8_t kKeyTab = 9;
inline constexpr uint8_t kKeyEnter = 13;
inline constexpr uint8_t kKeyEsc = 27;
inline constexpr uint8_t kKeyShiftTab = 143;
inline constexpr uint8_t kKeyF1 = 187;
inline constexpr uint8_t kKeyF10 = 196;
inline constexpr uint8_t kKeyHome = 199;
inline constexpr uint8_t kKeyUp = 200;
inline constexpr uint8_t kKeyPageUp = 201;
inline constexpr uint8_t kKeyLeft = 203;
inline constexpr uint8_t kKeyRight = 205;
inline constexpr uint8_t kKeyEnd = 207;
inline constexpr uint8_t kKeyDown = 208;
inline constexpr uint8_t kKeyPageDown = 209;
inline constexpr uint8_t kKeyIns = 210;
inline constexpr uint8_t kKeyDel = 211;
inline constexpr uint8_t kKeyCtrlLeft = 243;
inline constexpr uint8_t kKeyCtrlRight = 244;
inline constexpr uint8_t kKeyCtrlEnd = 245;
inline constexpr uint8_t kKeyCtrlHome = 247;

// The scan code that follows a 0 for an extended key, as ReadKeyExt folds it.
constexpr uint8_t FoldExtendedKey(uint8_t scanCode) { return static_cast<uint8_t>(scanCode + 128); }

// No key has this scan code; it stands for a change of the terminal's size, which
// ReadKeyExt answers by drawing the screen afresh and never returns.
inline constexpr uint8_t kResizeScanCode = 127;

}  // namespace kesta
