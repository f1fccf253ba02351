#pragma once
// An assembly in pass 2 with a selected processor: runs one instruction or special-mnemonic
// line and reads the stored words back from the program memory image.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "captured_diagnostics.hpp"
#include "codegen/instruction_set.hpp"
#include "directives/processor_directive.hpp"
#include "image/code_image.hpp"
#include "processor/processor.hpp"

namespace kesta::testing {

struct Encoded {
  std::vector<uint16_t> words;
  std::vector<int> numbers;  // diagnostics in order
  std::vector<std::string> lines;
};

class EncoderAssembly {
 public:
  explicit EncoderAssembly(std::string processor) {
    if (!processor.empty()) {
      EXPECT_EQ(SelectProcessor(c_.a, processor), 1) << processor;
    }
    c_.TakeLines();
  }

  Assembly& a() { return c_.a; }

  // Runs the line at word address startWord; the words are read back from the image.
  Encoded Run(std::string_view mnemonic, std::string_view operands, uint32_t startWord = 0) {
    Assembly& a = c_.a;
    a.location.counter = static_cast<int32_t>(startWord * 2);
    if (const uint16_t row = FindInstruction(a, mnemonic))
      DispatchInstruction(a, row, operands);
    else if (const uint16_t special = FindSpecialMnemonic(a, mnemonic))
      DispatchSpecialMnemonic(a, special, operands);
    else
      ADD_FAILURE() << "not in the installed tables: " << mnemonic;
    return Collect(startWord);
  }

  // The words from startWord up to the location counter, and the reports since the last call.
  Encoded Collect(uint32_t startWord) {
    Encoded result;
    const auto endWord = static_cast<uint32_t>(c_.a.location.counter / 2);
    c_.a.image.Flush(c_.a.used, c_.a.diag);
    for (uint32_t word = startWord; word < endWord; ++word) result.words.push_back(ImageWord(word));
    result.lines = c_.TakeLines();
    for (const std::string& line : result.lines)
      result.numbers.push_back(std::stoi(line.substr(line.find('[') + 1, 3)));
    return result;
  }

  // Reads a flushed word back through the image's own records; never stored gives kNotStored.
  static constexpr uint16_t kNotStored = 0xDEAD;
  uint16_t ImageWord(uint32_t wordAddress) {
    const uint32_t byte = wordAddress * 2;
    if (!c_.a.used.IsUsed(byte)) return kNotStored;
    ImageReader reader(c_.a.image);
    const uint16_t record = reader.BlockRecord((byte & 0xFFFF) >> 9);
    if (record == 0) return kNotStored;
    const auto block = reader.Block((byte & 0xFFFF) >> 9);
    const uint32_t offset = byte & 0x1FF;
    return static_cast<uint16_t>(block[offset] | (block[offset + 1] << 8));
  }

 private:
  CapturingAssembly c_;
};

// One line of one processor: the words it must store and the diagnostics in their order.
struct WordCase {
  const char* processor;
  const char* mnemonic;
  const char* operands;
  uint32_t location;  // word address of the first word
  std::vector<uint16_t> words;
  std::vector<int> numbers;
};

inline void PrintTo(const WordCase& c, std::ostream* os) {
  *os << c.processor << ' ' << c.mnemonic << ' ' << c.operands << " @" << c.location;
}

// The tables of cases of every core are instantiated on this one test (encoder_words_test.cpp).
class EncoderWords : public ::testing::TestWithParam<WordCase> {};

}  // namespace kesta::testing
