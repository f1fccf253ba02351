/*
 * Generates assembler sources that grow with a count, and pairs each shape with the options to run
 * it with. A caller takes a shape from the case table, has its source written, and passes the
 * returned name to an assembler running in that same directory.
 */
#include "scaling_sources.hpp"

#include <fstream>

namespace kesta_bench {

const std::vector<ScalingCase>& ScalingCases() {
  static const std::vector<ScalingCase> cases = {
      {Shape::Macros, "N macros, each called", {"-aINHX32", "-l-", "-e-"}},
      {Shape::Includes, "N include files", {"-aINHX32", "-l-", "-e-"}},
      {Shape::ObjectSections, "N sections, N externals", {"-o", "-l-", "-e-"}},
      {Shape::CrossReference, "one label used N times", {"-aINHX32", "-e-", "-x"}},
  };
  return cases;
}

std::string WriteScalingSource(Shape shape, int count, const std::filesystem::path& directory) {
  // Shape and count both enter the name, so sources of different sizes coexist: shape 0 with 10000
  // items gives scaling0_10000.
  const std::string stem = "scaling" + std::to_string(static_cast<int>(shape)) + "_" + std::to_string(count);
  std::ofstream out(directory / (stem + ".asm"));
  out << "\tprocessor 77QXX\n";
  switch (shape) {
    case Shape::Macros:
      for (int i = 0; i < count; ++i) out << "mac" << i << "\tmacro\tv\n\tmovlw\tv\n\tendm\n";
      // std::hex sticks to the stream, so without std::dec the next macro number would come out in
      // hexadecimal; the mask keeps operands within a byte, 300 becoming 0x2c.
      for (int i = 0; i < count; ++i) out << "\tmac" << i << "\t0x" << std::hex << (i & 0xFF) << std::dec << '\n';
      break;
    case Shape::Includes:
      std::filesystem::create_directories(directory / stem);
      for (int i = 0; i < count; ++i) {
        const std::string file = stem + "/f" + std::to_string(i) + ".inc";
        std::ofstream(directory / file) << "\tmovlw\t0x" << std::hex << (i & 0xFF) << "\n\tnop\n";
        out << "\tinclude\t\"" << file << "\"\n";
      }
      break;
    case Shape::ObjectSections:
      for (int i = 0; i < count; ++i) out << "\textern\text" << i << '\n';
      for (int i = 0; i < count; ++i) out << "sec" << i << "\tcode\nlab" << i << ":\n\tcall\text" << i << "\n\tnop\n";
      break;
    case Shape::CrossReference:
      out << "\torg\t0\nhere:\n";
      for (int i = 0; i < count; ++i) out << "\tgoto\there\n";
      break;
  }
  out << "\tend\n";
  return stem + ".asm";
}

}  // namespace kesta_bench
