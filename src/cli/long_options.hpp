#pragma once
// The long spellings of the options, "--name" or "--name=value", and the options that have
// only a long spelling (--hex, --debug, --MD, ...).
#include <optional>
#include <string_view>
#include <vector>

namespace kesta {

struct Assembly;

enum class LongValue : uint8_t { None, Optional, Required };

// Whether a long option of this name takes a value; nothing when no option has the name.
std::optional<LongValue> LongOptionValue(std::string_view name);

// Every long option's name, for the usage screen's test.
std::vector<std::string_view> LongOptionNames();

// Applies "--name" or "--name=value"; argument is the whole text an error quotes. A name no
// option has is an error in parameter.
void ApplyLongOption(Assembly& a, std::string_view argument, std::string_view name,
                     std::optional<std::string_view> value);

}  // namespace kesta
