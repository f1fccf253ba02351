#pragma once
// Ctrl-C only raises a flag; the line loop and the key reader look at it through
// CheckForBreak, which ends the program with exit code 255 so that every open output and
// temporary file is removed by its owner on the way out. A second Ctrl-C before that
// ends the process at once.
namespace kesta {

void InstallBreakHandler();
void CheckForBreak();

}  // namespace kesta
