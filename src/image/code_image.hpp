#pragma once
// The program memory image: the bytes stored in pass 2, held in the debug file's 512-byte
// records (a directory block per 64 KB page, code blocks, range records), and read back in
// address order by the hex writers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace kesta {

class FileSystem;
class Diagnostics;
class UsedMap;

inline constexpr std::size_t kRecordSize = 512;
using ImageRecord = std::array<uint8_t, kRecordSize>;

inline constexpr unsigned kBlocksPerPage = 128;
inline constexpr unsigned kRangeEntriesPerRecord = 128;
inline constexpr std::size_t kMaxPages = 64;

// Image fields of a directory block; the other offsets are the debug file's header.
inline constexpr std::size_t kDirBlockIndex = 0;  // 128 record numbers
inline constexpr std::size_t kDirPageNumber = 439;
inline constexpr std::size_t kDirNextPage = 441;
inline constexpr std::size_t kDirFirstRange = 443;
inline constexpr std::size_t kDirLastRange = 445;

// A 16-bit little-endian field of a record.
uint16_t RecordField(const ImageRecord& record, std::size_t offset);
void SetRecordField(ImageRecord& record, std::size_t offset, uint16_t value);

class CodeImage {
 public:
  CodeImage();

  // Remembers the debug file's name; ends the program through FailOpen ("debug file") when
  // the file could not be created. An existing file is left as it is.
  void Open(FileSystem& files, const std::string& name);
  const std::string& FileName() const { return fileName_; }

  // Stores one byte at a byte address: moves to the address's page, then marks the address
  // in used (error 118 for a second store) and keeps the byte.
  void StoreByte(uint32_t address, uint8_t value, UsedMap& used, Diagnostics& diag);
  // Build step, before any reader: writes the current page's range records.
  void Flush(UsedMap& used, Diagnostics& diag);

  // While set, StoreWord skips the processor's range checks (configuration and ID words).
  bool RangeCheckSuppressed() const { return rangeCheckSuppressed_; }
  void SetRangeCheckSuppressed(bool suppressed) { rangeCheckSuppressed_ = suppressed; }

  // Debug-file header bytes of the directory buffer; every new page's directory block
  // starts as a copy of them. Offsets inside the image fields are refused (false).
  bool SetHeaderBytes(std::size_t offset, std::span<const uint8_t> bytes);

  const std::vector<ImageRecord>& Records() const { return records_; }
  uint16_t NextFreeRecord() const { return static_cast<uint16_t>(records_.size()); }

 private:
  ImageRecord& Directory() { return records_[directoryRecord_]; }
  uint16_t AllocateRecord();
  void MoveToPage(uint16_t page, UsedMap& used, Diagnostics& diag);
  void WriteRangeRecords(UsedMap& used, Diagnostics& diag);
  void RebuildUsedMap(UsedMap& used) const;

  std::string fileName_;
  // Record n of the debug file; the number of records is the next free record.
  std::vector<ImageRecord> records_;
  // Page number -> record of its directory block; page 0 is always record 0.
  std::map<uint16_t, uint16_t> pages_;
  uint16_t currentPage_ = 0;
  uint16_t directoryRecord_ = 0;
  uint16_t chainTail_ = 0;
  // The current page could not be kept (page directory full): its bytes are dropped.
  bool pageDropped_ = false;
  bool rangeCheckSuppressed_ = false;
};

struct UsedRunResult {
  bool found = false;
  uint16_t first = 0;  // offsets within the group
  uint16_t last = 0;
};

// Reads a flushed image back page by page, in chain order, the way the hex writers do.
class ImageReader {
 public:
  explicit ImageReader(const CodeImage& image);  // starts at the directory block of page 0

  void LoadDirectory(uint16_t record);
  uint16_t PageNumber() const { return RecordField(Directory(), kDirPageNumber); }
  uint16_t NextPageRecord() const { return RecordField(Directory(), kDirNextPage); }
  uint16_t BlockRecord(unsigned block) const { return RecordField(Directory(), kDirBlockIndex + 2 * block); }
  // The bytes of a block whose BlockRecord is not 0.
  std::span<const uint8_t, kRecordSize> Block(unsigned block) const;

  // The next run of used bytes within [resumeOffset, groupSize - 1] of the group starting at
  // the page-relative groupStart (groupSize at most 256). The cursor only moves forward, so
  // groups are asked for in ascending order within a page.
  UsedRunResult NextUsedRun(uint16_t groupStart, uint16_t groupSize, uint16_t resumeOffset);

 private:
  const ImageRecord& Directory() const { return image_.Records()[directoryRecord_]; }
  uint16_t EntryFirst() const;
  uint16_t EntryLast() const;

  const CodeImage& image_;
  uint16_t directoryRecord_ = 0;
  uint16_t rangeRecord_ = 0;  // 0: the page has no range list
  unsigned rangeEntry_ = 0;
  bool exhausted_ = false;
};

// One run of used bytes inside one group, as a hex record shows it.
struct ImageRun {
  uint16_t page = 0;
  uint16_t groupStart = 0;  // page-relative
  uint16_t first = 0;       // offsets within the group
  uint16_t last = 0;
  std::span<const uint8_t> bytes;  // the run's bytes, first to last

  uint32_t Address() const { return (uint32_t{page} << 16) + groupStart + first; }
};

// Every run of a flushed image in the hex writers' order: pages in chain order, blocks and
// groups ascending. groupSize divides 512 and is at most 256.
std::vector<ImageRun> UsedRuns(const CodeImage& image, uint16_t groupSize);

}  // namespace kesta
