#pragma once
// Directives that steer the listing file: LIST, NOLIST, PAGE, SPACE, TITLE, SUBTITLE,
// EXPAND and NOEXPAND.
#include <string_view>

namespace kesta {

struct DirectiveContext;
struct ExprContext;

void ListDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void NolistDirective(ExprContext& a, std::string_view label, std::string_view operands);
void PageDirective(ExprContext& a, std::string_view label, std::string_view operands);
// SPACE and SPAC.
void SpaceDirective(ExprContext& a, std::string_view label, std::string_view operands);
void TitleDirective(ExprContext& a, std::string_view label, std::string_view operands);
// SUBTITLE, SUBTITL and STITLE.
void SubtitleDirective(ExprContext& a, std::string_view label, std::string_view operands);
void ExpandDirective(ExprContext& a, std::string_view label, std::string_view operands);
void NoexpandDirective(ExprContext& a, std::string_view label, std::string_view operands);

}  // namespace kesta
