#pragma once
// Directives that steer the listing file: LIST, NOLIST, PAGE, SPACE, TITLE, SUBTITLE,
// EXPAND and NOEXPAND.
#include <string_view>

namespace kesta {

struct DirectiveContext;

void ListDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void NolistDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void PageDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
// SPACE and SPAC.
void SpaceDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void TitleDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
// SUBTITLE, SUBTITL and STITLE.
void SubtitleDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void ExpandDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void NoexpandDirective(DirectiveContext& a, std::string_view label, std::string_view operands);

}  // namespace kesta
