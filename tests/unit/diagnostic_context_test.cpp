// The place and context each diagnostic of a whole assembly is delivered with.
#include <gtest/gtest.h>

#include "support/assembly_harness.hpp"

namespace kesta {
namespace {

// Keeps a copy of each record in delivery order, so that the test can check them by index after
// the run, when the object behind the reference may be gone.
struct CollectingSink : DiagnosticSink {
  void Deliver(const DiagnosticRecord& record) override { records.push_back(record); }
  std::vector<DiagnosticRecord> records;
};

// The site of a macro frame is the line that calls the macro, not a line of its body.
ContextFrame Macro(std::string name, std::string file, uint32_t line) {
  return ContextFrame{.kind = ContextFrameKind::MacroExpansion, .macroName = std::move(name), .site = {file, line}};
}
ContextFrame Loop(std::string file, uint32_t line) {
  return ContextFrame{.kind = ContextFrameKind::WhileLoop, .macroName = {}, .site = {file, line}};
}

// The run gives four records in the order the lines are assembled: bad_z while m.inc is being
// read, bad_x when outer calls inner, then bad_y once for i = 0 and once for i = 1.
TEST(DiagnosticContext, NamesTheDefiningFileTheCallsTheLoopAndTheIncludeChain) {
  testing::AssemblyHarness harness;
  harness.files.Put("m.inc",
                    "inner macro\n"     // 1
                    " movlw bad_x\n"    // 2
                    " endm\n"           // 3
                    "outer macro\n"     // 4
                    " inner\n"          // 5
                    " endm\n"           // 6
                    " movlw bad_z\n");  // 7
  harness.files.Put(std::string(testing::AssemblyHarness::kSource),
                    " processor 62E23\n"  // 1
                    " include m.inc\n"    // 2
                    " outer\n"            // 3
                    "i set 0\n"           // 4
                    " while i < 2\n"      // 5
                    " movlw bad_y\n"      // 6
                    "i set i + 1\n"       // 7
                    " endw\n"             // 8
                    " end\n");            // 9
  ASSERT_TRUE(harness.SetUp({std::string(testing::AssemblyHarness::kSource)}));
  CollectingSink sink;
  harness.assembly().diag.AddSink(sink);
  harness.Run();
  // The sink is declared after the harness and so destroyed before it; taking it off here leaves
  // the harness no reference to a dead object.
  harness.assembly().diag.RemoveSink(sink);

  ASSERT_EQ(sink.records.size(), 4u);
  const std::string main{testing::AssemblyHarness::kSource};
  // The path may carry a directory, so only its ending is fixed here and the delivered spelling
  // serves for the later checks.
  const std::string include = sink.records[0].site.fileName;
  EXPECT_TRUE(include.ends_with("m.inc")) << include;

  EXPECT_EQ(sink.records[0].site, (SourceSite{include, 7}));
  EXPECT_EQ(sink.records[0].includes, (std::vector<SourceSite>{{main, 2}}));
  EXPECT_TRUE(sink.records[0].frames.empty());

  EXPECT_EQ(sink.records[1].site, (SourceSite{include, 2}));
  EXPECT_EQ(sink.records[1].number, 113);
  EXPECT_EQ(sink.records[1].frames, (std::vector<ContextFrame>{Macro("inner", include, 5), Macro("outer", main, 3)}));
  EXPECT_TRUE(sink.records[1].includes.empty());

  // Both passes through the loop report the same body line, and the frame names the line of the
  // WHILE.
  for (const std::size_t i : {2, 3}) {
    EXPECT_EQ(sink.records[i].site, (SourceSite{main, 6}));
    EXPECT_EQ(sink.records[i].frames, std::vector<ContextFrame>{Loop(main, 5)});
  }
  // The error file names the macro's own file beside its body line.
  EXPECT_NE(harness.outputs().errors.value_or("").find("Error[113]   " + include + " 2 : "), std::string::npos)
      << harness.outputs().errors.value_or("");
}

TEST(DiagnosticContext, UnknownProcessorNamesTheClosestOfTheTable) {
  testing::AssemblyHarness harness;
  const std::string& text = harness.AssembleSource(" processor 62E2X\n end\n", {"-q"}).diagnostics;
  EXPECT_TRUE(text.starts_with("prog.asm:1: error[132]: Unknown processor (62E2X)\nprog.asm:1: note: did you mean '"))
      << text;
  EXPECT_NE(text.find("'62E23'"), std::string::npos) << text;
}

}  // namespace
}  // namespace kesta
