#pragma once
// Ctrl-C (SIGINT), SIGTERM and SIGHUP only raise a flag; the line loop, every write of an
// output and the key reader look at it through CheckForBreak, which stops the run (exit code
// 255 for Ctrl-C, 128 plus the number for the others) so that every output is removed by its
// owner on the way out. Once that clean-up has begun, further signals are ignored, so it
// always finishes; a second signal before it begins ends the process at once.
namespace kesta {

void InstallBreakHandler();
// The default actions again, for a process that runs assemblies and goes on.
void RemoveBreakHandler();
void CheckForBreak();

}  // namespace kesta
