#pragma once
// The hex file writers: the program memory image, read back page by page, written as Intel,
// split Intel, word-wide Intel, Motorola or ASCII dump records.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/hex_format.hpp"
#include "base/settings.hpp"

namespace kesta {

class CodeImage;
class FileSystem;
struct OutputContext;

inline constexpr std::size_t kImageBlockSize = 512;
inline constexpr uint8_t kImageBlocksPerPage = 128;

// The format of an upper-cased format name, compared exactly; nothing for any other name.
std::optional<HexFormat> HexFormatCode(std::string_view name);
// Sets format from the name; false (format unchanged) when the name is no format.
bool SelectHexFormat(HexFormat& format, std::string_view name);

// The image as the writer reads it back: pages in chain order, the current page's stored
// code blocks and its used runs.
class ImageReadBack {
 public:
  virtual ~ImageReadBack() = default;
  // Back to the first page.
  virtual void Restart() = 0;
  virtual uint16_t PageNumber() const = 0;
  virtual bool BlockStored(uint8_t block) const = 0;
  virtual void ReadBlock(uint8_t block, std::span<uint8_t, kImageBlockSize> bytes) = 0;
  // The next run of used bytes within [resume, groupSize - 1] of the group at the
  // page-relative address groupStart; false (both offsets groupSize - 1) when there is none.
  virtual bool NextUsedRun(uint16_t groupStart, uint16_t groupSize, uint16_t resume, uint16_t& first,
                           uint16_t& last) = 0;
  // Follows the next-page link; false after the last page.
  virtual bool NextPage() = 0;
};

// The header fields of the first directory block that the S1 and ASCII headers show.
struct HexHeaderInfo {
  std::string sourceName;
  std::string date;   // 7 characters: day, month abbreviation, two-digit year
  uint16_t time = 0;  // hour * 100 + minute
  std::string version;
};

// Produces the lines of one hex file, without line ends, up to and including the end record.
class HexLineSource {
 public:
  HexLineSource(HexFormat format, ImageReadBack& image, const HexHeaderInfo& header);
  // False once the end record has been produced.
  bool Next(std::string& line);

 private:
  bool NextDataLine(std::string& line);
  std::string HeaderLine(uint8_t number) const;
  std::string DataLine(uint16_t groupStart, uint16_t first, uint16_t last) const;
  std::string EndRecord() const;
  uint8_t Byte(std::size_t offset) const { return offset < kImageBlockSize ? block_[offset] : 0; }

  HexFormat format_;
  ImageReadBack& image_;
  const HexHeaderInfo& header_;
  uint16_t groupSize_;
  uint8_t headerLines_;
  uint8_t blockIndex_ = 0;
  uint16_t group_ = 0;
  uint16_t resume_ = 0;
  uint16_t pageCounter_ = 1;
  uint8_t headerLine_ = 0;
  uint16_t linesOnPage_ = 0;
  bool extendedPending_;
  bool done_ = false;
  std::array<uint8_t, kImageBlockSize> block_{};
};

// The name a hex file gets: the format's default extension appended when the name has none.
// The format's extension (".HEX", ".HXL", ".ASC"), in lower case when asked.
std::string HexExtension(HexFormat format, bool lowerCase);
std::string HexFileName(std::string_view name, HexFormat format, bool lowerCaseExtension);

// The files a format writes under a name: the one HexFileName gives, and for the split pair
// named *.HXL also the file of its high half (empty otherwise).
struct HexFileNames {
  std::string file;
  std::string high;
};
HexFileNames HexFileNamesFor(std::string_view name, HexFormat format, bool lowerCaseExtension);
// The build step's hex files: the set-up's hex name, a derived one with the format's extension
// in the letter case of the source's extension.
HexFileNames BuildHexFileNames(const FileNames& files, HexFormat format);

// Writes one file per format (two for the split pair, when its name ends in HXL); a file that
// cannot be created ends the program, one that cannot be completed is removed and the result
// is false. HexFormat::None writes nothing.
bool WriteHexLines(FileSystem& files, const std::string& name, HexFormat format, ImageReadBack& image,
                   const HexHeaderInfo& header, bool lowerCaseExtension);

// An image's hex file under the given names (the linker's); true on success.
bool WriteImageHex(FileSystem& files, const CodeImage& image, const HexFileNames& names, HexFormat format,
                   const WorkBudget* budget = nullptr);
// A run that writes no hex file leaves none of an earlier run under its names, for make to
// take as current.
void RemoveHexFiles(FileSystem& files, const FileNames& names, HexFormat format);

// The build step's hex file: the image of this assembly under the set-up's hex file name
// (a.files.hex) in the selected format; true on success.
bool WriteHexFile(OutputContext& a);

}  // namespace kesta
