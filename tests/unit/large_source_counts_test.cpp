// Counts that pass 65,535 on a long source: lines assembled, the line a diagnostic names, the
// lines the listing and the cross-reference show, and include openings.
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

// Pass 2 takes each opening's own record, past 65,535 openings too: the last of 65,537 counts
// its lines from 1 again.
TEST(LargeSourceCounts, IncludesPast65535CountTheirOwnLines) {
  AssemblyHarness run;
  run.files.Put("one.inc", " if N == D'65537'\n movlw MISSING\n endif\nN set N + 1\n");
  std::string source = "N set 1\n";
  for (int opening = 1; opening <= 65537; ++opening) source += " include one.inc\n";
  source += " end\n";
  const AssemblyOutputs& out = run.AssembleSource(source, {"/p62E16"});
  EXPECT_EQ(out.errors, "Error[113]   one.inc 2 : Symbol not previously defined (MISSING)\n");
}

}  // namespace
}  // namespace kesta::testing
