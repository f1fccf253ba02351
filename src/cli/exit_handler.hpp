#pragma once
// The frame around one run: a failed memory request and the turning of every way
// the run can end into its message and exit code.
#include <cstddef>
#include <exception>
#include <new>
#include <string>

namespace kesta {

// A memory request of a known size that could not be met.
class HeapFailure : public std::bad_alloc {
 public:
  explicit HeapFailure(std::size_t size) : size_(size) {}
  std::size_t Size() const { return size_; }
  const char* what() const noexcept override { return "memory request failed"; }

 private:
  std::size_t size_;
};

struct ProgramOutcome {
  int exitCode = 0;
  std::string message;  // shown on its own line when not empty
};

// The end of a run whose request for size bytes could not be met: exit code 4. A request of
// 0 bytes never gets here, as the allocator serves it with one byte.
ProgramOutcome HeapGuard(std::size_t size);

// The message and exit code of a run that ended with this exception.
ProgramOutcome OutcomeOf(const std::exception_ptr& failure);

}  // namespace kesta
