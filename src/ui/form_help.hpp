#pragma once
// The form's help screen (F1).
#include <array>
#include <string_view>

namespace kesta {

class TerminalScreen;

inline constexpr std::string_view kFormHelpTitle = "Help for Source and Output Files";
inline constexpr std::string_view kFormHelpPrompt = "Press any key to continue.";

// From work window row 4 on; leading spaces align the colons.
inline constexpr std::array<std::string_view, 15> kFormHelpLines{
    "                 Source File : Type the name of your source program file,",
    "                               or press Enter to see list of .ASM files.",
    "",
    "               Processor Type: Select valid procesor type from list.",
    "",
    "                  Error File : Select \"Yes\" to generate <SourceFile>.ERR.",
    "",
    "        Cross Reference File : Select \"Yes\" to generate <SourceFile>.XRF.",
    "",
    "                Listing File : Select \"Yes\" to generate <SourceFile>.LST.",
    "",
    "               Hex Dump Type : Select \"INHX32\",\"INHX8S\",\"INHX8M\" to generate",
    "                               <SourceFile>.<Ext> in the selected format.",
    "",
    "     Assemble to Object File : Select \"Yes\" to generate <SourceFile>.O.",
};
static_assert(kFormHelpLines.back().ends_with("<SourceFile>.O."));

// Replaces the work window by the help text and waits for a key on the message line.
void ShowFormHelp(TerminalScreen& screen);

}  // namespace kesta
