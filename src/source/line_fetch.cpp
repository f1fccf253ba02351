#include "source/line_fetch.hpp"

#include "driver/assembly.hpp"
#include "source/text_helpers.hpp"

namespace kesta {

void FetchLine(Assembly& a, std::string& listingLine, std::string& statementText) {
  const bool showProgress = !a.state.pass1;
  listingLine = a.source.ReadFileLine(a.state, a.diag, false, showProgress);

  const std::size_t comment = CommentPosition(listingLine);
  if (!a.settings.caseSensitive) UpperCaseOutsideQuotes(listingLine, comment);
  statementText = listingLine.substr(0, comment);
  while (!statementText.empty() && IsBlank(statementText.back())) statementText.pop_back();
}

}  // namespace kesta
