/*
 * Reads the command-line options that set the work budget. One table ties each option prefix to a
 * WorkBudget field, and both the parsing and the list of names walk it, so the two cannot drift
 * apart.
 */
#include "cli/budget_options.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "cli/option_values.hpp"

namespace kesta {
namespace {

struct BudgetOption {
  std::string_view prefix;
  uint64_t WorkBudget::*field;
};
constexpr std::array<BudgetOption, 3> kBudgetOptions{{
    {"--max-lines=", &WorkBudget::lines},
    {"--max-diagnostics=", &WorkBudget::diagnostics},
    {"--max-output=", &WorkBudget::outputBytes},
}};

// A positive count, times 1024 for each step of the suffix K, M or G; nothing on overflow.
std::optional<uint64_t> CountOf(std::string_view text) {
  unsigned shift = 0;
  if (!text.empty()) {
    switch (text.back()) {
      case 'k':
      case 'K': shift = 10; break;
      case 'm':
      case 'M': shift = 20; break;
      case 'g':
      case 'G': shift = 30; break;
      default: break;
    }
    if (shift != 0) text.remove_suffix(1);
  }
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses leftovers: "5KK" loses one K as its suffix and fails on the other.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value == 0) return std::nullopt;
  // Testing before the shift catches bits that would fall off the top; "4M" passes and becomes 4
  // << 20, or 4194304.
  if (value > (UINT64_MAX >> shift)) return std::nullopt;
  return value << shift;
}

}  // namespace

bool ApplyBudgetOption(WorkBudget& budget, std::string_view argument) {
  for (const BudgetOption& option : kBudgetOptions) {
    if (!argument.starts_with(option.prefix)) continue;
    const std::optional<uint64_t> count = CountOf(argument.substr(option.prefix.size()));
    if (!count) ParameterError(argument);
    budget.*option.field = *count;
    return true;
  }
  return false;
}

std::vector<std::string_view> BudgetOptionNames() {
  std::vector<std::string_view> names;
  // Taking 3 off the size drops the two dashes and the equals sign: "--max-lines=" becomes
  // "max-lines".
  for (const BudgetOption& option : kBudgetOptions) names.push_back(option.prefix.substr(2, option.prefix.size() - 3));
  return names;
}

}  // namespace kesta
