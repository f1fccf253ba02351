#pragma once
// The fixed texts of every error, warning and message number.
#include <array>
#include <string>
#include <string_view>

namespace kesta {

enum class DiagnosticClass { Error = 1, Warning = 2, Message = 3 };

inline constexpr int kErrorRows = 60;
inline constexpr int kWarningRows = 28;
inline constexpr int kMessageRows = 18;

int RowCount(DiagnosticClass cls);

// Text of row n (1-based) of a class; rows beyond the table give the last row.
std::string_view DiagnosticText(DiagnosticClass cls, int row);

}  // namespace kesta
