/*
 * Implements the directives that control the listing: switching it on and off, page breaks, blank
 * lines, titles and macro expansion. Most of them write to the shared listing state directly,
 * while LIST with operands passes its items from left to right to ListOption. Settings fixed on
 * the command line take precedence over the source.
 */
#include "directives/listing_directives.hpp"

#include <algorithm>
#include <string>

#include "base/text_helpers.hpp"
#include "directives/directive_context.hpp"
#include "directives/list_options.hpp"
#include "directives/quoted_operand.hpp"
#include "expr/evaluator.hpp"

namespace kesta {
namespace {

// With page breaks off a SPACE count is held to the most lines one page can have.
constexpr int32_t kLongestPage = 255;

// Inner blanks go too, so C = 80 reaches ListOption as C=80.
std::string WithoutBlanks(std::string_view text) {
  std::string result;
  for (const char c : text) {
    if (!IsBlank(c)) result += c;
  }
  return result;
}

void SetExpansionListing(ExprContext& a, bool on) {
  // The X item of LIST also arrives here, by way of ExpandDirective and NoexpandDirective.
  if (a.settings.macroExpansionFixed) {
    a.diag.Report(Diagnostic::ExpansionFixedByCommandLine);
    return;
  }
  a.listing.SetExpansionListing(on);
}

// With 60 lines to a page and 55 used, 5 remain, so SPACE 10 lists only 5. The lower bound of 0
// covers a page length reduced below the lines already listed.
int32_t LinesLeftOnPage(const ExprContext& a) {
  if (a.listing.options.pageLength == 0) return kLongestPage;
  return std::max<int32_t>(0, a.listing.options.pageLength - a.listing.LinesOnPage());
}

// The object module records where the listing was switched, once, from the first pass.
void MarkListing(ExprContext& a, bool on) {
  if (a.pass.pass1 && a.settings.objectMode) a.object.ListSymbol(on);
}

}  // namespace

void ListDirective(DirectiveContext& a, std::string_view, std::string_view operands) {
  if (TrimBlanks(operands).empty()) {
    // LIST cannot start a listing that was not requested, yet the object module is still marked.
    if (a.settings.listingFileWanted) a.listing.options.on = true;
    MarkListing(a, true);
    return;
  }
  std::string_view rest = operands;
  for (;;) {
    const std::size_t comma = rest.find(',');
    const std::string item = WithoutBlanks(rest.substr(0, comma));
    // An empty item ends the whole list, so nothing after a doubled comma is read.
    if (item.empty()) return;
    ListOption(a, item);
    if (comma == std::string_view::npos) return;
    rest = rest.substr(comma + 1);
  }
}

void NolistDirective(ExprContext& a, std::string_view, std::string_view) {
  a.listing.options.on = false;
  MarkListing(a, false);
}

void PageDirective(ExprContext& a, std::string_view, std::string_view) {
  if (a.listing.options.on) a.listing.StartPage(0);
}

void SpaceDirective(ExprContext& a, std::string_view, std::string_view operands) {
  const int32_t count = Evaluate(a, operands);
  if (count < 0) {
    a.diag.Report(Diagnostic::ArgumentOutOfRange, std::to_string(count));
    return;
  }
  const int32_t lines = std::min(count, LinesLeftOnPage(a));
  // The code field is cleared even when the listing is off, so this must stay above the early
  // return.
  a.listing.ClearCodeField();
  if (!a.listing.options.on) return;
  for (int32_t i = 0; i < lines; ++i) a.listing.ListBlank();
}

void TitleDirective(ExprContext& a, std::string_view, std::string_view operands) {
  a.listing.SetTitle(WithoutSurroundingQuotes(TrimBlanks(operands)));
}

void SubtitleDirective(ExprContext& a, std::string_view, std::string_view operands) {
  a.listing.SetSubtitle(WithoutSurroundingQuotes(TrimBlanks(operands)));
}

void ExpandDirective(ExprContext& a, std::string_view, std::string_view) { SetExpansionListing(a, true); }

void NoexpandDirective(ExprContext& a, std::string_view, std::string_view) { SetExpansionListing(a, false); }

}  // namespace kesta
