#pragma once
// What an editor feature is asked about: a place in an open document and the last analysis
// of the program it belongs to, and how to read the other files that analysis touched.
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "lsp/document_analysis.hpp"

namespace kesta::lsp {

struct FileView {
  std::function<std::string(const std::string& path)> text;  // the open buffer, else the disk
  std::function<std::string(const std::string& path)> uri;   // the editor's URI for the file
};

struct FeatureQuery {
  const Analysis& analysis;
  const FileView& files;
  std::string path;
  std::string_view text;  // the document's
  std::size_t line = 0;   // from 0
  std::size_t byteColumn = 0;
};

// The symbol a word names, as the assembler would look it up.
const FoundSymbol* SymbolNamed(const Analysis& analysis, std::string_view word);

// A protocol location of a place, at the first occurrence of name on its line.
nlohmann::json LocationOf(const FileView& files, const SourcePlace& place, std::string_view name, bool caseSensitive);

}  // namespace kesta::lsp
