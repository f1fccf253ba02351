// Bad input to the linker: a clear error naming the file, exit code 1, and no output left.
#include <gtest/gtest.h>

#include <string>

#include "link/link_harness.hpp"

namespace kesta {
namespace {

// Goes in front of each module body unless the caller of Module passes another processor line, as
// the tests for 77Q45 do.
constexpr const char* k14 = "        PROCESSOR 62QXX\n";

// GoogleTest builds a new fixture for each test, so the files in memory never carry over from one
// test to another. Within one test they stay from link to link.
class LinkErrors : public ::testing::Test {
 protected:
  // Adds the processor line and END, so a body holds just sections and symbols. ASSERT_TRUE
  // requires a void function and leaves this helper, not the calling test, when it fails.
  void Module(const std::string& name, const std::string& body, const char* processor = k14) {
    ASSERT_TRUE(link_.Module(name, std::string(processor) + body + "        END\n")) << name;
  }
  // Links the modules into out.hex with a map; expects failure and no outputs.
  std::string Failure(std::vector<std::string> modules) {
    // The caller's list goes after the fixed options, so it may begin with options of its own,
    // such as "-p", "77Q45".
    std::vector<std::string> arguments = {"-o", "out.hex", "-m", "out.map"};
    arguments.insert(arguments.end(), modules.begin(), modules.end());
    const testing::LinkResult result = link_.Link(arguments);
    EXPECT_EQ(result.exitCode, 1);
    // Files persist between links of one test, so a test must not produce out.hex or out.map
    // successfully before it calls Failure. CommandLine writes its good output as prog.hex, after
    // its last Failure call.
    EXPECT_FALSE(link_.File("out.hex").has_value());
    EXPECT_FALSE(link_.File("out.map").has_value());
    return result.errors;
  }

  testing::LinkHarness link_;
};

TEST_F(LinkErrors, DamagedOrForeignFiles) {
  Module("good.o", "        CODE\nstart   nop\n");
  const std::string good = *link_.File("good.o");
  // Three kinds of damage: losing the last 10 bytes leaves the headers readable but the contents
  // short, 30 bytes end inside the headers, and plain text already fails at the magic number.
  link_.files.Put("short.o", good.substr(0, good.size() - 10));
  link_.files.Put("headers.o", good.substr(0, 30));
  link_.files.Put("text.o", "not an object module at all");
  EXPECT_EQ(Failure({"good.o", "short.o"}), "short.o: error: truncated object module\n");
  EXPECT_EQ(Failure({"headers.o"}), "headers.o: error: truncated object module (incomplete headers)\n");
  EXPECT_EQ(Failure({"text.o"}), "text.o: error: not an object module (wrong magic number)\n");
  EXPECT_EQ(Failure({"missing.o"}), "missing.o: error: cannot read the file\n");
}

TEST_F(LinkErrors, ModulesForTwoProcessors) {
  Module("a.o", "        CODE\nstart   nop\n");
  Module("b.o", "        CODE\nother   nop\n", "        PROCESSOR 77Q45\n");
  // Without -p the first module sets the processor, so b.o is blamed. With -p 77Q45 the option
  // sets it, and a.o is the one that differs.
  EXPECT_EQ(Failure({"a.o", "b.o"}), "b.o: error: modules for two processors: this one is for 77Q45, a.o for 62QXX\n");
  EXPECT_EQ(Failure({"-p", "77Q45", "a.o", "b.o"}), "a.o: error: the module is for 62QXX, not for 77Q45\n");
}

TEST_F(LinkErrors, UndefinedAndDuplicateSymbols) {
  Module("a.o", "        EXTERN missing\n        CODE\nstart   call missing\n        GLOBAL start\n");
  Module("b.o", "        EXTERN missing\n        CODE\nstart   goto missing\n        GLOBAL start\n");
  Module("c.o", "        CODE\nstart   nop\n        GLOBAL start\n");
  // Both modules also import a symbol that nobody defines, yet the duplicate is the one error
  // expected. The undefined symbol shows once a.o is linked alone.
  EXPECT_EQ(Failure({"a.o", "b.o"}), "b.o: error: symbol start is defined here and in a.o\n");
  EXPECT_EQ(Failure({"a.o"}), "kesta-link: error: undefined symbol missing (used in a.o)\n");
}

// 0x900 is 2304 words, too many for any one region. The section in one.o covers 0x100 to 0x10F, so
// two.o at 0x108 starts inside it, and the message gives that first shared address.
TEST_F(LinkErrors, PlacementFailures) {
  Module("big.o", "        CODE\nstart   fill 0, 0x900\n");
  Module("one.o", "        CODE 0x100\nfirst   fill 0, 0x10\n");
  Module("two.o", "        CODE 0x108\nsecond  nop\n");
  Module("far.o", "        CODE 0x2100\nfar     nop\n");
  EXPECT_EQ(Failure({"big.o"}), "big.o: error: section .code (big.o) of 2304 words fits no region\n");
  EXPECT_EQ(Failure({"one.o", "two.o"}),
            "two.o: error: section .code (two.o) overlaps section .code (one.o) at 0x0108\n");
  EXPECT_EQ(Failure({"far.o"}), "far.o: error: section .code (far.o) at 0x2100 lies outside program memory\n");
}

TEST_F(LinkErrors, RelocatedValueOutOfRange) {
  Module("use.o", "        EXTERN far\n        CODE 0\n        bz far\n", "        PROCESSOR 77Q45\n");
  Module("def.o", "        CODE 0x400\nfar     nop\n        GLOBAL far\n", "        PROCESSOR 77Q45\n");
  // The branch counts words from the following instruction, while addresses count bytes: (0x400 -
  // 0x002) / 2 = 0x1FF. The signed 8-bit field takes -128 to 127, printed as FF80 to 007F.
  EXPECT_EQ(Failure({"use.o", "def.o"}),
            "use.o: error: Argument out of range (01FF not between FF80 and 007F) at 0x0000 in section .code, "
            "operand far\n");
}

TEST_F(LinkErrors, CommandLine) {
  Module("a.o", "        CODE\nstart   nop\n");
  const testing::LinkResult usage = link_.Link({"--help"});
  EXPECT_EQ(usage.exitCode, 0);
  EXPECT_EQ(usage.errors, "");
  struct Case {
    std::vector<std::string> arguments;
    std::string errors;
  };
  // A bad command line ends with exit code 2 and the hint to try --help. An unknown processor,
  // further down, is expected as an ordinary failure: exit code 1 and no hint.
  for (const Case& c : {Case{{"-x", "a.o"}, "kesta-link: error: unknown option -x\n"},
                        Case{{"a.o", "-o"}, "kesta-link: error: option -o needs a value\n"},
                        Case{{"-a", "INHX99", "a.o"}, "kesta-link: error: unknown hex format INHX99\n"},
                        Case{{}, "kesta-link: error: no object modules named\n"}}) {
    const testing::LinkResult result = link_.Link(c.arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.errors, c.errors + "Try 'kesta-link --help' for more information.\n");
  }
  EXPECT_EQ(Failure({"-p", "NOSUCH", "a.o"}), "kesta-link: error: unknown processor NOSUCH\n");
  // The processor named in any letter case, the format's extension added to the name.
  const testing::LinkResult named = link_.Link({"-p", "62qxx", "-a", "inhx32", "-o", "prog", "a.o"});
  EXPECT_EQ(named.exitCode, 0) << named.errors;
  EXPECT_TRUE(link_.File("prog.hex").has_value());
}

}  // namespace
}  // namespace kesta
