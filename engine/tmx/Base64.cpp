/*
 * Decodes in two passes over the same text, both using a 256-entry table built at compile time
 * that maps a byte to its 6-bit value or to a marker. The first pass checks the characters and
 * works out the exact output size; the second can then shift bits out without further checks.
 * Errors return before the first byte is written, which keeps `out` empty on failure.
 */
#include "engine/tmx/Base64.h"

#include <array>

namespace engine {

namespace {

// The three markers lie above the symbol values 0 to 63, and kPadding must stay the lowest of
// them: the second pass skips everything from it upwards.
constexpr std::uint8_t kWhitespace = 0xFE;
constexpr std::uint8_t kInvalid = 0xFF;
constexpr std::uint8_t kPadding = 0xFD;

constexpr std::array<std::uint8_t, 256> makeTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kInvalid);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = std::uint8_t(i);
    for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) table[static_cast<unsigned char>(c)] = kWhitespace;
    table['='] = kPadding;
    return table;
}

constexpr std::array<std::uint8_t, 256> kTable = makeTable();

std::uint8_t classify(char c) {
    // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
    return kTable[static_cast<unsigned char>(c)];
}

}  // namespace

Base64Status decodeBase64(std::string_view text, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
    out.clear();

    // First pass: validate and count, so the output is sized (and capped) before allocating.
    std::size_t symbols = 0;
    std::size_t padding = 0;
    for (char c : text) {
        const std::uint8_t value = classify(c);
        if (value == kWhitespace) continue;
        if (value == kInvalid) return Base64Status::InvalidCharacter;
        if (value == kPadding) {
            ++padding;
        } else if (padding > 0) {
            return Base64Status::InvalidCharacter;  // symbols after the padding
        } else {
            ++symbols;
        }
    }
    // Padding may only fill up the last group of four.
    if (padding > 2 || (padding > 0 && (symbols + padding) % 4 != 0)) return Base64Status::InvalidCharacter;
    // One leftover symbol carries 6 bits, too few for a byte.
    if (symbols % 4 == 1) return Base64Status::Truncated;
    // Four symbols make three bytes; a rest of 2 adds one byte and a rest of 3 adds two. So 7
    // symbols give 3 + 2 = 5.
    const std::size_t size = symbols / 4 * 3 + (symbols % 4 == 0 ? 0 : symbols % 4 - 1);
    if (size > maxBytes) return Base64Status::TooLarge;

    out.reserve(size);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (char c : text) {
        const std::uint8_t value = classify(c);
        if (value >= kPadding) continue;  // whitespace and padding, already validated
        // Symbols 16, 20, 8 give 1044 after two (12 bits): 1044 >> 4 = 65 goes out and 4 stays.
        // The third makes 4 * 64 + 8 = 264 (10 bits): 264 >> 2 = 66 goes out.
        bits = (bits << 6) | value;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(std::uint8_t(bits >> bitCount));
            // Dropping the bits already written keeps the accumulator from overflowing, however
            // long the text.
            bits &= (1u << bitCount) - 1;
        }
    }
    return Base64Status::Ok;
}

}  // namespace engine
