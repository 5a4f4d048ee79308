#pragma once
// Small text helpers shared by the TMX reader: strict number parsing and line numbers of
// byte offsets.

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "engine/base/FloatText.h"

namespace engine {

// Parses the whole text as a number (no sign for unsigned types, no spaces, no trailing bytes).
// Returns std::errc::result_out_of_range or std::errc::invalid_argument on failure.
template <class T>
std::errc parseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [next, error] = [&] {
        if constexpr (std::is_same_v<T, float>) return floatFromChars(text.data(), end, out);
        else return std::from_chars(text.data(), end, out);
    }();
    if (error != std::errc{}) return error;
    return next == end ? std::errc{} : std::errc::invalid_argument;
}

// The 1-based line of a byte offset into text (pugixml reports offsets); 0 when unknown.
std::size_t lineAt(std::string_view text, std::ptrdiff_t offset);

}  // namespace engine
