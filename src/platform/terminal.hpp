#pragma once

namespace kesta {

bool StdoutIsTerminal();
bool StdinIsTerminal();

}  // namespace kesta
