#pragma once
// file: URIs and the paths they name.
#include <optional>
#include <string>
#include <string_view>

namespace kesta::lsp {

// The path of a file: URI with its escapes decoded; nothing for another scheme, a remote
// host or an escape that decodes to a NUL byte.
std::optional<std::string> PathOfUri(std::string_view uri);
// A file: URI for an absolute path, escaping what the URI syntax reserves.
std::string UriOfPath(std::string_view path);

}  // namespace kesta::lsp
