/*
 * Keeps stored program bytes in one growing list of 512-byte records and finds them again through
 * record numbers. StoreByte looks up the block's record in the current page's directory; a store
 * to another page goes through MoveToPage, which saves the used map as range records for the page
 * being left and rebuilds or clears it for the page entered. The used map therefore describes just
 * the current page, and Flush has to write the last page's ranges before ImageReader or UsedRuns
 * reads the image.
 */
#include "image/code_image.hpp"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "base/program_end.hpp"
#include "diag/diagnostics.hpp"
#include "platform/file_system.hpp"
#include "processor/memory_maps.hpp"

namespace kesta {
namespace {

constexpr uint32_t kPageSize = 0x10000;
constexpr uint32_t kBlockSize = 512;
constexpr std::size_t kRangeEntrySize = 4;

bool IsImageField(std::size_t offset) {
  return offset < kDirBlockIndex + 2 * kBlocksPerPage || (offset >= kDirPageNumber && offset < kDirLastRange + 2);
}

using Run = std::pair<uint32_t, uint32_t>;  // first and last page-relative address, inclusive

// Maximal runs of used addresses, skipping whole map bytes where the scan is aligned.
std::vector<Run> CollectRuns(const UsedMap& used) {
  std::vector<Run> runs;
  uint32_t address = 0;
  while (address < kPageSize) {
    while (address < kPageSize && !used.IsUsed(address)) {
      address += (address % 8 == 0 && used.ByteAllFree(address)) ? 8 : 1;
    }
    if (address >= kPageSize) break;
    const uint32_t first = address;
    while (address < kPageSize && used.IsUsed(address)) {
      address += (address % 8 == 0 && used.ByteAllUsed(address)) ? 8 : 1;
    }
    runs.emplace_back(first, address - 1);
  }
  return runs;
}

}  // namespace

void SetRecordField(ImageRecord& record, std::size_t offset, uint16_t value) {
  record[offset] = static_cast<uint8_t>(value & 0xFF);
  record[offset + 1] = static_cast<uint8_t>(value >> 8);
}

uint16_t RecordField(const ImageRecord& record, std::size_t offset) {
  return static_cast<uint16_t>(record[offset] | (record[offset + 1] << 8));
}

// Record 0 is taken by page 0's zero-filled directory from the start. AllocateRecord thus never
// hands out 0, which leaves 0 free to mean no block, no next page or no range list.
CodeImage::CodeImage() : records_(1, ImageRecord{}), pages_{{0, 0}} {}

void CodeImage::Open(FileSystem& files, const std::string& name) {
  if (!files.CanCreate(name)) FailOpen("debug file", name, errno);
  fileName_ = name;
}

// All offsets are checked before the copy, so a refused call changes nothing. Ten bytes at offset
// 430 are refused, because the last one would land on 439.
bool CodeImage::SetHeaderBytes(std::size_t offset, std::span<const uint8_t> bytes) {
  if (offset + bytes.size() > kRecordSize) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (IsImageField(offset + i)) return false;
  }
  std::copy(bytes.begin(), bytes.end(), Directory().begin() + static_cast<std::ptrdiff_t>(offset));
  return true;
}

uint16_t CodeImage::AllocateRecord() {
  // At most 64 pages of 1 + 128 + 256 records each: record numbers stay within 16 bits.
  records_.emplace_back();
  // Growing records_ may move the records in memory, so a reference taken before this call must
  // not be used after it; callers fetch Directory() again.
  return static_cast<uint16_t>(records_.size() - 1);
}

void CodeImage::StoreByte(uint32_t address, uint8_t value, UsedMap& used, Diagnostics& diag) {
  const auto page = static_cast<uint16_t>(address >> 16);
  if (page != currentPage_) MoveToPage(page, used, diag);
  if (pageDropped_) return;

  // Address 0x1234 gives block 9, whose record number sits at directory offset 18, and byte 0x34
  // within that record.
  const unsigned block = (address & 0xFFFF) / kBlockSize;
  uint16_t record = RecordField(Directory(), kDirBlockIndex + 2 * block);
  if (record == 0) {
    record = AllocateRecord();
    SetRecordField(Directory(), kDirBlockIndex + 2 * block, record);
  }
  used.MarkUsed(address, diag);
  records_[record][address % kBlockSize] = value;
}

void CodeImage::MoveToPage(uint16_t page, UsedMap& used, Diagnostics& diag) {
  // Must come first, while used and Directory() still describe the page being left. After a
  // dropped page they do not match: the directory is still the last kept page's, and its ranges
  // would be overwritten.
  if (!pageDropped_) WriteRangeRecords(used, diag);
  // Set for a dropped page too, so its further bytes return early in StoreByte and are not
  // reported one by one.
  currentPage_ = page;

  if (const auto known = pages_.find(page); known != pages_.end()) {
    directoryRecord_ = known->second;
    pageDropped_ = false;
    RebuildUsedMap(used);
    return;
  }
  used.Clear();
  if (pages_.size() >= kMaxPages) {
    // The directory buffer stays with the last kept page, whose header a later page copies.
    diag.Report(Diagnostic::OutOfMemory);
    pageDropped_ = true;
    return;
  }

  const uint16_t record = AllocateRecord();
  ImageRecord& directory = records_[record];
  // The copy carries over the header bytes but also the other page's image fields, so these are
  // reset below; otherwise both pages would share code and range records.
  directory = records_[directoryRecord_];
  std::fill_n(directory.begin() + kDirBlockIndex, 2 * kBlocksPerPage, uint8_t{0});
  SetRecordField(directory, kDirNextPage, 0);
  SetRecordField(directory, kDirFirstRange, 0);
  SetRecordField(directory, kDirLastRange, 0);
  SetRecordField(directory, kDirPageNumber, page);
  // Linked at the end of the chain, which need not be the page just left.
  SetRecordField(records_[chainTail_], kDirNextPage, record);
  chainTail_ = record;
  pages_.emplace(page, record);
  directoryRecord_ = record;
  pageDropped_ = false;
}

void CodeImage::WriteRangeRecords(UsedMap& used, Diagnostics& diag) {
  std::vector<Run> runs = CollectRuns(used);
  if (runs.size() == 1 && runs.front() == Run{0, kPageSize - 1}) {
    SetRecordField(Directory(), kDirFirstRange, 0);
    return;
  }
  // The zero fill ends the list, so a last run reaching 0xFFFF needs no end entry of its own.
  const bool endEntry = runs.empty() || runs.back().second != kPageSize - 1;
  const std::size_t entries = runs.size() + (endEntry ? 1 : 0);
  std::size_t recordCount = std::max<std::size_t>(1, (entries + kRangeEntriesPerRecord - 1) / kRangeEntriesPerRecord);

  uint16_t first = RecordField(Directory(), kDirFirstRange);
  if (first == 0) {
    first = AllocateRecord();
    // The records of a list must be consecutive, because readers step from the first to the last
    // by adding 1.
    for (std::size_t i = 1; i < recordCount; ++i) AllocateRecord();
  } else {
    // A page left earlier writes into its old records again. Records allocated since may follow
    // them, so the list cannot grow; runs that do not fit are cut off, and the list then ends at
    // its last record instead of at a zero entry.
    const std::size_t available = RecordField(Directory(), kDirLastRange) - first + 1u;
    if (recordCount > available) {
      diag.Report(Diagnostic::CodeTooFragmented);
      recordCount = available;
      runs.resize(std::min(runs.size(), available * kRangeEntriesPerRecord));
    }
  }

  for (std::size_t r = 0; r < recordCount; ++r) records_[first + r].fill(0);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    ImageRecord& record = records_[first + i / kRangeEntriesPerRecord];
    const std::size_t offset = (i % kRangeEntriesPerRecord) * kRangeEntrySize;
    SetRecordField(record, offset, static_cast<uint16_t>(runs[i].first));
    SetRecordField(record, offset + 2, static_cast<uint16_t>(runs[i].second));
  }
  SetRecordField(Directory(), kDirFirstRange, first);
  SetRecordField(Directory(), kDirLastRange, static_cast<uint16_t>(first + recordCount - 1));
}

void CodeImage::RebuildUsedMap(UsedMap& used) const {
  used.Clear();
  const ImageRecord& directory = records_[directoryRecord_];
  const uint16_t first = RecordField(directory, kDirFirstRange);
  // A page comes back here only after WriteRangeRecords has run for it, so 0 means completely used
  // and not unwritten.
  if (first == 0) {
    // Left with every address used: later stores there are overwrites.
    used.SetAll();
    return;
  }
  // A lone byte at address 0 is the entry (0, 0), which otherwise ends the list; block 0
  // has a record exactly when that byte was stored.
  const bool loneByteAtZero = RecordField(directory, kDirBlockIndex) != 0;
  const uint16_t last = RecordField(directory, kDirLastRange);
  for (uint32_t record = first, index = 0; record <= last; ++record) {
    for (unsigned entry = 0; entry < kRangeEntriesPerRecord; ++entry, ++index) {
      const uint16_t runFirst = RecordField(records_[record], entry * kRangeEntrySize);
      const uint16_t runLast = RecordField(records_[record], entry * kRangeEntrySize + 2);
      if (runLast == 0 && !(index == 0 && runFirst == 0 && loneByteAtZero)) return;
      // The counter is 32 bits wide because a 16-bit one would wrap after 0xFFFF and never end the
      // loop.
      for (uint32_t address = runFirst; address <= runLast; ++address) used.Set(address);
    }
  }
}

void CodeImage::Flush(UsedMap& used, Diagnostics& diag) {
  // When the current page is dropped, the last kept page already got its ranges on leaving it.
  if (!pageDropped_) WriteRangeRecords(used, diag);
}

ImageReader::ImageReader(const CodeImage& image) : image_(image) { LoadDirectory(0); }

void ImageReader::LoadDirectory(uint16_t record) {
  directoryRecord_ = record;
  rangeRecord_ = RecordField(Directory(), kDirFirstRange);
  rangeEntry_ = 0;
  exhausted_ = false;
}

std::span<const uint8_t, kRecordSize> ImageReader::Block(unsigned block) const {
  return image_.Records()[BlockRecord(block)];
}

uint16_t ImageReader::EntryFirst() const {
  return RecordField(image_.Records()[rangeRecord_], rangeEntry_ * kRangeEntrySize);
}
uint16_t ImageReader::EntryLast() const {
  return RecordField(image_.Records()[rangeRecord_], rangeEntry_ * kRangeEntrySize + 2);
}

// With groups of 16 and an entry 0x25 to 0x32, group 0x20 gives offsets 5 to 15 and leaves the
// cursor there; group 0x30 then gives 0 to 2 from the same entry, and resuming at 3 moves past it.
UsedRunResult ImageReader::NextUsedRun(uint16_t groupStart, uint16_t groupSize, uint16_t resumeOffset) {
  if (rangeRecord_ == 0) return {true, 0, static_cast<uint16_t>(groupSize - 1)};
  const uint32_t from = uint32_t{groupStart} + resumeOffset;
  // Zero entries after the last run have last address 0, so a request beyond address 0 walks over
  // them to the end of the list.
  while (!exhausted_ && EntryLast() < from) {
    if (++rangeEntry_ < kRangeEntriesPerRecord) continue;
    if (rangeRecord_ < RecordField(Directory(), kDirLastRange)) {
      ++rangeRecord_;
      rangeEntry_ = 0;
    } else {
      // rangeEntry_ is now 128, outside the record, and exhausted_ keeps the entry from being read
      // until LoadDirectory resets both.
      exhausted_ = true;
    }
  }
  const auto none = static_cast<uint16_t>(groupSize - 1);
  // Reporting the group's last offset makes the loop in UsedRuns finish the group.
  if (exhausted_ || EntryFirst() > uint32_t{groupStart} + groupSize - 1) return {false, none, none};
  const auto first = static_cast<uint16_t>(std::max<int32_t>(resumeOffset, EntryFirst() - groupStart));
  const auto last = static_cast<uint16_t>(std::min<int32_t>(groupSize - 1, EntryLast() - groupStart));
  return {true, first, last};
}

// The returned runs hold spans into the image's records, so they must not be used once the image
// is destroyed or gets a new record.
std::vector<ImageRun> UsedRuns(const CodeImage& image, uint16_t groupSize) {
  std::vector<ImageRun> runs;
  ImageReader reader(image);
  for (;;) {
    for (unsigned block = 0; block < kBlocksPerPage; ++block) {
      if (reader.BlockRecord(block) == 0) continue;
      const std::span<const uint8_t, kRecordSize> bytes = reader.Block(block);
      for (uint32_t group = 0; group < kBlockSize; group += groupSize) {
        const auto groupStart = static_cast<uint16_t>(block * kBlockSize + group);
        uint16_t resume = 0;
        for (;;) {
          const UsedRunResult run = reader.NextUsedRun(groupStart, groupSize, resume);
          if (run.found) {
            runs.push_back(ImageRun{
                .page = reader.PageNumber(),
                .groupStart = groupStart,
                .first = run.first,
                .last = run.last,
                .bytes = bytes.subspan(group + run.first, run.last - run.first + 1u),
            });
          }
          if (run.last >= groupSize - 1) break;
          resume = static_cast<uint16_t>(run.last + 1);
        }
      }
    }
    if (reader.NextPageRecord() == 0) break;
    reader.LoadDirectory(reader.NextPageRecord());
  }
  return runs;
}

}  // namespace kesta
