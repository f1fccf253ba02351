/*
 * Tells whether each standard stream is connected to a terminal.
 */
#pragma once

namespace kesta {

bool StdoutIsTerminal();
bool StderrIsTerminal();
bool StdinIsTerminal();

}  // namespace kesta
