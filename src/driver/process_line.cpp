#include "driver/assembly.hpp"

namespace kesta {

void ProcessLine(Assembly&, const std::string&, const std::string&) {}

}  // namespace kesta
