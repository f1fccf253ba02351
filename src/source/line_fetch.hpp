#pragma once
#include <string>

namespace kesta {

struct Assembly;

// The next line from the innermost active source, as it goes to the listing and as the
// statement text without its comment.
void FetchLine(Assembly& assembly, std::string& listingLine, std::string& statementText);

}  // namespace kesta
