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

#include "driver/assembly.hpp"
#include "ui/command_line.hpp"

namespace {

std::string GenerateSource(int lines) {
  std::ostringstream out;
  out << "        processor 62e16\n        radix dec\ncount   equ 0x20\n";
  out << "delay   macro n\n        local again\n        movlw n\n        movwf count\n"
         "again   decfsz count,f\n        goto again\n        endm\n";
  int written = 10;
  for (int i = 0; written < lines; ++i) {
    out << "l" << i << "     movlw   " << (i % 256) << "    ; load\n";
    out << "        addwf   count,f\n";
    out << "        btfss   count," << (i % 8) << "\n";
    out << "        goto    l" << i << "\n";
    out << "        delay   " << (i % 200) << "\n";
    written += 10;
    if (i % 64 == 0) out << "        org     " << ((i / 64) % 7) * 0x100 << "\n";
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
  for (int run = 0; run < runs; ++run) {
    std::ostringstream screen;
    kesta::Assembly assembly(screen, false);
    kesta::ResetFileNames(assembly.files);
    const std::vector<std::string> args = {"-q", "-w2", source};
    const auto start = std::chrono::steady_clock::now();
    kesta::SetUp(assembly, args);
    kesta::RunAssembly(assembly);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, seconds);
  }
  std::filesystem::remove_all(dir);
  std::printf("source lines: %d, best of %d runs: %.3f s, %.0f lines/s, peak memory: %ld KiB\n", lines, runs, best,
              lines / best, PeakKilobytes());
  return 0;
}
