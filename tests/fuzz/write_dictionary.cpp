// Writes the fuzzer's dictionary, taken from the tables themselves, to standard output.
#include <iostream>

#include "fuzz/fuzz_input.hpp"

int main() {
  std::cout << kesta::fuzz::DictionaryText();
  return 0;
}
