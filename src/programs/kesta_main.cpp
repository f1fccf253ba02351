#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "base/program_end.hpp"
#include "cli/exit_handler.hpp"
#include "platform/break_flag.hpp"
#include "platform/terminal.hpp"
#include "ui/form_session.hpp"

// Every failed request carries its size to the heap guard; callers that drop a list node
// on failure still see a std::bad_alloc.
// Every form is replaced, so no block is ever freed by another allocator than its own.
void* operator new(std::size_t size) {
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw kesta::HeapFailure(size);
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

int main(int argc, char** argv) {
  using namespace kesta;
  InstallBreakHandler();
  ProgramOutcome outcome;
  try {
    // Leaving an assembly removes the output files that were not completed; leaving the form
    // gives the terminal back.
    const std::vector<std::string> args(argv + 1, argv + argc);
    outcome.exitCode = RunAssemblies(args, std::cout, StdoutIsTerminal(), std::cerr, StderrIsTerminal());
  } catch (...) {
    outcome = OutcomeOf(std::current_exception());
  }
  if (!outcome.message.empty()) std::cout << outcome.message << '\n';
  std::cout.flush();
  return outcome.exitCode;
}
