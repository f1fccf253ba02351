// Times the assembler as a whole process on the benchmark source (bench/gen_source.py) at
// 100,000 and 1,000,000 lines, in each output mode, and the floor: reading the same file and
// splitting it into lines. Prints the best of the runs, lines per second, peak memory, the
// growth from 100k to 1M lines and the time as a multiple of the floor; then the same growth
// for sources that stress one structure each (bench/scaling_sources.hpp).
//   kesta_bench <kesta> <gen_source.py> [runs] [work directory]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "scaling_sources.hpp"

namespace {

struct Mode {
  const char* name;
  std::vector<std::string> options;
};

const std::vector<Mode> kModes = {
    {"hex only", {"-l-", "-e-"}},
    {"listing", {"-e-"}},
    {"listing + xref + debug", {"-e-", "-x"}},
};

constexpr int kSizes[] = {100000, 1000000};
// Items of the scaling cases: small and ten times as many.
constexpr int kScalingCounts[] = {10000, 100000};

struct Measure {
  double seconds = 1e30;
  long peakKilobytes = 0;
};

// Runs the program and waits; the wall time and the child's peak resident size.
Measure RunProcess(const std::vector<std::string>& arguments, const std::filesystem::path& directory) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    // Only a failure's diagnostics are of interest; the screen's report is not.
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (::chdir(directory.c_str()) != 0 || quiet < 0 || ::dup2(quiet, STDOUT_FILENO) < 0) ::_exit(127);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "kesta_bench: %s ... %s failed\n", arguments.front().c_str(), arguments.back().c_str());
    std::exit(1);
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return {elapsed.count(), usage.ru_maxrss};
}

// The shortest time of the runs and the largest peak.
Measure BestOf(const std::vector<std::string>& arguments, const std::filesystem::path& directory, int runs) {
  Measure best;
  for (int run = 0; run < runs; ++run) {
    const Measure measure = RunProcess(arguments, directory);
    best.seconds = std::min(best.seconds, measure.seconds);
    best.peakKilobytes = std::max(best.peakKilobytes, measure.peakKilobytes);
  }
  return best;
}

// The floor: what reading the file and finding its lines costs at least.
double ReadAndSplit(const std::filesystem::path& file) {
  const auto start = std::chrono::steady_clock::now();
  std::ifstream in(file, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.emplace_back(text.data() + at, end - at);
    at = end + 1;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (lines.empty()) std::exit(1);
  return elapsed.count();
}

// A forked child's peak memory starts at the size of its parent, so the parent stays small:
// the floor's reading is done in a child of its own, which sends back the time.
double InChild(const std::function<double()>& measure) {
  int channel[2];
  if (::pipe(channel) != 0) std::exit(1);
  const pid_t child = ::fork();
  if (child == 0) {
    const double seconds = measure();
    const bool sent = ::write(channel[1], &seconds, sizeof seconds) == sizeof seconds;
    ::_exit(sent ? 0 : 1);
  }
  double seconds = 0;
  const bool received = child > 0 && ::read(channel[0], &seconds, sizeof seconds) == sizeof seconds;
  ::close(channel[0]);
  ::close(channel[1]);
  int status = 0;
  if (!received || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "kesta_bench: the floor could not be measured\n");
    std::exit(1);
  }
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kesta_bench <kesta> <gen_source.py> [runs] [work directory]\n");
    return 2;
  }
  const std::string kesta = std::filesystem::absolute(argv[1]).string();
  const std::string generator = std::filesystem::absolute(argv[2]).string();
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  const std::filesystem::path work =
      argc > 4 ? std::filesystem::path(argv[4])
               : std::filesystem::temp_directory_path() / ("kesta_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(work);

  std::vector<double> floors;
  for (const int lines : kSizes) {
    const std::string name = "bench" + std::to_string(lines) + ".asm";
    RunProcess({"/usr/bin/env", "python3", generator, std::to_string(lines), name}, work);
    double floor = 1e30;
    for (int run = 0; run < runs; ++run) floor = std::min(floor, InChild([&] { return ReadAndSplit(work / name); }));
    floors.push_back(floor);
  }

  std::printf("best of %d runs; floor = reading and splitting the source in one process\n", runs);
  std::printf("%-24s %8s %9s %12s %9s %10s\n", "mode", "lines", "seconds", "lines/s", "peak MiB", "x floor");
  for (const Mode& mode : kModes) {
    std::vector<double> times;
    for (std::size_t size = 0; size < std::size(kSizes); ++size) {
      const int lines = kSizes[size];
      std::vector<std::string> arguments = {kesta, "-q", "-aINHX32"};
      arguments.insert(arguments.end(), mode.options.begin(), mode.options.end());
      arguments.push_back("bench" + std::to_string(lines) + ".asm");
      const Measure best = BestOf(arguments, work, runs);
      times.push_back(best.seconds);
      std::printf("%-24s %8d %9.3f %12.0f %9.1f %10.1f\n", mode.name, lines, best.seconds, lines / best.seconds,
                  best.peakKilobytes / 1024.0, best.seconds / floors[size]);
    }
    std::printf("%-24s time(1M)/time(100k) = %.2f\n", mode.name, times[1] / times[0]);
  }
  std::printf("floor: %.3f s at 100k lines, %.3f s at 1M lines\n", floors[0], floors[1]);

  std::printf("\nscaling, best of %d runs: N = %d and %d\n", runs, kScalingCounts[0], kScalingCounts[1]);
  std::printf("%-26s %9s %9s %9s %9s %8s\n", "case", "s (N)", "s (10N)", "MiB (N)", "MiB (10N)", "ratio");
  for (const kesta_bench::ScalingCase& c : kesta_bench::ScalingCases()) {
    Measure measures[2];
    for (std::size_t size = 0; size < 2; ++size) {
      std::vector<std::string> arguments = {kesta, "-q"};
      arguments.insert(arguments.end(), c.options.begin(), c.options.end());
      arguments.push_back(kesta_bench::WriteScalingSource(c.shape, kScalingCounts[size], work));
      measures[size] = BestOf(arguments, work, runs);
    }
    std::printf("%-26s %9.3f %9.3f %9.1f %9.1f %8.2f\n", c.name, measures[0].seconds, measures[1].seconds,
                measures[0].peakKilobytes / 1024.0, measures[1].peakKilobytes / 1024.0,
                measures[1].seconds / measures[0].seconds);
  }
  if (argc <= 4) std::filesystem::remove_all(work);
  return 0;
}
