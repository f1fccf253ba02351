// The language server's parts called directly: framing, URIs, project files, columns.
#include <gtest/gtest.h>
#include <unistd.h>

#include "lsp/message_framing.hpp"
#include "lsp/project_settings.hpp"
#include "lsp/source_text.hpp"
#include "lsp/uri.hpp"

namespace kesta::lsp {
namespace {

// The bodies a reader takes from bytes written to a pipe that is then closed.
std::vector<std::string> Bodies(const std::string& bytes) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  // No one reads the pipe yet, so the bytes must fit its buffer, or this write would block for
  // good.
  EXPECT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fds[1]);
  // The write end is closed by now, so the reader meets the end of input after the last byte
  // instead of waiting for more.
  MessageReader reader(fds[0]);
  std::vector<std::string> bodies;
  while (std::optional<std::string> body = reader.Next()) bodies.push_back(*body);
  ::close(fds[0]);
  return bodies;
}

TEST(MessageFraming, ReadsBodiesByTheirLength) {
  // The second header follows the first body directly, so the reader must take exactly 2 bytes for
  // the body and no line end after it.
  EXPECT_EQ(Bodies("Content-Length: 2\r\n\r\n{}Content-Length: 3\r\n\r\n[1]"), (std::vector<std::string>{"{}", "[1]"}));
  // Field names are case-blind; other fields are read past.
  EXPECT_EQ(Bodies("content-type: x\r\ncontent-length:  4 \r\n\r\nnull"), std::vector<std::string>{"null"});
  // A header without a length is skipped; the next message is still read.
  EXPECT_EQ(Bodies("X: 1\r\n\r\nContent-Length: 1\r\n\r\n1"), std::vector<std::string>{"1"});
}

// In turn: a body of 5 bytes where 10 are announced, a negative length, a number beyond 64 bits,
// and a length one above the limit. None of them yields a body.
TEST(MessageFraming, StopsAtInputItCannotFrame) {
  EXPECT_TRUE(Bodies("Content-Length: 10\r\n\r\nshort").empty());
  EXPECT_TRUE(Bodies("Content-Length: -1\r\n\r\n").empty());
  EXPECT_TRUE(Bodies("Content-Length: 99999999999999999999\r\n\r\n").empty());
  EXPECT_TRUE(Bodies("Content-Length: " + std::to_string(kMaxMessageBytes + 1) + "\r\n\r\n").empty());
}

// The scheme is case-blind, localhost counts as no host, and a query or fragment is dropped.
// Another scheme, another host or an encoded zero byte gives no path.
TEST(Uri, FileUrisAndTheirPaths) {
  EXPECT_EQ(PathOfUri("file:///home/a%20b/x.asm"), "/home/a b/x.asm");
  EXPECT_EQ(PathOfUri("FILE://localhost/tmp/p.asm"), "/tmp/p.asm");
  EXPECT_EQ(PathOfUri("file:///tmp/p.asm?query#frag"), "/tmp/p.asm");
  EXPECT_EQ(PathOfUri("untitled:Untitled-1"), std::nullopt);
  EXPECT_EQ(PathOfUri("file://server/share/p.asm"), std::nullopt);
  EXPECT_EQ(PathOfUri("file:///tmp/a%00b"), std::nullopt);
  // A bare # would start a fragment and a bare % an escape, so both are encoded along with the
  // blank.
  EXPECT_EQ(UriOfPath("/w/a b#1%.asm"), "file:///w/a%20b%231%25.asm");
  // The path holds a valid two-byte character and a lone E9 that is not UTF-8; both survive the
  // round trip because the path is treated as bytes.
  EXPECT_EQ(PathOfUri(UriOfPath("/w/\xC3\xA9t\xE9/x.asm")), "/w/\xC3\xA9t\xE9/x.asm");
}

TEST(ProjectFile, ReadsEveryKey) {
  std::vector<std::string> problems;
  const ProjectSettings s = ParseProjectFile(
      "# project\n[assembler]\nprocessor = \"62E23\"  # the board's\nradix = \"dec\"\ncase_sensitive = false\n"
      "include = [\"inc\", \"../common\"]\ndefine = [\"DEBUG\", \"CLOCK=4\"]\narguments = [\"-w1\"]\n"
      "debounce_ms = 0\n",
      problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(s.processor, "62E23");
  EXPECT_EQ(s.radix, "dec");
  EXPECT_EQ(s.caseSensitive, false);
  EXPECT_EQ(s.includeDirectories, (std::vector<std::string>{"inc", "../common"}));
  EXPECT_EQ(s.debounceMs, 0);
  // The order of the options is fixed and not that of the file: defines come before includes
  // although the file names them after, and free arguments come last.
  EXPECT_EQ(AssemblyOptions(s, {}), (std::vector<std::string>{"-q", "-l-", "-e-", "-p62E23", "-rdec", "-c-", "-dDEBUG",
                                                              "-dCLOCK=4", "-Iinc", "-I../common", "-w1"}));
}

// The faults are an unquoted string, an unknown key, a missing comma, a negative number and a line
// without an equals sign. Reading goes on after each, which gives five problems.
TEST(ProjectFile, NamesEachLineItCannotRead) {
  std::vector<std::string> problems;
  ParseProjectFile("processor = 62E23\nunknown = \"x\"\ninclude = [\"a\" \"b\"]\ndebounce_ms = -5\nno equals\n",
                   problems);
  ASSERT_EQ(problems.size(), 5u);
  EXPECT_EQ(problems[0], "line 1: cannot read \"processor = 62E23\"");
}

// The settings alone give five options: three fixed ones, -p and -r. Each of the two that the
// source's first statement sets itself is left out, so LIST with P and R leaves three.
TEST(ProjectFile, TheSourcesOwnFirstLineWins) {
  ProjectSettings s;
  s.processor = "62E23";
  s.radix = "dec";
  const auto options = [&](std::string_view text) { return AssemblyOptions(s, ReadFirstLine(text)); };
  EXPECT_EQ(options("; comment\n\n\tprocessor 52Q35\n").size(), 4u);
  EXPECT_EQ(options("\tLIST P=52Q35, R=HEX\n").size(), 3u);
  EXPECT_EQ(options("\tlist r=oct\n").size(), 4u);
  // The first statement is nop, so neither the word in its comment nor the processor line below it
  // counts, and all five options stay.
  EXPECT_EQ(options("\tnop ; processor\n\tprocessor 52Q35\n").size(), 5u);
}

TEST(SourceText, ColumnsInUtf16Units) {
  // The characters start at bytes 0, 1, 3, 7 and 8. The emoji takes two UTF-16 units and the stray
  // byte one, so byte 7 is column 4 and byte 8 is column 5.
  const std::string_view line = "a\xC3\xA9\xF0\x9F\x98\x80\xFFz";  // a, e-acute, an emoji, a stray byte
  EXPECT_EQ(Utf16Column(line, 1), 1u);
  EXPECT_EQ(Utf16Column(line, 3), 2u);
  EXPECT_EQ(Utf16Column(line, 7), 4u);
  EXPECT_EQ(Utf16Column(line, 8), 5u);
  EXPECT_EQ(ByteColumn(line, 4), 7u);
  // A column past the end is clamped to the line's length in bytes, here 9.
  EXPECT_EQ(ByteColumn(line, 99), line.size());
}

TEST(SourceText, WordsAndLines) {
  // The line end after b starts a third, empty line.
  EXPECT_EQ(SplitLines("a\r\nb\n").size(), 3u);
  EXPECT_EQ(LineOf("a\r\nb\nc", 1), "b");
  EXPECT_EQ(LineOf("a", 5), "");
  const std::string_view line = "\tmovlw\tLIMIT+1 ; LIMIT";
  // Byte 12 is the plus sign just behind LIMIT, which covers bytes 7 to 11; a cursor at the end of
  // a word still finds it.
  const WordSpan word = WordAt(line, 12);
  EXPECT_EQ(line.substr(word.start, word.end - word.start), "LIMIT");
  EXPECT_EQ(WordAt(line, 0).Empty(), true);
  // The first match wins, at byte 7, and not the second LIMIT in the comment.
  EXPECT_EQ(FindWord(line, "limit", false).start, 7u);
  EXPECT_TRUE(FindWord(line, "limit", true).Empty());
  EXPECT_TRUE(FindWord("\tmovlw\tLIMITS", "LIMIT", true).Empty());
}

}  // namespace
}  // namespace kesta::lsp
