/*
 * Records the limits of data and program memory and marks unusable data addresses in the RAM map.
 * __MAXRAM has to come before __BADRAM, because a bad range is checked against the maximum it
 * stores. __BADRAM splits its operand list item by item, evaluates one or two addresses per item
 * and hands them to the range check, which does the marking. A faulty item is reported without
 * stopping the rest of the list.
 */
#include "directives/memory_limit_directives.hpp"

#include <string>

#include "base/text_helpers.hpp"
#include "codegen/codegen_context.hpp"
#include "expr/evaluator.hpp"
#include "expr/range_checks.hpp"

namespace kesta {
namespace {

constexpr int64_t kRamAddresses = RamMap::kAddresses;

void ShowValue(CodegenContext& a, int32_t value) { a.listing.SetCodeField("  " + Hex8(static_cast<uint32_t>(value))); }

// One item of the list: an address, or two addresses joined by "-".
struct BadramItem {
  std::string_view first;
  std::string_view second;
  bool range = false;
  std::size_t next = 0;  // where the next item starts
};

// Splits at the first comma or minus. For "0x20-0x2F, 0x40" from 0, the minus at 4 ends first, the
// comma at 9 ends second, and next is 10. That first minus is taken as the range mark, so a
// difference cannot stand as the first address; after it only a comma ends the item, so "A-B-1"
// has "B-1" as its second address.
BadramItem NextItem(std::string_view text, std::size_t start) {
  BadramItem item;
  const std::size_t end = text.find_first_of(",-", start);
  item.first = TrimBlanks(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
  if (end == std::string_view::npos) {
    item.next = text.size();
  } else if (text[end] == ',') {
    item.next = end + 1;
  } else {
    item.range = true;
    const std::size_t comma = text.find(',', end + 1);
    item.second =
        TrimBlanks(text.substr(end + 1, comma == std::string_view::npos ? std::string_view::npos : comma - end - 1));
    item.next = comma == std::string_view::npos ? text.size() : comma + 1;
  }
  return item;
}

// All checks come before the walk, so a refused range marks nothing. A negative maximum means that
// no limit has been set yet.
void MarkBadRange(CodegenContext& a, int32_t first, int32_t last) {
  const int32_t maximum = a.ram.maximumRam;
  if (maximum < 0) {
    a.diag.Report(Diagnostic::ArgumentOutOfRange, "__MAXRAM must be used first");
    return;
  }
  if (first > maximum || last > maximum) {
    a.diag.Report(Diagnostic::ArgumentOutOfRange, "greater than maximum RAM");
    return;
  }
  // No data address is negative; refusing it keeps the walk inside the RAM map.
  for (int32_t address : {first, last}) {
    if (address < 0) {
      CheckRangeError(a.diag, a.eval.radix, address, 0, maximum);
      return;
    }
  }
  if (last < first) {
    a.diag.Report(Diagnostic::ArgumentOutOfRange, "first address greater than last");
    return;
  }
  // The 64-bit counter cannot overflow, even if last is the largest 32-bit value.
  for (int64_t r = first; r <= last && r < kRamAddresses; ++r) a.ram.Invalidate(static_cast<uint16_t>(r));
}

}  // namespace

void MaxramDirective(CodegenContext& a, std::string_view, std::string_view operands) {
  const int32_t value = Evaluate(a, operands);
  const auto limit = static_cast<int64_t>(a.processor.registerLimit);
  // Accepted values run from the register limit up to kRamAddresses - 1. A refused value leaves
  // the earlier maximum and the RAM map as they were.
  if (value < limit) {
    a.diag.Report(Diagnostic::ArgumentOutOfRange, "must be greater than or equal to " + std::to_string(limit));
    return;
  }
  if (value >= kRamAddresses) {
    a.diag.Report(Diagnostic::ArgumentOutOfRange, "must be less than " + std::to_string(kRamAddresses));
    return;
  }
  // A second __MAXRAM is reported but still takes effect.
  if (a.ram.maximumRam >= 0) a.diag.Report(Diagnostic::SupersedingRam);
  a.ram.maximumRam = value;
  a.ram.ValidateAll(value);
  ShowValue(a, value);
}

void MaxromDirective(CodegenContext& a, std::string_view, std::string_view operands) {
  const int32_t value = Evaluate(a, operands);
  a.processor.lastProgramAddress = static_cast<uint32_t>(value);
  ShowValue(a, value);
}

void BadramDirective(CodegenContext& a, std::string_view, std::string_view operands) {
  std::size_t position = 0;
  // The item's next position never passes the end of the text, so this substr stays valid; at the
  // end it yields an empty view and the loop stops.
  while (!TrimBlanks(operands.substr(position)).empty()) {
    const BadramItem item = NextItem(operands, position);
    position = item.next;
    if (item.first.empty()) {
      a.diag.Report(Diagnostic::MissingArguments);
      continue;
    }
    const int32_t first = Evaluate(a, item.first);
    int32_t last = first;
    if (item.range) {
      // With the second address missing, last stays equal to first, so "0x20-" is reported and
      // still marks 0x20.
      if (item.second.empty())
        a.diag.Report(Diagnostic::MissingArguments);
      else
        last = Evaluate(a, item.second);
    }
    MarkBadRange(a, first, last);
  }
  // The loop ends before the empty item behind a final comma, so that comma is reported here.
  const std::string_view trimmed = TrimBlanks(operands);
  if (!trimmed.empty() && trimmed.back() == ',') a.diag.Report(Diagnostic::MissingArguments);
}

}  // namespace kesta
