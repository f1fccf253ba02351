/*
 * Runs short sources through the assembler and examines the listing, to pin down what is printed
 * for refused lines, for lines after END and for a faulty value call inside a label.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/assembly_harness.hpp"

namespace kesta {
namespace {

// Assembles a source and gives its listing's lines.
std::vector<std::string> ListingOf(const std::string& source) {
  testing::AssemblyHarness run;
  std::vector<std::string> lines;
  std::istringstream listing(run.AssembleSource(source, {"-q"}).listing.value_or(""));
  for (std::string line; std::getline(listing, line);) lines.push_back(line);
  return lines;
}

TEST(ProcessLine, ARefusedLineShowsNoCodeOfTheLineBefore) {
  const std::vector<std::string> lines = ListingOf("v = 5\n        processor\n        end\n");
  // Guards the indexing below. Source lines start at index 6, and an error message comes before
  // the line it concerns.
  ASSERT_GT(lines.size(), 8u);
  EXPECT_EQ(lines[6], "  00000005            00001 v = 5");
  EXPECT_EQ(lines[7], "Error[128]  : Missing argument(s)");
  EXPECT_EQ(lines[8], "                      00002         processor");
}

TEST(ProcessLine, LinesAfterEndAreNeitherProcessedNorListed) {
  const std::vector<std::string> lines = ListingOf("        processor 62e16\n        end\n        bogus here\n");
  for (const std::string& line : lines) EXPECT_EQ(line.find("bogus"), std::string::npos) << line;
}

TEST(ProcessLine, AValueCallsProblemIsReportedOnce) {
  const std::vector<std::string> lines = ListingOf("        processor 62e16\nlab#v(1/0) nop ; note\n        end\n");
  // Only lines that begin with the message are counted. A second evaluation of 1/0 while the same
  // line is processed would raise the count to 2.
  int reports = 0;
  for (const std::string& line : lines) reports += line.starts_with("Error[114]") ? 1 : 0;
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace kesta
