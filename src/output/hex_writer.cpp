/*
 * Turns a paged memory image into the text lines of several hex formats. HexLineSource produces
 * one line per call of Next, walking pages, stored blocks, groups and the used runs inside a
 * group, and keeps its place in members between calls. It sees the image only through
 * ImageReadBack, which CodeImageReadBack implements for the assembler's image. WriteOneFile drives
 * it into a file; WriteHexNames repeats that for the high half when the format splits words over
 * two files, and commits both together.
 */
#include "output/hex_writer.hpp"

#include <algorithm>
#include <cerrno>

#include "base/program_end.hpp"
#include "base/text_helpers.hpp"
#include "image/code_image.hpp"
#include "output/output_context.hpp"
#include "platform/output_file.hpp"

namespace kesta {
namespace {

struct FormatName {
  std::string_view name;
  HexFormat format;
};

// Two names select Inhx8m. Inhx8sHigh has no name here: WriteHexNames uses it for the second file
// of an Inhx8s pair.
constexpr std::array<FormatName, 7> kFormatNames = {{
    {"INHX32", HexFormat::Inhx32},
    {"INHX8M", HexFormat::Inhx8m},
    {"INTEL", HexFormat::Inhx8m},
    {"INHX8S", HexFormat::Inhx8s},
    {"INHX16", HexFormat::Inhx16},
    {"S1", HexFormat::S1},
    {"ASCII", HexFormat::Ascii},
}};

struct FormatShape {
  HexFormat format;
  std::string_view extension;
  // The most image bytes one data line covers. An Inhx8s line covers 32 but prints 16, as each
  // file takes one byte of every word.
  uint16_t groupSize;
  uint8_t headerLines;
};

constexpr std::array<FormatShape, 7> kShapes = {{
    {HexFormat::Inhx32, ".HEX", 16, 0},
    {HexFormat::Inhx8m, ".HEX", 16, 0},
    {HexFormat::Inhx8s, ".HXL", 32, 0},
    {HexFormat::Inhx8sHigh, ".HXH", 32, 0},
    {HexFormat::Inhx16, ".HEX", 16, 0},
    {HexFormat::S1, ".HEX", 16, 1},
    {HexFormat::Ascii, ".ASC", 32, 8},
}};

const FormatShape& Shape(HexFormat format) {
  for (const FormatShape& shape : kShapes) {
    if (shape.format == format) return shape;
  }
  // A format without a row, such as None, gets the shape of Inhx8m, so the second row must stay in
  // its place.
  return kShapes[1];
}

// Hex digits of a record with their running sum.
class Record {
 public:
  explicit Record(std::string_view start) : text_(start) {}
  // The digits and the sum get the same low eight bits; the sum wraps at 256, as both checksums
  // need.
  void Byte(unsigned value) {
    text_ += Hex2(value & 0xFFu);
    sum_ = static_cast<uint8_t>(sum_ + value);
  }
  void Word(unsigned value) {
    Byte(value >> 8);
    Byte(value);
  }
  // Not added to the sum, so this suits only the start of a record's text or digits that are all
  // zero.
  void Text(std::string_view text) { text_ += text; }
  // Two's complement of the sum, so that all bytes with the checksum add up to 0 modulo 256. A sum
  // of 0 gives 256, which the cast turns into 00.
  std::string IntelEnd() { return text_ + Hex2(static_cast<uint8_t>(256 - sum_)); }
  // One's complement: the bytes 03 00 00 sum to 3 and end in FC.
  std::string MotorolaEnd() { return text_ + Hex2(static_cast<uint8_t>(~sum_)); }

 private:
  std::string text_;
  uint8_t sum_ = 0;
};

// Gives the upper 16 bits of the addresses that follow. Page 0 is ":020000040000FA": 2 + 4 is 6,
// and 256 - 6 is FA.
std::string ExtendedAddressRecord(uint16_t page) {
  Record record(":");
  record.Byte(2);
  record.Text("0000");
  record.Byte(4);
  record.Word(page);
  return record.IntelEnd();
}

bool HasExtension(std::string_view name) {
  // Only the last path component counts, so a dot in a directory name is no extension.
  const std::size_t slash = name.find_last_of('/');
  const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
  return file.find('.') != std::string_view::npos;
}

// Leaves the file written but not committed, so that the caller can decide about a pair of files
// together.
void WriteOneFile(FileSystem& files, const std::string& name, HexFormat format, ImageReadBack& image,
                  const HexHeaderInfo& header, OutputFile& file, const WorkBudget* budget) {
  if (!file.Open(files, name, true, budget)) FailOpen("hex file", name, errno);
  // The same image is read again for the second file of a pair, so each file has to start from the
  // first page.
  image.Restart();
  HexLineSource source(format, image, header);
  std::string line;
  while (source.Next(line)) {
    file.Write(line);
    file.Write("\r\n");
  }
}

// The assembly's image through its page-by-page reader.
class CodeImageReadBack : public ImageReadBack {
 public:
  explicit CodeImageReadBack(const CodeImage& image) : reader_(image) {}

  void Restart() override { reader_.LoadDirectory(0); }
  uint16_t PageNumber() const override { return reader_.PageNumber(); }
  // A record number of 0 means that the block is not stored.
  bool BlockStored(uint8_t block) const override { return reader_.BlockRecord(block) != 0; }
  void ReadBlock(uint8_t block, std::span<uint8_t, kImageBlockSize> bytes) override {
    const std::span<const uint8_t, kRecordSize> stored = reader_.Block(block);
    std::copy(stored.begin(), stored.end(), bytes.begin());
  }
  bool NextUsedRun(uint16_t groupStart, uint16_t groupSize, uint16_t resume, uint16_t& first, uint16_t& last) override {
    const UsedRunResult run = reader_.NextUsedRun(groupStart, groupSize, resume);
    first = run.first;
    last = run.last;
    return run.found;
  }
  bool NextPage() override {
    const uint16_t next = reader_.NextPageRecord();
    // A link of 0 ends the chain of pages, and the reader then stays on the last one.
    if (next == 0) return false;
    reader_.LoadDirectory(next);
    return true;
  }

 private:
  ImageReader reader_;
};

// A length-prefixed text field of the debug file's header.
std::string HeaderText(const ImageRecord& record, std::size_t offset, std::size_t size) {
  // The length byte is limited to what the field can hold, so the text does not run into the next
  // field.
  const std::size_t length = std::min<std::size_t>(record[offset], size - 1);
  return std::string(reinterpret_cast<const char*>(record.data() + offset + 1), length);
}

HexHeaderInfo HeaderOf(const ImageRecord& record) {
  HexHeaderInfo header;
  // These offsets and sizes repeat the header constants of debug_file.cpp and must stay equal to
  // them.
  header.sourceName = HeaderText(record, 256, 64);
  header.date = HeaderText(record, 320, 8);
  header.time = RecordField(record, 328);
  header.version = HeaderText(record, 330, 20);
  return header;
}

bool HasLowerCase(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

std::optional<HexFormat> HexFormatCode(std::string_view name) {
  for (const FormatName& row : kFormatNames) {
    // The match is exact, so a caller that accepts lower case has to convert the name first.
    if (row.name == name) return row.format;
  }
  return std::nullopt;
}

bool SelectHexFormat(HexFormat& format, std::string_view name) {
  const std::optional<HexFormat> named = HexFormatCode(name);
  // An unknown name leaves the caller's format as it was.
  if (!named) return false;
  format = *named;
  return true;
}

HexLineSource::HexLineSource(HexFormat format, ImageReadBack& image, const HexHeaderInfo& header)
    : format_(format),
      image_(image),
      header_(header),
      groupSize_(Shape(format).groupSize),
      headerLines_(Shape(format).headerLines),
      extendedPending_(format == HexFormat::Inhx32) {}

// One step of a fixed sequence: the first extended address, the header lines, the data lines and
// one end record; after that it returns false. The dump also puts page breaks between data lines.
bool HexLineSource::Next(std::string& line) {
  if (done_) return false;
  if (extendedPending_) {
    extendedPending_ = false;
    line = ExtendedAddressRecord(image_.PageNumber());
    return true;
  }
  if (headerLine_ < headerLines_) {
    line = HeaderLine(headerLine_++);
    // The dump header counts as the first lines of its page.
    if (headerLine_ == headerLines_ && format_ == HexFormat::Ascii) linesOnPage_ = 7;
    return true;
  }
  // The count starts at 7 after the header, so the break comes after 49 data lines. Resetting
  // headerLine_ makes the following calls print the header again with the new page number.
  if (format_ == HexFormat::Ascii && linesOnPage_ > 55) {
    line = "\f";
    linesOnPage_ = 0;
    headerLine_ = 0;
    ++pageCounter_;
    return true;
  }
  if (NextDataLine(line)) {
    ++linesOnPage_;
    return true;
  }
  line = EndRecord();
  done_ = true;
  return true;
}

// Returns the next data line, or false after the last page. blockIndex_, group_ and resume_ hold
// the place from which the next call goes on.
bool HexLineSource::NextDataLine(std::string& line) {
  const uint16_t groupsPerBlock = static_cast<uint16_t>(kImageBlockSize / groupSize_);
  // Each turn looks at one group and ends the call if it holds a used run; empty groups and blocks
  // that are not stored give no line.
  for (;;) {
    while (blockIndex_ < kImageBlocksPerPage && !image_.BlockStored(blockIndex_)) ++blockIndex_;
    if (blockIndex_ == kImageBlocksPerPage) {
      if (!image_.NextPage()) return false;
      blockIndex_ = 0;
      group_ = 0;
      resume_ = 0;
      // Data records hold 16 address bits, so a new page must be announced before its data. The
      // first data line of the page comes with the next call.
      if (format_ == HexFormat::Inhx32) {
        line = ExtendedAddressRecord(image_.PageNumber());
        return true;
      }
      continue;
    }
    // Both are zero only at the start of a block, so each stored block is read once.
    if (group_ == 0 && resume_ == 0) image_.ReadBlock(blockIndex_, block_);
    const uint16_t groupStart = static_cast<uint16_t>(blockIndex_ * kImageBlockSize + group_ * groupSize_);
    uint16_t first = 0;
    uint16_t last = 0;
    // The place moves on by last even when no run was found. The reader must then report the
    // group's last offset or beyond, or this loop would not leave the group.
    const bool found = image_.NextUsedRun(groupStart, groupSize_, resume_, first, last);
    // A dump line shows its whole group, so a group is never visited twice.
    if (found && format_ == HexFormat::Ascii) last = static_cast<uint16_t>(groupSize_ - 1);
    if (found) line = DataLine(groupStart, first, last);
    // With runs 0 to 3 and 8 to 15 in a group of 16, the first call prints 0 to 3 and sets resume_
    // to 4; the next prints 8 to 15 and goes on to the next group.
    if (last < groupSize_ - 1) {
      resume_ = static_cast<uint16_t>(last + 1);
    } else {
      resume_ = 0;
      if (++group_ == groupsPerBlock) {
        group_ = 0;
        ++blockIndex_;
      }
    }
    if (found) return true;
  }
}

std::string HexLineSource::DataLine(uint16_t groupStart, uint16_t first, uint16_t last) const {
  // groupStart counts from the start of the page, but block_ holds one block only.
  const std::size_t base = static_cast<std::size_t>(groupStart) % kImageBlockSize;
  // The page number is the upper half of the byte address, and two bytes make a word: page 0,
  // group 0x100, first 4 gives word 0x82. Only the formats with word addresses use it.
  const uint32_t wordAddress = ((static_cast<uint32_t>(image_.PageNumber()) << 16) + groupStart + first) / 2;
  const unsigned count = static_cast<unsigned>(last - first + 1);
  switch (format_) {
    case HexFormat::Inhx8s:
    case HexFormat::Inhx8sHigh: {
      Record record(":");
      // Each of the two files gets one byte per word, so the length is half the run.
      record.Byte(count / 2);
      record.Word(wordAddress & 0xFFFFu);
      record.Text("00");
      // For a run of 0 to 3 the low file takes bytes 0 and 2 and the high file 1 and 3, both at
      // the same word address.
      if (format_ == HexFormat::Inhx8s) {
        for (unsigned offset = first; offset < last; offset += 2) record.Byte(Byte(base + offset));
      } else {
        for (unsigned offset = first + 1u; offset <= last; offset += 2) record.Byte(Byte(base + offset));
      }
      return record.IntelEnd();
    }
    case HexFormat::Inhx16: {
      Record record(":");
      record.Byte(count / 2);
      record.Word(wordAddress & 0xFFFFu);
      record.Text("00");
      unsigned offset = first;
      do {
        // Each word is printed with its high byte first, the reverse of its order in the image.
        record.Byte(Byte(base + offset + 1));
        record.Byte(Byte(base + offset));
        offset += 2;
      } while (offset < last);
      return record.IntelEnd();
    }
    case HexFormat::S1: {
      Record record("S1");
      // The length counts the two address bytes and the checksum as well: 16 data bytes give 13
      // hex.
      record.Byte(count + 3);
      record.Word(static_cast<unsigned>(groupStart + first));
      for (unsigned offset = first; offset <= last; ++offset) record.Byte(Byte(base + offset));
      return record.MotorolaEnd();
    }
    case HexFormat::Ascii: {
      std::string text = Hex4(image_.PageNumber()) + " " + Hex4(groupStart) + "  ";
      std::string characters;
      // Runs over the whole group without regard to first and last, so unused bytes in it are
      // shown as well.
      for (unsigned i = 0; i < groupSize_; ++i) {
        const uint8_t value = Byte(base + i);
        text += Hex2(value);
        // The wider gap after the sixteenth byte splits the 32 columns in two halves.
        text += i == 15 ? "  " : " ";
        // The top bit is ignored, so C1 shows as "A"; control codes show as a space and keep the
        // columns aligned.
        const char shown = static_cast<char>(value & 0x7F);
        characters += (value & 0x7F) >= 32 ? shown : ' ';
      }
      return text + "  " + characters;
    }
    // Inhx8m and Inhx32 share this form with byte addresses; Inhx32 differs only by its extended
    // address records.
    default: {
      Record record(":");
      record.Byte(count);
      record.Word(static_cast<unsigned>(groupStart + first));
      record.Text("00");
      for (unsigned offset = first; offset <= last; ++offset) record.Byte(Byte(base + offset));
      return record.IntelEnd();
    }
  }
}

std::string HexLineSource::HeaderLine(uint8_t number) const {
  if (format_ == HexFormat::S1) {
    Record record("S0");
    // The name's length, two address bytes and the checksum.
    record.Byte(static_cast<unsigned>(header_.sourceName.size() + 3));
    record.Word(0);
    for (const char c : header_.sourceName) record.Byte(static_cast<uint8_t>(c));
    return record.MotorolaEnd();
  }
  // Numbers 0 and 7 fall through to the default and give the blank lines around the header.
  switch (number) {
    case 1: return "Source File : " + header_.sourceName;
    case 2: {
      // Padding to seven characters keeps the substr positions valid for a short or empty date.
      const std::string date = (header_.date + "       ").substr(0, 7);
      return "Date        : " + date.substr(0, 2) + "-" + date.substr(2, 3) + "-" + date.substr(5, 2);
    }
    case 3: {
      // The field is a decimal number of hours and minutes: 1405 gives hour 14 and minutes "05",
      // printed as 2:05 p.m.
      const unsigned hour = header_.time / 100u;
      const std::string minutes = std::to_string(header_.time % 100u / 10u) + std::to_string(header_.time % 10u);
      if (hour < 13) return "Time        : " + std::to_string(hour) + ":" + minutes + " a.m.";
      return "Time        : " + std::to_string(hour % 12u) + ":" + minutes + " p.m.";
    }
    case 4: return "Version     : " + header_.version;
    case 5: return "Notice      : ";
    case 6: return "Page Number : " + std::to_string(pageCounter_);
    default: return {};
  }
}

std::string HexLineSource::EndRecord() const {
  if (format_ == HexFormat::S1) return "S9030000FC";
  // The dump has no end record, so its file ends with an empty line.
  if (format_ == HexFormat::Ascii) return {};
  return ":00000001FF";
}

std::string HexExtension(HexFormat format, bool lowerCase) {
  std::string extension(Shape(format).extension);
  if (lowerCase) {
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return extension;
}

std::string HexFileName(std::string_view name, HexFormat format, bool lowerCaseExtension) {
  std::string result(name);
  // A name with a dot in its last component is kept as it is, a trailing dot included.
  if (!HasExtension(name) && !(!name.empty() && name.back() == '.')) result += HexExtension(format, lowerCaseExtension);
  return result;
}

HexFileNames HexFileNamesFor(std::string_view name, HexFormat format, bool lowerCaseExtension) {
  HexFileNames names{.file = HexFileName(name, format, lowerCaseExtension), .high = {}};
  const std::string& file = names.file;
  // The second file needs a name that differs from the first in its last letter. With another
  // extension high stays empty, and WriteHexNames writes the low half alone.
  if (format == HexFormat::Inhx8s && file.size() >= 3 && UpperCase(file.substr(file.size() - 3)) == "HXL") {
    names.high = file;
    // The letter keeps its case: "prog.hxl" gives "prog.hxh".
    names.high.back() = names.high.back() == 'l' ? 'h' : 'H';
  }
  return names;
}

HexFileNames BuildHexFileNames(const FileNames& files, HexFormat format) {
  const bool lowerCase = HasLowerCase(files.sourceExtension);
  // An exact name without an extension is used unchanged and has no second file.
  if (files.hexNameExact && !HasExtension(files.hex)) return HexFileNames{.file = files.hex, .high = {}};
  // A derived name gets the extension even if it already has a dot, so "prog.v2" becomes
  // "prog.v2.HEX". The case follows that of the source file's extension.
  const std::string name = files.hexNameDerived ? files.hex + HexExtension(format, lowerCase) : files.hex;
  return HexFileNamesFor(name, format, lowerCase);
}

namespace {

bool WriteHexNames(FileSystem& files, const HexFileNames& names, HexFormat format, ImageReadBack& image,
                   const HexHeaderInfo& header, const WorkBudget* budget) {
  if (format == HexFormat::None) return true;
  OutputFile file;
  WriteOneFile(files, names.file, format, image, header, file, budget);
  if (names.high.empty()) return file.Commit();
  OutputFile high;
  // The second pass reads the whole image again with the format that picks the high bytes.
  WriteOneFile(files, names.high, HexFormat::Inhx8sHigh, image, header, high, budget);
  // Both commits run before either result is tested, so a failure of the first does not leave the
  // second file open.
  const bool lowOk = file.Commit();
  const bool highOk = high.Commit();
  // The two halves are one output: never leave one of them alone.
  if (!lowOk || !highOk) {
    files.Remove(names.file);
    files.Remove(names.high);
    return false;
  }
  return true;
}

}  // namespace

bool WriteHexLines(FileSystem& files, const std::string& name, HexFormat format, ImageReadBack& image,
                   const HexHeaderInfo& header, bool lowerCaseExtension) {
  return WriteHexNames(files, HexFileNamesFor(name, format, lowerCaseExtension), format, image, header, nullptr);
}

bool WriteImageHex(FileSystem& files, const CodeImage& image, const HexFileNames& names, HexFormat format,
                   const WorkBudget* budget) {
  CodeImageReadBack readBack(image);
  // The header texts come from record 0 of the image, so they must have been set there before the
  // hex file is written.
  const HexHeaderInfo header = HeaderOf(image.Records().front());
  return WriteHexNames(files, names, format, readBack, header, budget);
}

void RemoveHexFiles(FileSystem& files, const FileNames& names, HexFormat format) {
  if (format == HexFormat::None || names.hex.empty()) return;
  // Builds the names by the same rules as WriteHexFile, so the files removed are the ones it would
  // write.
  const HexFileNames hex = BuildHexFileNames(names, format);
  files.Remove(hex.file);
  if (!hex.high.empty()) files.Remove(hex.high);
}

bool WriteHexFile(OutputContext& a) {
  const HexFormat format = a.settings.hexFormat;
  return WriteImageHex(a.fileSystem, a.image, BuildHexFileNames(a.files, format), format, &a.settings.budget);
}

}  // namespace kesta
