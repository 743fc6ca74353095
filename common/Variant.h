#pragma once
// The value of a field asked for by name: null, an integer, a 64-bit integer, a
// double, a date or a text.

#include <cstdint>
#include <string>
#include <variant>

#include "common/TDateTime.h"

using Variant = std::variant<std::monostate, std::int32_t, std::int64_t, double, TDateTime, std::string>;
