// Counts that pass 65,535 on a long source: lines assembled, the line a diagnostic names and the
// lines the listing and the cross-reference show.
#include <gtest/gtest.h>

#include <string>

#include "support/assembly_harness.hpp"

namespace kesta::testing {
namespace {

// A value at line 1, blank lines up to 100,000, then a use of it and an undefined name: the
// numbers pass 65,535 and take more digits than their columns.
std::string LongSource() {
  std::string source = "VAL equ 5\n";
  for (int line = 2; line <= 100000; ++line) source += '\n';
  source += " movlw VAL\n";      // line 100,001
  source += " movlw MISSING\n";  // line 100,002
  source += " movlw VAL\n";      // line 100,003
  source += " end\n";            // line 100,004
  return source;
}

TEST(LargeSourceCounts, LineNumbersPast65535) {
  AssemblyHarness run;
  const AssemblyOutputs& out = run.AssembleSource(LongSource(), {"/p62E16", "/x"});
  EXPECT_NE(out.screen.find("Lines Assembled : 100004"), std::string::npos) << out.screen;
  EXPECT_EQ(out.errors, "Error[113]   prog.asm 100002 : Symbol not previously defined (MISSING)\n");
  ASSERT_TRUE(out.xref);
  EXPECT_NE(out.xref->find("    1*100001.100003."), std::string::npos) << *out.xref;
  ASSERT_TRUE(out.listing);
  EXPECT_NE(out.listing->find("100002  movlw MISSING"), std::string::npos);
}

}  // namespace
}  // namespace kesta::testing
