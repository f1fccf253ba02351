/*
 * Builds the version text: product name, one space, release text.
 */
#include "ui/usage.hpp"

namespace kesta {

std::string VersionText() {
  std::string text{kProductName};
  text += ' ';
  text += kReleaseText;
  return text;
}

}  // namespace kesta
