/*
 * Rebuilds, page by page, which addresses of a stored program image are used, and gathers the
 * processor facts the memory usage map needs. The walk goes through the stored blocks of a page in
 * 256-byte groups, marks the runs the reader finds and calls the visitor before it follows the
 * link to the next page. One map is cleared and refilled for each page, so a visitor must take
 * what it needs during the call.
 */
#include "output/listing_image.hpp"

namespace kesta {
namespace {

constexpr uint16_t kGroupSize = 256;  // the widest group the reader takes

}  // namespace

MemoryMapTarget MemoryMapTargetOf(const ProcessorSettings& processor) {
  return MemoryMapTarget{
      .addressingMode = processor.addressingMode,
      .sixteenBitCore = processor.core == CoreKind::Core16 || processor.core == CoreKind::Core16Multiplier,
      .lastProgramAddress = processor.lastProgramAddress,
  };
}

void ForEachImagePage(const CodeImage& image, const UsedPageVisitor& visit) {
  ImageReader reader(image);
  UsedMap used;
  for (;;) {
    used.Clear();
    // Only stored blocks can hold used bytes; a page without a range list is used wholly
    // within them.
    for (unsigned block = 0; block < kBlocksPerPage; ++block) {
      if (reader.BlockRecord(block) == 0) continue;
      for (uint32_t group = 0; group < kRecordSize; group += kGroupSize) {
        const auto groupStart = static_cast<uint16_t>(block * kRecordSize + group);
        uint16_t resume = 0;
        for (;;) {
          const UsedRunResult run = reader.NextUsedRun(groupStart, kGroupSize, resume);
          if (run.found) {
            for (uint32_t offset = run.first; offset <= run.last; ++offset) used.Set(groupStart + offset);
          }
          // The loop ends through the run's last offset, with or without a find; a run from 10 to
          // 20 resumes at 21.
          if (run.last >= kGroupSize - 1) break;
          resume = static_cast<uint16_t>(run.last + 1);
        }
      }
    }
    visit(reader.PageNumber(), used);
    if (reader.NextPageRecord() == 0) return;
    reader.LoadDirectory(reader.NextPageRecord());
  }
}

}  // namespace kesta
