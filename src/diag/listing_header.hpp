#pragma once
// The first line of every listing page: product, release, source name, date, time, page.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace kesta {

inline constexpr std::string_view kProductName = "KESTA";
inline constexpr std::string_view kReleaseText = "1.0.0 Released 2026.1";
static_assert(kReleaseText.size() == 21, "the release text fills 21 columns of the page header");

// sourceName may carry a directory; only the name after the last "/" is shown.
std::string PageHeaderLine1(std::string_view sourceName, const std::tm& time, uint16_t page);

}  // namespace kesta
