#pragma once
// An assembly in pass 2 with a selected processor, for directives that store into the
// program memory image: reads the stored bytes back through the image's own records.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "captured_diagnostics.hpp"
#include "directives/processor_directive.hpp"
#include "image/code_image.hpp"
#include "processor/processor.hpp"

namespace kesta::testing {

class DirectiveImage {
 public:
  explicit DirectiveImage(std::string processor) {
    if (!processor.empty()) {
      EXPECT_EQ(SelectProcessor(c.a, processor), 1) << processor;
    }
    c.TakeLines();
  }

  Assembly& a() { return c.a; }
  std::vector<int> Reports() { return c.Take(); }
  std::vector<std::string> ReportLines() { return c.TakeLines(); }

  // Every stored byte by byte address.
  std::map<uint32_t, uint8_t> Bytes() {
    c.a.image.Flush(c.a.used, c.a.diag);
    std::map<uint32_t, uint8_t> bytes;
    for (const ImageRun& run : UsedRuns(c.a.image, 16))
      for (std::size_t i = 0; i < run.bytes.size(); ++i) bytes[run.Address() + static_cast<uint32_t>(i)] = run.bytes[i];
    return bytes;
  }

  // The stored words (low byte first) from byte address `from`, in address order.
  std::vector<uint16_t> Words(uint32_t from = 0) {
    std::vector<uint16_t> words;
    const std::map<uint32_t, uint8_t> bytes = Bytes();
    for (auto it = bytes.lower_bound(from); it != bytes.end(); ++it) {
      const auto high = bytes.find(it->first + 1);
      EXPECT_NE(high, bytes.end()) << "half a word at " << it->first;
      if (high == bytes.end()) break;
      words.push_back(static_cast<uint16_t>(it->second | (high->second << 8)));
      it = high;
    }
    return words;
  }

  CapturingAssembly c;
};

}  // namespace kesta::testing
