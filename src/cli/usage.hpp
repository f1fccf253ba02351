/*
 * Holds the help text as a compile-time table of finished lines, in display order. Checks at build
 * time tie its first line to the product name and its declared length to its contents.
 */
#pragma once
// The usage screen of the command line.
#include <array>
#include <string_view>

#include "base/release.hpp"

namespace kesta {

// The count must follow each added or removed line. Too many lines do not compile, but too few
// would leave empty views at the end. The escaped backslash in the /o line is one character on
// screen, so its default looks one column too far right here and still lines up when shown.
inline constexpr std::array<std::string_view, 24> kUsageLines = {
    "KESTA sourcename [options]",
    "",
    "Syntax:   kesta [[/options[+|-|argument]] source_file[.asm]]",
    "   (+      Enables option          -      Disables option)",
    "",
    "Options:                                                                Default",
    "",
    "/? or /h   Display help menu                                            none",
    "/a<format> Generate absolute hex file of type format,                   INHX8M",
    "           where format is: INHX8S, INHX8M, or INHX32",
    "/c         Enable or disable case sensitivity to symbols                on",
    "/d<define> Defines assembly run time variable (/dvar[=value])",
    "/e<path>   Enable or disable error file                                 on",
    "/l<path>   Enable or disable listing file                               on",
    "/m         Enable or disable macro expansion                            on",
    "/o<path>   Specify path for object files (/oc:\\temp)                    off",
    "/p<procsr> Specify processor type, where procsr like 77Q10              none",
    "/q         Enable or disable quiet mode (suppresses screen output)      off",
    "/r<radix>  Specify default radix where radix is: hex, dec or oct        hex",
    "/t<size>   Specify tab size",
    "/w<level>  Specify level of warnings to appear in listing, where        0",
    "           level is: 0 (all), 1 (warnings & errors), or 2 (errors only)",
    "/x<path>   Enable or disable cross reference file                       off",
    "The user's guide is docs/README.md in the KESTA source tree.",
};
// The name is spelled out in the text, so a renamed product stops the build here until the line is
// changed.
static_assert(kUsageLines.front().starts_with(kProductName));
// With one line too few, the guide line would move to the second last place and this check would
// fail.
static_assert(kUsageLines[kUsageLines.size() - 2].starts_with("/x"));

}  // namespace kesta
