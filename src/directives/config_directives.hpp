#pragma once
// Configuration word or bytes (__CONFIG, __FUSES) and ID locations (__IDLOCS): stored at
// fixed addresses outside the program without moving the location counter.
#include <array>
#include <cstdint>
#include <string_view>

namespace kesta {

struct DirectiveContext;

// The enhanced core's configuration or ID bytes. Pass 1 collects the values, pass 2 emits
// each word once the last still-pending byte of its pair is given; never reset between passes.
struct ConfigByteBuffer {
  static constexpr std::size_t kBytes = 16;
  std::array<uint8_t, kBytes> values = [] {
    std::array<uint8_t, kBytes> v{};
    v.fill(0xFF);
    return v;
  }();
  std::array<bool, kBytes> pending{};
  uint16_t pendingCount = 0;
  bool sectionOpened = false;  // pass 2 entered the object module's section for these bytes
};

struct ConfigBuffers {
  ConfigByteBuffer config;
  ConfigByteBuffer idlocs;
};

void ConfigDirective(DirectiveContext& a, std::string_view label, std::string_view operands);  // __CONFIG, __FUSES
void IdlocsDirective(DirectiveContext& a, std::string_view label, std::string_view operands);

}  // namespace kesta
