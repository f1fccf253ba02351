#pragma once
// The time of the assembly: local time at start, or SOURCE_DATE_EPOCH when it is set.
#include <ctime>

namespace kesta {

std::time_t StartTime();
std::tm LocalTime(std::time_t when);

}  // namespace kesta
