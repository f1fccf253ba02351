#include "cli/output_names.hpp"

#include <algorithm>
#include <array>
#include <filesystem>

#include "base/program_end.hpp"
#include "platform/file_system.hpp"
#include "platform/output_file.hpp"

namespace kesta {
namespace {

// Extensions of the files the assembler writes; a source may not carry one of them.
constexpr std::array<std::string_view, 8> kOutputExtensions{
    ".ERR", ".XRF", ".LST", ".HEX", ".O", ".HXH", ".HXL", ".COD",
};
static_assert(kOutputExtensions.back() == ".COD");

bool SamePath(const std::string& left, const std::string& right) {
  return std::filesystem::path(left).lexically_normal() == std::filesystem::path(right).lexically_normal();
}

}  // namespace

PathParts SplitPath(std::string_view path) {
  PathParts parts;
  parts.directory = DirectoryPart(path);
  const std::string_view name = path.substr(parts.directory.size());
  const auto dot = name.rfind('.');
  parts.base = name.substr(0, dot);
  if (dot != std::string_view::npos) parts.extension = name.substr(dot);
  return parts;
}

// An output given the source's own name would destroy the source.
void RefuseOutputOnSource(std::string_view description, const std::string& name, const std::string& source) {
  std::error_code error;
  if (!name.empty() && std::filesystem::equivalent(name, source, error)) FailOpen(description, name);
}

// Two outputs written to one file would interleave into a file that is neither.
void RefuseSharedOutputs(const FileNames& f) {
  struct Output {
    std::string_view description;
    const std::string& name;
  };
  const std::array<Output, 4> outputs{
      {{"error file", f.error}, {"cross reference file", f.xref}, {"list file", f.listing}, {"object file", f.object}}};
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      const std::string& name = outputs[i].name;
      if (!name.empty() && !NamesConsole(name) && SamePath(name, outputs[j].name))
        FailOpen(outputs[i].description, name);
    }
  }
}

// A source with the extension of an output file would be overwritten by that output.
void RefuseOutputExtension(const FileNames& f) {
  if (std::find(kOutputExtensions.begin(), kOutputExtensions.end(), f.outputExtension) != kOutputExtensions.end()) {
    HaltWithText(kExitCommandLine, "Illegal source file name \"" + f.source + "\".");
  }
}

std::string DerivedExtension(std::string_view upperExtension, std::string_view sourceExtension) {
  std::string result{upperExtension};
  if (std::none_of(sourceExtension.begin(), sourceExtension.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    return result;
  }
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

}  // namespace kesta
