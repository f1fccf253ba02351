#pragma once
// Every file a run writes, by name, and their removal when the run is stopped.
#include <string>
#include <vector>

namespace kesta {

struct Assembly;

// The names the run writes to, worked out as the writers do; empty where an output is off.
struct RunOutputNames {
  std::string hex, hexHigh, listing, errors, xref, debug, object;
};

RunOutputNames OutputNamesOf(const Assembly& a);

// For a run stopped before its end: the outputs being written are discarded, and every file
// under an output name is removed, whether this run or an earlier one wrote it, so no reader
// takes an old hex or debug file for the result of this run. Devices and the console stay.
void RemoveRunOutputs(Assembly& a);

}  // namespace kesta
