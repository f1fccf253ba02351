#pragma once
// The product name and release text, shown by --version, the banner and the outputs' headers.
#include <string>
#include <string_view>

namespace kesta {

inline constexpr std::string_view kProductName = "KESTA";
inline constexpr std::string_view kReleaseText = "1.0";

// The release text takes this many columns in the outputs' headers.
inline constexpr std::size_t kReleaseColumns = 21;

// The release text cut or padded with blanks to kReleaseColumns.
std::string PaddedReleaseText();
// "KESTA" and the release text, as --version prints it.
std::string VersionText();
// The banner line: the version text at the left, the notice ending in column 80.
std::string BannerText();

}  // namespace kesta
