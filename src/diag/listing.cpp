/*
 * Turns assembled source lines, diagnostics and plain text into pages of the listing and keeps a
 * line record beside what it writes. ListSourceLine joins the code field, line number and source
 * text, ListText cuts the result to the column width, and WriteLine starts a page when needed,
 * writes the piece and records it. The code field and line flags are shared state that callers set
 * before a line is listed. Records take their flags and position at the moment of writing, so
 * order matters.
 */
#include "diag/listing.hpp"

#include <cerrno>

#include "base/limits.hpp"
#include "base/program_end.hpp"
#include "base/text_helpers.hpp"
#include "diag/listing_header.hpp"
#include "platform/clock.hpp"

namespace kesta {
namespace {

constexpr std::size_t kCodeFieldWidth = 22;
constexpr std::size_t kCodeContinuationIndent = 7;
// Continuation pieces of the code field end in the same column as the field itself: 7 + 15 = 22.
constexpr std::size_t kCodeContinuationWidth = kCodeFieldWidth - kCodeContinuationIndent;
// The 22 columns of code field plus 6 of line number or expansion mark, so wrapped source text
// lines up under its start.
constexpr std::size_t kWrapIndent = 28;
// Must match the number of lines StartPage writes, since page length and line records both count
// on it.
constexpr uint16_t kPageHeaderLines = 6;
constexpr std::string_view kExpansionMark = "    M ";

// Pads to five digits, 42 giving "00042 "; a longer number keeps all its digits and pushes the
// source text right.
std::string LineNumberText(uint32_t number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  return digits + ' ';
}

}  // namespace

// The arguments are kept as references and must outlive the listing. The start time is taken once,
// so all page headers show the same one.
Listing::Listing(const PassState& pass, const LinePosition& position, const MacroNesting& nesting,
                 const LocationCounter& location, const Settings& settings, const FileNames& files)
    : pass_(pass),
      position_(position),
      nesting_(nesting),
      location_(location),
      settings_(settings),
      files_(files),
      startTime_(LocalTime(StartTime())) {}

void Listing::OpenListing(FileSystem& files, std::string_view name) {
  if (!file_.Open(files, std::string(name), false, &settings_.budget)) FailOpen("list file", name, errno);
}

bool Listing::CloseListing() { return file_.Commit(); }

void Listing::AppendCodeField(std::string_view text) {
  // The inner minimum keeps the unsigned subtraction from wrapping round if the field is already
  // at or over the limit.
  codeField_ += Cut(text, kMaxTextLength - std::min(codeField_.size(), kMaxTextLength));
}

void Listing::SetCodeField(std::string_view text) { codeField_ = Cut(text, kMaxTextLength); }

void Listing::PutLocation(AddressingMode addressingMode) {
  // The counter holds a byte address: word mode halves it, so 0x0200 is listed as 0100, while byte
  // mode puts bits 16 to 21 in front, so 0x012345 is listed as 012345.
  const auto location = static_cast<uint32_t>(location_.counter);
  switch (addressingMode) {
    case AddressingMode::Word: codeField_ = Hex4(location >> 1) + "   "; break;
    case AddressingMode::Byte: codeField_ = Hex2((location >> 16) & 0x3F) + Hex4(location) + " "; break;
    default: codeField_ = Hex4(location) + " "; break;
  }
}

void Listing::SetTitle(std::string_view title) { options.title = Cut(title, kMaxTextLength); }
void Listing::SetSubtitle(std::string_view subtitle) { options.subtitle = Cut(subtitle, kMaxTextLength); }

void Listing::SetColumnHeaders(std::string_view first, std::string_view second) {
  columnHeader1_ = first;
  columnHeader2_ = second;
}

void Listing::ResetExpansionListing() {
  expansionListing_ = settings_.macroExpansionFixed ? settings_.macroExpansionListed : true;
}

// Without an open file nothing is listed, so no line record may claim a listing line.
bool Listing::Writing() const { return !pass_.pass1 && settings_.listingFileWanted && file_.IsOpen(); }

void Listing::AddLineRecord(uint8_t flags, uint16_t listedAddress) {
  lineRecords_.Add(LineRecord{
      .fileNumber = static_cast<uint8_t>(position_.fileIndex),
      .flags = flags,
      // The debug file's line field holds 16 bits.
      .lineNumber = static_cast<uint16_t>(position_.lineNumber),
      .listedAddress = listedAddress,
  });
}

bool Listing::StartPage(uint16_t needed) {
  if (!Writing() || !options.on) return false;
  // With a page length of 59, a request for one line passes at 58 lines used and starts a page at
  // 59. The subtraction is signed, so a page overrun while listing was off also gives way to a new
  // one. Length 0 leaves only forced pages.
  if (needed != 0 && (options.pageLength == 0 || options.pageLength - linesOnPage_ >= needed)) return false;

  ++pageCount_;
  if (pageCount_ > 1) file_.Write("\f");
  file_.WriteLine(PageHeaderLine1(files_.source, startTime_, pageCount_));
  file_.WriteLine(options.title);
  file_.WriteLine(options.subtitle);
  file_.WriteLine(columnHeader1_);
  file_.WriteLine(columnHeader2_);
  file_.WriteLine({});
  linesOnPage_ = kPageHeaderLines;

  // The first header gets a single record whose address field carries its line count; later
  // headers get one record per line.
  if (pageCount_ == 1) {
    AddLineRecord(kLineFlagsFirstPageHeader, kPageHeaderLines);
  } else {
    for (uint16_t i = 0; i < kPageHeaderLines; ++i) AddLineRecord(kLineFlagsPageHeader, position_.listedAddress);
  }
  return true;
}

void Listing::WriteLine(std::string_view text) {
  // Comes before the write so that the header and its records precede this line's.
  StartPage(1);
  file_.WriteLine(text);
  AddLineRecord(lineFlags_, position_.listedAddress);
  if (options.pageLength != 0) ++linesOnPage_;
}

void Listing::ListText(std::string_view text) {
  if (!Writing()) return;
  const std::size_t columns = options.columns;
  if (columns == 0 || text.size() <= columns) {
    WriteLine(text);
    return;
  }
  // At 132 columns, 300 characters become pieces of 132, 104 and 64, the last two indented by 28.
  // Without wrapping the rest is dropped.
  WriteLine(text.substr(0, columns));
  if (!options.wrap) return;
  ClearLineFlags(kLineFlagFirstOfSource);
  // At the narrowest width the indent alone fills the line; still move on by one character
  // so that wrapping always ends.
  const std::size_t step = columns > kWrapIndent ? columns - kWrapIndent : 1;
  const std::string indent(kWrapIndent, ' ');
  for (std::size_t pos = columns; pos < text.size(); pos += step) {
    WriteLine(indent + std::string(text.substr(pos, step)));
  }
}

void Listing::ListDiagnostic(std::string_view text) {
  // The source line's own flags must survive, as its listing may still follow the diagnostic.
  const uint8_t saved = lineFlags_;
  lineFlags_ = kLineFlagsDiagnostic;
  ListText(text);
  lineFlags_ = saved;
}

void Listing::ListRaw(std::string_view text) {
  // Adds no line record and no page line; AddLinesOnPage lets the caller count what it wrote.
  if (Writing()) file_.Write(text);
}

void Listing::ListSourceLine(std::string_view text) {
  if (!pass_.pass1 && sourceLineObserver_) sourceLineObserver_(codeField_);
  if (pass_.pass1 || !options.on) return;
  // The outermost call line is listed as ordinary source, with its number, even when expansions
  // are hidden.
  const bool callLineAtTop = nesting_.macroCallLine && nesting_.macroDepth == 1;
  if (nesting_.macroDepth != 0 && !expansionListing_ && !callLineAtTop) return;
  const bool fromExpansion = nesting_.macroDepth > 0 && !callLineAtTop;

  std::string first = codeField_.substr(0, std::min(codeField_.size(), kCodeFieldWidth));
  first.resize(kCodeFieldWidth, ' ');
  first +=
      fromExpansion || nesting_.exitmOnThisLine ? std::string(kExpansionMark) : LineNumberText(position_.lineNumber);
  first += Cut(text, kMaxLineLength);
  ListText(first);
  ClearLineFlags(kLineFlagFirstOfSource);

  // A code field of 40 characters is listed as 22, then 15, then 3.
  for (std::size_t pos = kCodeFieldWidth; pos < codeField_.size(); pos += kCodeContinuationWidth) {
    ListText(std::string(kCodeContinuationIndent, ' ') + codeField_.substr(pos, kCodeContinuationWidth));
    ClearLineFlags(kLineFlagFirstOfSource);
  }
}

}  // namespace kesta
