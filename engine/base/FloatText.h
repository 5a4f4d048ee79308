#pragma once
// Float to and from text with the rules of std::from_chars / std::to_chars (general format, the
// "C" locale), for standard libraries that lack the float overloads (the web build's libc++).
// The desktop uses the same code, so a map or a message reads the same everywhere.

#include <charconv>
#include <cstdint>

namespace engine {

// Reads the longest prefix of [first, last) that is a float: an optional '-', then digits with
// an optional '.' and exponent, or "inf", "infinity", "nan", "nan(chars)" in any case. No '+',
// no spaces, no hexadecimal. A value too large or too small to keep (it would become infinite
// or zero) gives result_out_of_range; no number at all gives invalid_argument. `out` changes
// only on success.
std::from_chars_result floatFromChars(const char* first, const char* last, float& out);

// The shortest text that reads back as the same float, fixed or scientific, whichever is
// shorter ("100", "1e+06", "0.001", "-0", "inf", "nan").
std::to_chars_result floatToChars(char* first, char* last, float value);

// The bits of a float and back, for hashing and storing floats exactly.
std::uint32_t floatBits(float value);
float floatFromBits(std::uint32_t bits);

}  // namespace engine
