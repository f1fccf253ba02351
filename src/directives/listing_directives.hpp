#pragma once
// Directives that steer the listing file: LIST, NOLIST, PAGE, SPACE, TITLE, SUBTITLE,
// EXPAND and NOEXPAND.
#include <string_view>

namespace kesta {

struct Assembly;

void ListDirective(Assembly& a, std::string_view label, std::string_view operands);
void NolistDirective(Assembly& a, std::string_view label, std::string_view operands);
void PageDirective(Assembly& a, std::string_view label, std::string_view operands);
// SPACE and SPAC.
void SpaceDirective(Assembly& a, std::string_view label, std::string_view operands);
void TitleDirective(Assembly& a, std::string_view label, std::string_view operands);
// SUBTITLE, SUBTITL and STITLE.
void SubtitleDirective(Assembly& a, std::string_view label, std::string_view operands);
void ExpandDirective(Assembly& a, std::string_view label, std::string_view operands);
void NoexpandDirective(Assembly& a, std::string_view label, std::string_view operands);

}  // namespace kesta
