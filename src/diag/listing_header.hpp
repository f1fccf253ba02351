#pragma once
// The first line of every listing page: product, release, source name, date, time, page.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace kesta {

// sourceName may carry a directory; only the name after the last "/" is shown.
std::string PageHeaderLine1(std::string_view sourceName, const std::tm& time, uint16_t page);

}  // namespace kesta
