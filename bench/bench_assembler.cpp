// Measures whole assemblies in one process: a generated source of many instruction, data,
// macro and loop lines is assembled repeatedly; prints lines per second and peak memory.
//   kesta_bench [lines] [runs]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "driver/assembly.hpp"

namespace {

// About one line in eight emits code, so the program fits a 4K-word processor whatever the
// line count; the rest are the symbol, conditional and substitution lines real sources hold.
std::string GenerateSource(int lines) {
  std::ostringstream out;
  out << "        processor 62e16\n        radix dec\ncount   equ 0x20\n#define STEP 3\nv = 0\n";
  out << "delay   macro n\n        local again\n        movlw n\n        movwf count\n"
         "again   decfsz count,f\n        goto again\n        endm\n";
  int written = 12;
  int words = 0;
  for (int i = 0; written < lines; ++i) {
    out << "c" << i << "      equ     " << i << " * STEP + (count & 0x7F)   ; constant\n";
    out << "v += c" << i << " >> 2\n";
    out << "        if (v & 1) == 0\n";
    out << "w" << i << "      set     v ^ 0x55\n";
    out << "        else\n";
    out << "w" << i << "      set     (v | 0x0F) - 1\n";
    out << "        endif\n";
    out << "; a comment line that only goes to the listing\n";
    written += 8;
    if (words < 3500 && i % 2 == 0) {
      out << "l" << i << "     movlw   low c" << i << "\n        addwf   count,f\n";
      out << "        btfss   count," << (i % 8) << "\n        goto    l" << i << "\n";
      words += 4;
      written += 4;
    }
    if (words < 3500 && i % 50 == 0) {
      out << "        delay   " << (i % 200) << "\n";
      words += 4;
      ++written;
    }
  }
  out << "        end\n";
  return out.str();
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const int lines = argc > 1 ? std::atoi(argv[1]) : 200000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  const auto dir = std::filesystem::temp_directory_path() / ("kesta_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string source = (dir / "bench.asm").string();
  std::ofstream(source) << GenerateSource(lines);

  double best = 1e30;
  unsigned errors = 0;
  for (int run = 0; run < runs; ++run) {
    std::ostringstream screen;
    kesta::Assembly assembly(screen, false);
    kesta::ResetFileNames(assembly.files);
    const std::vector<std::string> args = {"-q", "-w2", source};
    const auto start = std::chrono::steady_clock::now();
    kesta::SetUp(assembly, args);
    kesta::RunAssembly(assembly);
    errors = assembly.diag.counts.errors;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, seconds);
  }
  std::filesystem::remove_all(dir);
  std::printf("source lines: %d, errors: %u, best of %d runs: %.3f s, %.0f lines/s, peak memory: %ld KiB\n", lines,
              errors, runs, best, lines / best, PeakKilobytes());
  return 0;
}
