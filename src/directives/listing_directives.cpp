#include "directives/listing_directives.hpp"

#include <algorithm>
#include <string>

#include "directives/list_options.hpp"
#include "directives/quoted_operand.hpp"
#include "driver/assembly.hpp"
#include "expr/evaluator.hpp"
#include "base/text_helpers.hpp"

namespace kesta {
namespace {

// With page breaks off a SPACE count is held to the most lines one page can have.
constexpr int32_t kLongestPage = 255;

std::string WithoutBlanks(std::string_view text) {
  std::string result;
  for (const char c : text) {
    if (!IsBlank(c)) result += c;
  }
  return result;
}

void SetExpansionListing(Assembly& a, bool on) {
  if (a.settings.macroExpansionFixed) {
    a.diag.Report(Diagnostic::ExpansionFixedByCommandLine);
    return;
  }
  a.listing.SetExpansionListing(on);
}

int32_t LinesLeftOnPage(const Assembly& a) {
  if (a.state.pageLength == 0) return kLongestPage;
  return std::max<int32_t>(0, a.state.pageLength - a.listing.LinesOnPage());
}

// The object module records where the listing was switched, once, from the first pass.
void MarkListing(Assembly& a, bool on) {
  if (a.state.pass1 && a.settings.objectMode) a.object.ListSymbol(on);
}

}  // namespace

void ListDirective(Assembly& a, std::string_view, std::string_view operands) {
  if (TrimBlanks(operands).empty()) {
    if (a.settings.listingFileWanted) a.state.listingOn = true;
    MarkListing(a, true);
    return;
  }
  std::string_view rest = operands;
  for (;;) {
    const std::size_t comma = rest.find(',');
    const std::string item = WithoutBlanks(rest.substr(0, comma));
    if (item.empty()) return;
    ListOption(a, item);
    if (comma == std::string_view::npos) return;
    rest = rest.substr(comma + 1);
  }
}

void NolistDirective(Assembly& a, std::string_view, std::string_view) {
  a.state.listingOn = false;
  MarkListing(a, false);
}

void PageDirective(Assembly& a, std::string_view, std::string_view) {
  if (a.state.listingOn) a.listing.StartPage(0);
}

void SpaceDirective(Assembly& a, std::string_view, std::string_view operands) {
  const int32_t count = Evaluate(a, operands);
  if (count < 0) {
    a.diag.Report(Diagnostic::ArgumentOutOfRange, std::to_string(count));
    return;
  }
  const int32_t lines = std::min(count, LinesLeftOnPage(a));
  a.listing.ClearCodeField();
  if (!a.state.listingOn) return;
  for (int32_t i = 0; i < lines; ++i) a.listing.ListBlank();
}

void TitleDirective(Assembly& a, std::string_view, std::string_view operands) {
  a.listing.SetTitle(WithoutSurroundingQuotes(TrimBlanks(operands)));
}

void SubtitleDirective(Assembly& a, std::string_view, std::string_view operands) {
  a.listing.SetSubtitle(WithoutSurroundingQuotes(TrimBlanks(operands)));
}

void ExpandDirective(Assembly& a, std::string_view, std::string_view) { SetExpansionListing(a, true); }

void NoexpandDirective(Assembly& a, std::string_view, std::string_view) { SetExpansionListing(a, false); }

}  // namespace kesta
