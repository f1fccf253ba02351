#pragma once
// Size limits of the source language, shared by the reader, the tables and the diagnostics.
#include <cstddef>

namespace kesta {

inline constexpr std::size_t kMaxLineLength = 200;     // SourceLine
inline constexpr std::size_t kMaxTextLength = 255;     // any stored text
inline constexpr std::size_t kMaxNameLength = 32;      // labels, symbols, macros, definitions
inline constexpr std::size_t kMaxFileNameLength = 79;  // the form's file name field
inline constexpr int kMaxIncludeDepth = 5;
inline constexpr int kMaxWhileLines = 100;
inline constexpr int kMaxWhileIterations = 256;

}  // namespace kesta
