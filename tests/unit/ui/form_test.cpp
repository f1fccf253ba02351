/*
 * Checks the assembler's start form on two levels. FormValues, MoveFormCursor, FormStatusLine and
 * ProcessorMatches are called directly with small sets of cases. The whole form runs through
 * RunForm on a screen held in memory: a FormRun queues key codes, Run plays them, and the checks
 * then read the names and settings left in the Assembly and the screens recorded at each key. Keys
 * have to be queued before Run, because nothing adds to the queue while the form reads; an empty
 * queue answers with code 27, which ends the dialogue.
 */
#include "ui/form.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "base/program_end.hpp"
#include "driver/assembly.hpp"
#include "memory_text_device.hpp"
#include "processor/processor_table.hpp"
#include "ui/form_help.hpp"
#include "ui/processor_field.hpp"
#include "ui/terminal_screen.hpp"

namespace kesta {
namespace {

// Gives an empty view when no row is listed. The choices start with "None" at index 0, so this
// name is expected at index 1.
std::string_view FirstListedProcessor() {
  for (const ProcessorInfo& row : ProcessorTable()) {
    if (row.listed) return row.name;
  }
  return {};
}

// Walks the whole table and lets each listed row replace the one before, so the last remains. It
// is the entry after which the choices wrap round to "None".
std::string_view LastListedProcessor() {
  std::string_view last;
  for (const ProcessorInfo& row : ProcessorTable()) {
    if (row.listed) last = row.name;
  }
  return last;
}

// With an empty source and no forcing, the error and listing names stay empty even though the
// error choice is "Yes", while the hex name becomes the bare extension. Choice texts are padded to
// one width per field, hence the blank in "No ".
TEST(FormValues, StartWithoutSourceName) {
  FormValues v(".ASM");
  v.SplitSourceName();
  // Counting through the fields relies on their numbers being consecutive from the error field to
  // the object field.
  for (int field = kErrorField; field <= kObjectField; ++field) v.UpdateOutputName(field, false);
  EXPECT_EQ(v.OutputName(kErrorField), "");
  EXPECT_EQ(v.OutputName(kListingField), "");
  EXPECT_EQ(v.OutputName(kHexField), ".HEX");
  EXPECT_EQ(v.ChoiceText(kProcessorField), "None");
  EXPECT_EQ(v.ChoiceText(kErrorField), "Yes");
  EXPECT_EQ(v.ChoiceText(kXrefField), "No ");
  EXPECT_EQ(v.ChoiceText(kHexField), "INHX8M");
}

TEST(FormValues, OutputNamesFollowTheSourceName) {
  struct Case {
    std::string source;
    // Index into the hex formats: 0 is "None", 1 INHX32, 2 INHX8M and 3 INHX8S.
    uint8_t hexChoice;
    std::string error, listing, hex;
  };
  // Blanks and tabs around the source are dropped, the directory is kept, and the new extension
  // takes the letter case of the source name. Format 3 stands for two files, so its name carries
  // both extensions, as in "prog.hxl/hxh"; format 0 leaves the name empty even when forced.
  const Case cases[] = {
      {"  prog.asm\t", 2, "prog.err", "prog.lst", "prog.hex"},
      {"SUB/PROG.ASM", 1, "SUB/PROG.ERR", "SUB/PROG.LST", "SUB/PROG.HEX"},
      {"sub/prog.src", 3, "sub/prog.err", "sub/prog.lst", "sub/prog.hxl/hxh"},
      {"PROG.ASM", 3, "PROG.ERR", "PROG.LST", "PROG.HXL/HXH"},
      {"prog.asm", 0, "prog.err", "prog.lst", ""},
  };
  for (const Case& c : cases) {
    FormValues v(".ASM");
    v.Source() = c.source;
    v.SetChoice(kHexField, c.hexChoice);
    // Without this the cross-reference choice would stay at its default "No " and its name would
    // be empty.
    v.SetChoice(kXrefField, 1);
    v.SplitSourceName();
    for (int field = kErrorField; field <= kObjectField; ++field) v.UpdateOutputName(field, true);
    EXPECT_EQ(v.OutputName(kErrorField), c.error) << c.source;
    EXPECT_EQ(v.OutputName(kListingField), c.listing) << c.source;
    EXPECT_EQ(v.OutputName(kHexField), c.hex) << c.source;
    EXPECT_EQ(v.OutputName(kObjectField), "") << c.source;  // "No"
    EXPECT_FALSE(v.OutputName(kXrefField).empty()) << c.source;
  }
}

// An update without force keeps a name already given, and one with force replaces it by the name
// derived from the source. A choice of "No" empties the name even without force, as the third
// update shows.
TEST(FormValues, ForceDecidesWhetherAGivenNameStays) {
  FormValues v(".ASM");
  v.Source() = "prog.asm";
  v.SplitSourceName();
  v.OutputName(kErrorField) = "mine.err";
  v.UpdateOutputName(kErrorField, false);
  EXPECT_EQ(v.OutputName(kErrorField), "mine.err");
  v.UpdateOutputName(kErrorField, true);
  EXPECT_EQ(v.OutputName(kErrorField), "prog.err");
  v.SetChoice(kErrorField, 0);
  v.UpdateOutputName(kErrorField, false);
  EXPECT_EQ(v.OutputName(kErrorField), "");
  v.OutputName(kHexField) = "mine.hex";
  v.UpdateOutputName(kHexField, false);  // the hex name is always recomputed
  EXPECT_EQ(v.OutputName(kHexField), "prog.hex");
}

// The link between name and choice runs backwards here: after an edit the name decides. Outer
// blanks are trimmed, a name under "None" selects a format, and a name of blanks alone turns the
// file off.
TEST(FormValues, EditedOutputNameSetsItsChoice) {
  FormValues v(".ASM");
  v.SetChoice(kHexField, 0);
  v.OutputName(kHexField) = " out.hex ";
  v.OutputNameEdited(kHexField);
  EXPECT_EQ(v.OutputName(kHexField), "out.hex");
  EXPECT_EQ(v.ChoiceText(kHexField), "INHX32");
  v.SetChoice(kHexField, 3);
  v.OutputNameEdited(kHexField);
  EXPECT_EQ(v.ChoiceText(kHexField), "INHX8S");  // a chosen format stays
  v.OutputName(kErrorField) = "  ";
  v.OutputNameEdited(kErrorField);
  EXPECT_EQ(v.ChoiceText(kErrorField), "No ");
}

TEST(FormValues, ChoicesCycleBackToTheFirst) {
  FormValues v(".ASM");
  const std::vector<std::string_view>& processors = v.Choices(kProcessorField);
  ASSERT_GE(processors.size(), 2u);
  // Index 0 is "None" and the listed processors follow in table order, so the two helpers give the
  // expected ends of the list.
  EXPECT_EQ(processors[1], FirstListedProcessor());
  EXPECT_EQ(processors.back(), LastListedProcessor());
  v.NextChoice(kProcessorField);
  EXPECT_EQ(v.ChoiceText(kProcessorField), FirstListedProcessor());
  // A choice is stored in one byte, so the last index has to fit in a uint8_t.
  v.SetChoice(kProcessorField, static_cast<uint8_t>(processors.size() - 1));
  v.NextChoice(kProcessorField);
  EXPECT_EQ(v.ChoiceText(kProcessorField), "None");
  v.NextChoice(kErrorField);
  EXPECT_EQ(v.ChoiceText(kErrorField), "No ");
  v.NextChoice(kHexField);
  // From the default INHX8M at index 2 the first step gives 3 and the second wraps to 0.
  v.NextChoice(kHexField);
  EXPECT_EQ(v.ChoiceText(kHexField), "None  ");
}

// A cursor is a field from 1 to 7 and a column, where column 2 is the file name beside a choice.
// Fields 1 and 2 have no second column: Tab stays put there, and moving up from {3, 2} lands on
// {2, 1}. Between fields that have both, the column is kept, as from {4, 2} to {5, 2}.
TEST(FormCursorMoves, TabUpAndDown) {
  struct Case {
    FormCursor from;
    uint8_t key;
    FormCursor to;
  };
  const Case cases[] = {
      {{1, 1}, kKeyUp, {7, 1}},       {{7, 1}, kKeyDown, {1, 1}}, {{3, 1}, kKeyTab, {3, 2}},
      {{3, 2}, kKeyShiftTab, {3, 1}}, {{1, 1}, kKeyTab, {1, 1}},  {{2, 1}, kKeyShiftTab, {2, 1}},
      {{3, 2}, kKeyUp, {2, 1}},       {{4, 2}, kKeyDown, {5, 2}}, {{7, 2}, kKeyDown, {1, 1}},
      {{5, 2}, 'x', {5, 2}},
  };
  for (const Case& c : cases) {
    FormCursor cursor = c.from;
    MoveFormCursor(cursor, c.key);
    // The braces turn the key into an int, so a failure prints its code and not a raw character.
    EXPECT_EQ(cursor, c.to) << c.from.field << "/" << c.from.column << " key " << int{c.key};
  }
}

TEST(FormCursorMoves, StatusLineSaysWhatTheFieldTakes) {
  // The first two bytes are the up and down arrows in the PC character set.
  const std::string arrows = "\x18\x19,Tab : Move Cursor    Esc : Quit          ";
  EXPECT_EQ(FormStatusLine({1, 1}), arrows + "Type the name of your source file.");
  EXPECT_EQ(FormStatusLine({4, 1}), arrows + "Press Enter to change value.");
  EXPECT_EQ(FormStatusLine({4, 2}), arrows + "Type the name of the file.");
}

// A scratch directory with a source, a subdirectory and a source inside it.
class Scratch {
 public:
  Scratch() {
    // mkdtemp writes the chosen name over the six X characters in place, so the pattern has to be
    // a writable string and is read back afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "kformXXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch directory");
    path_ = pattern;
    // The unnamed stream is closed at the end of the statement, so the file is complete before a
    // form looks for it.
    std::ofstream(path_ / "prog.asm") << "\tEND\n";
    std::filesystem::create_directory(path_ / "sub");
    std::ofstream(path_ / "sub" / "inner.asm") << "\tEND\n";
  }
  ~Scratch() { std::filesystem::remove_all(path_); }
  // Without a name this gives the directory with its closing slash, the same form in which the
  // output directory is expected.
  std::string Path(std::string_view name = "") const { return path_.string() + "/" + std::string{name}; }

 private:
  std::filesystem::path path_;
};

// Holds one run of the form from key queue to results. The screen owns the device, so the raw
// pointer is valid as long as the screen lives.
struct FormRun {
  FormRun() {
    // The pointer is taken before ownership moves into the screen; afterwards the local variable
    // is empty.
    auto owned = std::make_unique<MemoryTextDevice>();
    device = owned.get();
    screen = std::make_unique<TerminalScreen>(std::move(owned));
    screen->DetectVideo();
    screen->ScreenSetUp(false, 0, false);
  }
  // Turns folded key codes back into what a keyboard delivers: a code from 128 up becomes a 0
  // followed by the code less 128. F10, for example, is 196 and is queued as 0 and 68, so it
  // counts as two keys read.
  void Press(std::initializer_list<uint8_t> keys) {
    for (const uint8_t key : keys) {
      if (key >= 128) device->keys.push_back(0);
      device->keys.push_back(key >= 128 ? static_cast<uint8_t>(key - 128) : key);
    }
  }
  void Type(std::string_view text) {
    for (const char c : text) device->keys.push_back(static_cast<uint8_t>(c));
  }
  // Runs the form; the exit code when it ended the program.
  std::optional<int> Run() {
    try {
      // Esc and the error exits leave RunForm by throwing ProgramEnd, whereas a form accepted with
      // F10 returns normally. Exit code 0 and an empty result are therefore different outcomes.
      RunForm(a, *screen, values);
    } catch (const ProgramEnd& end) {
      return end.ExitCode();
    }
    return std::nullopt;
  }
  // Whether some screen shown while a key was read holds the text in the row.
  bool Shown(int row, std::string_view text) const {
    // The search covers the whole run, so a match says that the text was displayed at some key,
    // not at which one. Rows count from 1, the recorded ones from 0.
    for (const std::vector<std::string>& rows : device->screensAtKey) {
      if (rows[static_cast<std::size_t>(row - 1)].find(text) != std::string::npos) return true;
    }
    return false;
  }

  // The order of these members matters: the Assembly refers to the stream and the values take
  // their extension from the Assembly, so each has to be built after the one it uses.
  std::ostringstream out;
  Assembly a{out};
  FormValues values{a.files.sourceExtension};
  MemoryTextDevice* device;
  std::unique_ptr<TerminalScreen> screen;
};

TEST(FormRun, FirstScreenShowsLabelsValuesAndStatus) {
  FormRun f;
  f.Press({kKeyEsc});
  EXPECT_EQ(f.Run(), 0);
  // The first recording is made before the first key is handed over, so it shows the untouched
  // form.
  const std::vector<std::string>& first = f.device->screensAtKey.front();
  EXPECT_EQ(first[3].substr(18, 13), "Source File :");  // window row 3 is screen row 4
  EXPECT_EQ(first[5].substr(15, 16), "Processor Type :");
  EXPECT_EQ(first[15].substr(6, 25), "Assemble to Object File :");
  EXPECT_EQ(first[3].substr(32, 39), "*.ASM" + std::string(34, ' '));  // in the editor
  // A field at rest is padded with the fill character, while the field in the editor is padded
  // with blanks. The processor field is 8 cells wide, which leaves 4 after "None".
  EXPECT_EQ(first[5].substr(32, 8), "None" + std::string(4, kFormFillCharacter));
  EXPECT_EQ(first[13].substr(32, 6), "INHX8M");
  EXPECT_EQ(first[13].substr(39, 32), ".HEX" + std::string(28, kFormFillCharacter));
  const std::string status = " " + FormStatusLine({1, 1});
  EXPECT_EQ(first[23], status + std::string(80 - status.size(), ' '));
  EXPECT_TRUE(first[24].starts_with(" F1     : Help           F10 : Assemble"));
}

TEST(FormRun, TypedSourceNameIsLookedUpWithTheExtension) {
  Scratch dir;
  FormRun f;
  f.Type(dir.Path("prog"));
  f.Press({kKeyEnter, kKeyF10});
  EXPECT_EQ(f.Run(), std::nullopt);
  EXPECT_EQ(f.a.files.source, dir.Path("prog.asm"));
  EXPECT_EQ(f.a.files.error, dir.Path("prog.err"));
  EXPECT_EQ(f.a.files.listing, dir.Path("prog.lst"));
  EXPECT_EQ(f.a.files.hex, dir.Path("prog.hex"));
  EXPECT_EQ(f.a.files.xref, "");
  EXPECT_EQ(f.a.files.object, "");
  EXPECT_EQ(f.a.files.outputDirectory, dir.Path());
  EXPECT_EQ(f.a.files.outputBase, "prog");
  EXPECT_EQ(f.a.files.sourceExtension, ".asm");
  EXPECT_TRUE(f.a.settings.errorFileWanted);
  EXPECT_TRUE(f.a.settings.listingFileWanted);
  EXPECT_FALSE(f.a.settings.objectMode);
  EXPECT_EQ(f.a.settings.hexFormat, HexFormat::Inhx8m);
  EXPECT_FALSE(f.a.settings.processorFixed);
  // Once a source is named the message line moves from row 22 to the last row.
  EXPECT_EQ(f.screen->MessageLine(), 25);
  EXPECT_EQ(f.device->CellAt(19, 4).colours, kFormLabelColours);
  EXPECT_EQ(f.device->CellAt(33, 4).colours, f.screen->Colours().form);
  // The field is 39 cells wide. With /tmp as the temporary directory the path has 25 characters
  // and 14 fill characters follow.
  EXPECT_EQ(f.device->Row(4).substr(32, 39),
            dir.Path("prog.asm") + std::string(39 - dir.Path("prog.asm").size(), kFormFillCharacter));
}

TEST(FormRun, MissingFileIsReportedAndTheNameStays) {
  Scratch dir;
  FormRun f;
  f.Type(dir.Path("sub/"));
  // The 'k' answers the wait after the report, so that F10 is not used up by it.
  f.Press({kKeyEnter, 'k', kKeyF10});
  EXPECT_EQ(f.Run(), 1);
  EXPECT_TRUE(f.Shown(22, "File not found: " + dir.Path("sub/.ASM")));
  EXPECT_EQ(f.a.files.source, "");
}

TEST(FormRun, PatternOpensThePickerAndADirectoryEntryOpensAnother) {
  Scratch dir;
  FormRun f;
  f.Type(dir.Path("sub/../"));
  // First picker: ../, prog.asm, sub/; End chooses sub/, the second picker lists ../ and
  // inner.asm.
  f.Press({kKeyEnter, kKeyEnd, kKeyEnter, kKeyEnd, kKeyEnter, kKeyF10});
  EXPECT_EQ(f.Run(), std::nullopt);
  EXPECT_TRUE(f.Shown(4, " " + dir.Path("sub/../*.ASM") + " "));
  // The directory entry is appended to the typed path as it stands, and "sub/../" is not
  // shortened.
  EXPECT_EQ(f.a.files.source, dir.Path("sub/../sub/inner.asm"));
  EXPECT_EQ(f.a.files.listing, dir.Path("sub/../sub/inner.lst"));
}

TEST(FormRun, WildcardPickerLeftWithEscKeepsThePattern) {
  Scratch dir;
  FormRun f;
  f.Type(dir.Path("*"));
  f.Press({kKeyEnter, kKeyEsc, kKeyTab, kKeyF10});
  EXPECT_EQ(f.Run(), 1);
  EXPECT_TRUE(f.Shown(5, "prog.asm"));
  EXPECT_TRUE(f.Shown(4, "*.ASM "));  // the field after the picker
  EXPECT_EQ(f.a.files.source, "");    // left with Tab, the pattern is cleared
}

TEST(FormRun, F10WithoutASourceEndsInTheScreensHalt) {
  FormRun f;
  // The 'a' acknowledges the first message and the 'b' the closing prompt.
  f.Press({kKeyTab, kKeyF10, 'a', 'b'});
  EXPECT_EQ(f.Run(), 1);
  EXPECT_EQ(f.a.files.source, "");
  EXPECT_TRUE(f.Shown(25, "No file specified"));
  EXPECT_TRUE(f.Shown(25, "Press any key to continue."));
  EXPECT_EQ(f.device->keysRead, 5);  // F10 comes as two codes
}

TEST(FormRun, F10TakesTheSourceNameAsTyped) {
  Scratch dir;
  FormRun f;
  f.Type(dir.Path("prog"));
  // F10 comes straight after the text, so the form has to complete and look up the name without an
  // Enter.
  f.Press({kKeyF10});
  EXPECT_EQ(f.Run(), std::nullopt);
  EXPECT_EQ(f.a.files.source, dir.Path("prog.asm"));
  EXPECT_EQ(f.a.files.listing, dir.Path("prog.lst"));
}

TEST(FormRun, F10OnAMissingFileKeepsTheForm) {
  Scratch dir;
  FormRun f;
  f.Type(dir.Path("none"));
  f.Press({kKeyF10, 'k', kKeyEsc});
  EXPECT_EQ(f.Run(), 0);
  EXPECT_TRUE(f.Shown(22, "File not found: " + dir.Path("none.ASM")));
}

TEST(FormRun, EscAfterAChangeOnlyDropsTheChange) {
  Scratch dir;
  FormRun f;
  f.Type(dir.Path("prog"));
  f.Press({kKeyEnter});
  f.Type("other");
  // The first Esc drops "other" and the second leaves the form. The 'x' is bait: a prompt that
  // waited for a key would read it and raise the count below.
  f.Press({kKeyEsc, kKeyEsc, 'x'});
  EXPECT_EQ(f.Run(), 0);
  EXPECT_EQ(f.a.files.source, dir.Path("prog.asm"));  // applied on Esc too
  // The second Esc leaves without a prompt that waits for a key.
  EXPECT_EQ(f.device->keysRead, static_cast<int>(dir.Path("prog").size() + 1 + 5 + 2));
  EXPECT_FALSE(f.Shown(25, "Press any key to continue."));
}

TEST(FormRun, ProcessorAndOutputChoices) {
  FormRun f;
  // Processor: next entry. Error file: No. Hex: INHX8S, then None, then a typed name.
  f.Press({kKeyDown, kKeyEnter, kKeyDown, kKeyEnter, kKeyDown, kKeyDown, kKeyDown, kKeyEnter, kKeyEnter, kKeyTab});
  f.Type("out.hex");
  f.Press({kKeyDown, kKeyTab});
  f.Type("a*");
  // No keys follow for the two messages that end a form without a source; the empty queue answers
  // both.
  f.Press({kKeyF10});
  EXPECT_EQ(f.Run(), 1);  // no source named
  EXPECT_TRUE(f.a.settings.processorFixed);
  EXPECT_EQ(f.a.commandLineDefines.names[0], FirstListedProcessor());
  EXPECT_FALSE(f.a.settings.errorFileWanted);
  EXPECT_EQ(f.a.settings.hexFormat, HexFormat::Inhx32);  // a name typed under "None" selects INHX32
  EXPECT_EQ(f.a.files.hex, "out.hex");
  EXPECT_FALSE(f.a.settings.objectMode);  // the object name with a wildcard was cleared
  EXPECT_EQ(f.a.files.object, "");
}

TEST(FormRun, SplitHexNameShowsBothExtensions) {
  Scratch dir;
  FormRun f;
  f.Type(dir.Path("prog"));
  // From field 1 two steps up lead by way of field 7 to field 6, the hex file, where Enter moves
  // from INHX8M to INHX8S.
  f.Press({kKeyEnter, kKeyUp, kKeyUp, kKeyEnter, kKeyF10});
  EXPECT_EQ(f.Run(), std::nullopt);
  EXPECT_EQ(f.a.settings.hexFormat, HexFormat::Inhx8s);
  EXPECT_EQ(f.a.files.hex, dir.Path("prog.hxl/hxh"));
}

TEST(FormRun, HelpScreenAndBack) {
  FormRun f;
  f.Press({kKeyF1, 'x', kKeyEsc, kKeyEsc});
  EXPECT_EQ(f.Run(), 0);
  const auto& screens = f.device->screensAtKey;
  const auto shown = std::find_if(screens.begin(), screens.end(), [](const std::vector<std::string>& rows) {
    return rows[21].starts_with("Press any key to continue.");
  });
  // Stops the test here if no help screen was recorded, since the iterator is dereferenced next.
  ASSERT_NE(shown, screens.end());
  const std::vector<std::string>& help = *shown;
  EXPECT_EQ(help[2].substr(24, kFormHelpTitle.size()), kFormHelpTitle);
  EXPECT_EQ(help[4], std::string(kFormHelpLines[0]) + std::string(80 - kFormHelpLines[0].size(), ' '));
  EXPECT_TRUE(help[18].starts_with(kFormHelpLines.back()));
  EXPECT_EQ(help[3], std::string(80, ' '));
  EXPECT_EQ((shown + 1)->at(3).find("Source File :"), 18u);  // the form again
}

TEST(ProcessorField, TypedTextNarrowsTheRows) {
  const std::vector<std::string_view> choices{"None", "52Q04", "62E16", "62E16A", "62E40"};
  // Letter case is ignored, and the result holds indices into the choices, not names. Empty text
  // matches all of them, "None" included.
  EXPECT_EQ(ProcessorMatches(choices, "62e1"), (std::vector<uint8_t>{2, 3}));
  EXPECT_EQ(ProcessorMatches(choices, ""), (std::vector<uint8_t>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(ProcessorMatches(choices, "9").empty());
}

TEST(FormRun, TypingOnTheProcessorFieldTakesAMatch) {
  const std::string_view first = FirstListedProcessor();
  const std::vector<uint8_t> matches = ProcessorMatches(ProcessorChoices(), first.substr(0, 2));
  // The second half of the test steps to a second match, so two characters of the first name have
  // to fit at least two entries.
  ASSERT_GE(matches.size(), 2u);
  FormRun f;
  // Enter takes the first row that matches; the box beside the field lists them all.
  f.Press({kKeyDown});
  f.Type(first.substr(0, 2));
  f.Press({kKeyEnter});
  // Right steps to the second match, Tab takes it.
  f.Type(first.substr(0, 2));
  f.Press({kKeyRight, kKeyTab, kKeyEsc});
  EXPECT_EQ(f.Run(), 0);
  EXPECT_TRUE(f.Shown(6, " " + std::to_string(matches.size()) + " of "));
  // Two typed characters and six fill characters make up the 8 cells of the field.
  EXPECT_TRUE(f.Shown(6, std::string(first.substr(0, 2)) + std::string(6, kFormFillCharacter)));
  EXPECT_TRUE(f.Shown(6, std::string(f.values.Choices(kProcessorField)[matches[0]])));
  EXPECT_EQ(f.values.Choice(kProcessorField), matches[1]);
  EXPECT_EQ(f.a.commandLineDefines.names[0], f.values.Choices(kProcessorField)[matches[1]]);
}

TEST(FormRun, ProcessorFieldWithoutTypingStepsAndEscDropsTheText) {
  FormRun f;
  f.Press({kKeyDown, kKeyRight, kKeyRight, kKeyLeft});
  f.Type("ZZ");
  // Enter finds no entry for "ZZ" and beeps, the first Esc drops the text, and the second leaves
  // with the earlier choice intact.
  f.Press({kKeyEnter, kKeyEsc, kKeyEsc});
  EXPECT_EQ(f.Run(), 0);
  EXPECT_EQ(f.values.Choice(kProcessorField), 1);  // two steps right, one left
  EXPECT_EQ(f.device->tones.size(), 1u);           // Enter with nothing that matches
}

TEST(FormRun, AResizeDrawsTheLayoutAfresh) {
  FormRun f;
  f.device->PressResize(80, 30);
  f.Type("x");
  f.Press({kKeyEsc, kKeyEsc});
  EXPECT_EQ(f.Run(), 0);
  ASSERT_GE(f.device->screensAtKey.size(), 3u);
  // A resize is two codes, and the device takes the new size on reading the second. Screens 0 and
  // 1 still have the old size, so number 2 is the first at 30 rows.
  const std::vector<std::string>& after = f.device->screensAtKey[2];
  ASSERT_EQ(after.size(), 30u);
  EXPECT_TRUE(after[0].starts_with("KESTA"));
  EXPECT_EQ(after[3].substr(18, 13), "Source File :");
  EXPECT_EQ(after[3].substr(32, 5), "*.ASM");                   // the text being edited is back in its field
  EXPECT_EQ(after[27].substr(1, 78), std::string(78, '\xC4'));  // the status area at the new bottom
  EXPECT_TRUE(after[29].starts_with(" F1     : Help"));
  // Three rows are kept below the message line for the status area: 30 - 3 = 27.
  EXPECT_EQ(f.screen->MessageLine(), 27);
}

TEST(FormRun, BelowTheSmallestSizeOneLineWaitsForALargerWindow) {
  FormRun f;
  f.device->PressResize(60, 15);
  f.Type("q");  // ignored while the window is too small
  f.device->PressResize(80, 24);
  f.Press({kKeyEsc});
  EXPECT_EQ(f.Run(), 0);
  // Recorded while the 'q' was awaited, after the two codes of the first resize.
  const std::vector<std::string>& small = f.device->screensAtKey[2];
  ASSERT_EQ(small.size(), 15u);
  EXPECT_EQ(small[0].substr(0, 43), "Window too small (60x15): KESTA needs 80x23");
  // The device keeps 80 cells per row even when the window is 60 wide, so a blank row still has 80
  // characters.
  EXPECT_EQ(small[1], std::string(80, ' '));
  const std::vector<std::string>& after = f.device->screensAtKey.back();
  ASSERT_EQ(after.size(), 24u);
  EXPECT_EQ(after[3].substr(18, 13), "Source File :");
  EXPECT_TRUE(after[23].starts_with(" F1     : Help"));
}

// The small window ignores ordinary keys, but Esc still has to end the program with code 0.
TEST(FormRun, EscWhileTheWindowIsTooSmallLeaves) {
  FormRun f;
  f.device->PressResize(40, 10);
  f.Press({kKeyEsc});
  EXPECT_EQ(f.Run(), 0);
}

}  // namespace
}  // namespace kesta
