#include "diag/line_record_list.hpp"

#include <algorithm>

namespace kesta {
namespace {

// A packed record: the flags as an index into kPackedFlags (top three bits), the line
// number's step from the previous record (0 or 1, one bit) and the listed address's step
// (0 to 15, four bits), in the previous record's file. Anything else is written whole
// after kWholeRecord.
constexpr std::array<uint8_t, 6> kPackedFlags = {0x80, 0x90, 0x02, 0x10, 0x00, 0x12};
constexpr uint8_t kWholeRecord = 0xFF;
constexpr unsigned kFlagsShift = 5;
constexpr unsigned kLineStepBit = 0x10;
constexpr unsigned kAddressStepMask = 0x0F;

uint8_t Low(uint16_t value) { return static_cast<uint8_t>(value & 0xFF); }
uint8_t High(uint16_t value) { return static_cast<uint8_t>(value >> 8); }

}  // namespace

void LineRecordList::Add(const LineRecord& record) {
  const auto flags = std::find(kPackedFlags.begin(), kPackedFlags.end(), record.flags);
  const auto lineStep = static_cast<uint16_t>(record.lineNumber - last_.lineNumber);
  const auto addressStep = static_cast<uint16_t>(record.listedAddress - last_.listedAddress);
  if (record.fileNumber == last_.fileNumber && flags != kPackedFlags.end() && lineStep <= 1 &&
      addressStep <= kAddressStepMask) {
    const auto index = static_cast<unsigned>(flags - kPackedFlags.begin());
    bytes_.push_back(static_cast<uint8_t>(index << kFlagsShift | (lineStep != 0 ? kLineStepBit : 0) | addressStep));
  } else {
    bytes_.insert(bytes_.end(), {kWholeRecord, record.fileNumber, record.flags, Low(record.lineNumber),
                                 High(record.lineNumber), Low(record.listedAddress), High(record.listedAddress)});
  }
  last_ = record;
  ++size_;
}

void LineRecordList::Clear() {
  bytes_.clear();
  last_ = {};
  size_ = 0;
}

LineRecordList::Iterator& LineRecordList::Iterator::operator++() {
  at_ = next_;
  Decode();
  return *this;
}

// Reads the record at at_ on top of the one before it.
void LineRecordList::Iterator::Decode() {
  if (at_ == end_) return;
  next_ = at_;
  const uint8_t tag = *next_++;
  if (tag == kWholeRecord) {
    const auto byte = [this] { return *next_++; };
    record_.fileNumber = byte();
    record_.flags = byte();
    record_.lineNumber = byte();
    record_.lineNumber = static_cast<uint16_t>(record_.lineNumber | byte() << 8);
    record_.listedAddress = byte();
    record_.listedAddress = static_cast<uint16_t>(record_.listedAddress | byte() << 8);
    return;
  }
  record_.flags = kPackedFlags[tag >> kFlagsShift];
  if ((tag & kLineStepBit) != 0) ++record_.lineNumber;
  record_.listedAddress = static_cast<uint16_t>(record_.listedAddress + (tag & kAddressStepMask));
}

}  // namespace kesta
