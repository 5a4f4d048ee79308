#include "engine/base/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [at, last) begins with `word` in any case.
bool startsWithWord(const char* at, const char* last, const char* word) {
    const std::size_t length = std::strlen(word);
    if (static_cast<std::size_t>(last - at) < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (lower(at[i]) != word[i]) return false;
    }
    return true;
}

// The end of "inf", "infinity", "nan" or "nan(chars)" at `at`, or nullptr.
const char* endOfSpecial(const char* at, const char* last) {
    if (startsWithWord(at, last, "infinity")) return at + 8;
    if (startsWithWord(at, last, "inf")) return at + 3;
    if (!startsWithWord(at, last, "nan")) return nullptr;
    const char* end = at + 3;
    if (end == last || *end != '(') return end;
    const char* inside = end + 1;
    while (inside != last && (isDigit(*inside) || *inside == '_' || (lower(*inside) >= 'a' && lower(*inside) <= 'z'))) {
        ++inside;
    }
    return inside != last && *inside == ')' ? inside + 1 : end;
}

// The end of a decimal number at `at` (digits, '.', exponent), or nullptr when it has no digit.
// `nonZero` tells whether any digit of the mantissa is not 0.
const char* endOfDecimal(const char* at, const char* last, bool& nonZero) {
    const char* p = at;
    int digits = 0;
    nonZero = false;
    auto readDigits = [&] {
        while (p != last && isDigit(*p)) {
            nonZero = nonZero || *p != '0';
            ++p;
            ++digits;
        }
    };
    readDigits();
    if (p != last && *p == '.') {
        ++p;
        readDigits();
    }
    if (digits == 0) return nullptr;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* exponent = p + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
        if (exponent != last && isDigit(*exponent)) {
            while (exponent != last && isDigit(*exponent)) ++exponent;
            p = exponent;
        }
    }
    return p;
}

// Writes `text` into [first, last).
std::to_chars_result copyOut(char* first, char* last, const char* text) {
    const std::size_t length = std::strlen(text);
    if (static_cast<std::size_t>(last - first) < length) return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc{}};
}

}  // namespace

std::from_chars_result floatFromChars(const char* first, const char* last, float& out) {
    const char* start = first != last && *first == '-' ? first + 1 : first;
    bool nonZero = false;
    const char* end = endOfSpecial(start, last);
    const bool special = end != nullptr;
    if (!special) end = endOfDecimal(start, last, nonZero);
    if (end == nullptr) return {first, std::errc::invalid_argument};

    // strtof reads the same grammar once the text is cut to what was matched; the decimal point
    // is '.' as long as nobody changes the C locale, which the program never does.
    const std::string text(first, end);
    const float value = std::strtof(text.c_str(), nullptr);
    if (!special && (std::isinf(value) || (value == 0.0f && nonZero))) {
        return {end, std::errc::result_out_of_range};
    }
    out = value;
    return {end, std::errc{}};
}

std::to_chars_result floatToChars(char* first, char* last, float value) {
    if (std::isnan(value)) return copyOut(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return copyOut(first, last, value < 0 ? "-inf" : "inf");
    const double wide = value;

    // The fewest significant digits that read back as the same float.
    char scientific[48];
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, wide);
        if (std::strtof(scientific, nullptr) == value) break;
    }
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, wide);

    // The same digits written without an exponent; the shorter form wins, fixed on a tie.
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    char fixed[64];
    std::snprintf(fixed, sizeof fixed, "%.*f", decimals, wide);
    return copyOut(first, last, std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific);
}

std::uint32_t floatBits(float value) {
    static_assert(sizeof(float) == sizeof(std::uint32_t));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float floatFromBits(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace engine
