#pragma once
// Sources that stress one structure each (macro definitions, include files, object sections
// and externals, one long cross-reference list), written at any size, so the benchmark can
// show that the time grows in proportion to the count.
#include <filesystem>
#include <string>
#include <vector>

namespace kesta_bench {

enum class Shape { Macros, Includes, ObjectSections, CrossReference };

struct ScalingCase {
  Shape shape;
  const char* name;
  std::vector<std::string> options;  // besides the source name
};

const std::vector<ScalingCase>& ScalingCases();

// Writes the source of count items (and the files it includes) into directory and returns
// its name there.
std::string WriteScalingSource(Shape shape, int count, const std::filesystem::path& directory);

}  // namespace kesta_bench
