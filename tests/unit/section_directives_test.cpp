/*
 * Drives the section directives through ProcessLine() in two passes and checks the sections they
 * create, the location counter and the diagnostics. SectionRun fixes a processor as the command
 * line would, runs the lines and keeps the report for later checks of its wording. A directive
 * opens a section under its label or a default name, closes the one before and sets the counter
 * from its operand. EXTERN and GLOBAL are tested by their effect on the symbol table. Without
 * object mode these directives only give an error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "captured_diagnostics.hpp"
#include "directives/processor_directive.hpp"
#include "image/object_file.hpp"
#include "processor/processor.hpp"
#include "symbols/symbol_table.hpp"

namespace kesta {
namespace {

// Both passes over a few source lines through the real line dispatch, with the processor
// fixed as by the command line.
class SectionRun {
 public:
  explicit SectionRun(std::string processor, bool objectMode = true) {
    Assembly& a = c_.a;
    a.settings.objectMode = objectMode;
    a.settings.processorFixed = true;
    // Stored before SelectProcessor() rewrites the name, so callers should pass it in upper case
    // and without a prefix.
    a.commandLineDefines.names[0] = processor;
    EXPECT_EQ(SelectProcessor(a, processor), 1) << processor;
  }

  Assembly& a() { return c_.a; }

  // Pass 2's diagnostic numbers, in order.
  std::vector<int> Run(const std::vector<std::string>& lines) {
    Assembly& a = c_.a;
    for (const bool pass1 : {true, false}) {
      a.pass.pass1 = pass1;
      ResetPassFields(a);
      if (!pass1) a.symbols.PurgeBeforePass2();
      // Has to come after pass1 is set and before the lines: it selects the fixed processor again
      // for pass 2, and the directives depend on the core.
      ProcessorPassStart(a);
      for (const std::string& line : lines) ProcessLine(a, line, line);
    }
    lines_ = c_.TakeLines();
    std::vector<int> numbers;
    // Takes the three digits after the first '[', so "Error[154]" gives 154.
    for (const std::string& line : lines_) numbers.push_back(std::stoi(line.substr(line.find('[') + 1, 3)));
    return numbers;
  }

  const std::vector<std::string>& ReportLines() const { return lines_; }
  const std::vector<ObjectSection>& Sections() { return c_.a.object.Sections(); }

 private:
  testing::CapturingAssembly c_;
  std::vector<std::string> lines_;
};

TEST(SectionDirective, LabelNamesTheSectionAndTheOperandPlacesIt) {
  SectionRun run("62E16");
  EXPECT_TRUE(run.Run({"main\tCODE\t0x100"}).empty());
  ASSERT_EQ(run.Sections().size(), 1u);
  EXPECT_EQ(run.Sections()[0].name, "main");
  EXPECT_EQ(run.Sections()[0].address, 0x100u);
  // 0x20 marks code and 0x1000 is added because an address was given; without an operand CODE has
  // 0x20 alone.
  EXPECT_EQ(run.Sections()[0].attributes, 0x1020u);
  // The counter runs in bytes while this core's operand counts words: 0x100 * 2 = 0x200. The
  // section itself keeps the address as written.
  EXPECT_EQ(run.a().location.counter, 0x200);
  EXPECT_EQ(run.a().section.index, 0);
  EXPECT_EQ(run.a().section.attributes, 0x1020u);
}

TEST(SectionDirective, EnhancedCoreCountsTheAddressInBytes) {
  SectionRun run("77Q45");
  EXPECT_TRUE(run.Run({"\tCODE\t0x100"}).empty());
  ASSERT_EQ(run.Sections().size(), 1u);
  EXPECT_EQ(run.Sections()[0].address, 0x100u);
  EXPECT_EQ(run.a().location.counter, 0x100);
}

struct DefaultCase {
  const char* directive;
  const char* name;
  uint32_t flags;
};

// GoogleTest finds this overload by the argument's namespace and prints the directive for a
// failing row, not the bytes of the struct.
void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.directive; }

class SectionDirectiveDefaults : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(SectionDirectiveDefaults, UnlabelledSectionsTakeTheDefaultName) {
  const DefaultCase& c = GetParam();
  SectionRun run("62E16");
  // Opened again at an address: the section stays as first made, the counter still moves.
  EXPECT_EQ(run.Run({std::string("\t") + c.directive, std::string("\t") + c.directive + "\t0x20"}),
            std::vector<int>{154});
  ASSERT_EQ(run.Sections().size(), 1u);
  EXPECT_EQ(run.Sections()[0].name, c.name);
  EXPECT_EQ(run.Sections()[0].address, 0u);
  EXPECT_EQ(run.Sections()[0].attributes, c.flags);
  EXPECT_EQ(run.a().location.counter, 0x40);
}

// 0x20, 0x40 and 0x80 give the kind of contents, and the name's ending adds a high bit: 0x8000 for
// _ACS, 0x4000 for _OVR, 0x2000 for _SHR. UDATA_ACS is therefore 0x80 + 0x8000 = 0x8080.
// ACCESS_OVR combines both high bits but lacks 0x80.
INSTANTIATE_TEST_SUITE_P(
    Rows, SectionDirectiveDefaults,
    ::testing::Values(DefaultCase{"CODE", ".code", 0x20}, DefaultCase{"IDATA", ".idata", 0x40},
                      DefaultCase{"IDATA_ACS", ".idata_acs", 0x8040}, DefaultCase{"UDATA", ".udata", 0x80},
                      DefaultCase{"UDATA_ACS", ".udata_acs", 0x8080}, DefaultCase{"UDATA_OVR", ".udata_ovr", 0x4080},
                      DefaultCase{"UDATA_SHR", ".udata_shr", 0x2080},
                      DefaultCase{"ACCESS_OVR", ".access_ovr", 0xC000}));

TEST(SectionDirective, WithoutAnObjectFileOnlyReports149) {
  SectionRun run("62E16", false);
  const std::vector<int> numbers =
      run.Run({"\tNOP", "\tCODE\t0x100", "s\tUDATA", "\tUDATA_OVR", "\tACCESS_OVR", "\tEXTERN\tx", "\tGLOBAL\ty"});
  // Six reports for seven lines, as NOP is legal here. The counter stays at the 2 bytes of that
  // NOP, so the refused CODE did not move it to its address.
  EXPECT_EQ(numbers, (std::vector<int>{149, 149, 149, 149, 149, 149}));
  EXPECT_EQ(run.a().location.counter, 2);
  EXPECT_TRUE(run.Sections().empty());
  EXPECT_EQ(run.a().symbols.FindSymbol("x"), nullptr);
  for (const std::string& line : run.ReportLines()) EXPECT_EQ(line.find('('), std::string::npos) << line;
}

// The core is checked before the mode, so without an object file the answer is 123 and not 149.
// The message says IDATA for IDATA_ACS too.
TEST(SectionDirective, InitialisedDataIsRefusedOnThe12BitCoreInBothModes) {
  for (const bool objectMode : {true, false}) {
    SectionRun run("52E17", objectMode);
    EXPECT_EQ(run.Run({"\tIDATA", "d\tIDATA_ACS\t0x10"}), (std::vector<int>{123, 123}));
    for (const std::string& line : run.ReportLines()) EXPECT_NE(line.find("(IDATA)"), std::string::npos) << line;
    EXPECT_TRUE(run.Sections().empty());
  }
}

TEST(SectionDirective, ANameOpenedAgainIsNotContiguous) {
  SectionRun run("62E16");
  EXPECT_EQ(run.Run({"first\tCODE", "\tNOP", "second\tUDATA", "first\tCODE"}), std::vector<int>{154});
  EXPECT_NE(run.ReportLines()[0].find("(section first)"), std::string::npos) << run.ReportLines()[0];
  // The reopened name is matched to the existing section; no third one is created.
  EXPECT_EQ(run.Sections().size(), 2u);
}

// Overlaid sections may be reopened after another section without 154, provided the address
// agrees. A different one gives 155.
TEST(SectionDirective, OverlaidSectionsContinueAtTheSameAddress) {
  SectionRun same("62E16");
  EXPECT_TRUE(same.Run({"ov\tUDATA_OVR\t0x20", "x\tUDATA", "ov\tUDATA_OVR\t0x20"}).empty());
  EXPECT_EQ(same.Sections().size(), 2u);

  SectionRun moved("62E16");
  EXPECT_EQ(moved.Run({"ov\tUDATA_OVR\t0x20", "x\tUDATA", "ov\tUDATA_OVR\t0x30"}), std::vector<int>{155});
}

TEST(SectionDirective, OpeningASectionClosesTheLastOne) {
  SectionRun run("62E16");
  // 152 is for the NOP in the data section. It emits nothing, which is why the counter is still 0
  // at the end.
  EXPECT_EQ(run.Run({"\tCODE\t0x10", "\tNOP", "\tNOP", "\tUDATA", "\tNOP"}), std::vector<int>{152});
  ASSERT_EQ(run.Sections().size(), 2u);
  // The size is settled when UDATA opens: two NOPs of 2 bytes each, independent of the start
  // address.
  EXPECT_EQ(run.Sections()[0].size, 4u);  // bytes of program memory
  EXPECT_EQ(run.a().location.counter, 0);
}

TEST(SectionDirective, ExternDeclaresEachName) {
  SectionRun run("62E16");
  EXPECT_TRUE(run.Run({"\tEXTERN\tfar1, far2"}).empty());
  for (const char* name : {"far1", "far2"}) {
    const SymbolEntry* entry = run.a().symbols.FindSymbol(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->kind, SymbolKind::External) << name;
  }
}

// entry is accepted because it labels an address, while the constant k gives 156. An assignment in
// the list gives 127 for both directives, and z is not declared at all.
TEST(SectionDirective, GlobalTakesOnlyAddressLabels) {
  SectionRun run("62E16");
  const std::vector<int> numbers = run.Run(
      {"k\tEQU\t5", "\tCODE", "entry\tNOP", "\tGLOBAL\tentry", "\tGLOBAL\tk", "\tGLOBAL\ty=1", "\tEXTERN\tz=2"});
  EXPECT_EQ(numbers, (std::vector<int>{156, 127, 127}));
  EXPECT_NE(run.ReportLines()[1].find("(external \"y\")"), std::string::npos) << run.ReportLines()[1];
  // GLOBAL leaves the kind in the symbol table alone.
  EXPECT_EQ(run.a().symbols.FindSymbol("entry")->kind, SymbolKind::AddressLabel);
  EXPECT_EQ(run.a().symbols.FindSymbol("z"), nullptr);
}

}  // namespace
}  // namespace kesta
