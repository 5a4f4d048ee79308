#include "engine/platform/StoreFormat.h"

#include <charconv>
#include <cstdio>

#include "engine/base/Log.h"

namespace engine {

namespace {

bool isPrintableAscii(char c) {
    return c >= 0x21 && c <= 0x7e;
}

std::optional<std::string> problemWithBytes(std::string_view line) {
    for (const char c : line) {
        if (c != ' ' && !isPrintableAscii(c)) {
            char problem[48];
            std::snprintf(problem, sizeof problem, "byte 0x%02x is not part of the format",
                          static_cast<unsigned>(static_cast<unsigned char>(c)));
            return problem;
        }
    }
    return std::nullopt;
}

std::optional<std::string> parseEntry(std::string_view line, StoreValues& values) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return "no '=' in " + quotedForLog(line);
    const std::string_view key = line.substr(0, equals);
    const std::string_view number = line.substr(equals + 1);
    if (!isValidStoreKey(key)) return "bad key " + quotedForLog(key);
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) return "number " + quotedForLog(number) + " is out of range";
    if (error != std::errc() || end != number.data() + number.size()) {
        return "bad number " + quotedForLog(number);
    }
    if (!values.emplace(key, value).second) return "key " + quotedForLog(key) + " appears twice";
    return std::nullopt;
}

}  // namespace

bool isValidStoreKey(std::string_view key) {
    if (key.empty() || key.front() == '#') return false;
    for (const char c : key) {
        if (!isPrintableAscii(c) || c == '=') return false;
    }
    return true;
}

std::string serialiseStore(const StoreValues& values) {
    std::string text(kStoreHeader);
    text += '\n';
    for (const auto& [key, value] : values) {
        text += key;
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }
    return text;
}

std::optional<StoreFormatError> parseStore(std::string_view text, StoreValues& values) {
    values.clear();
    if (text.empty()) return StoreFormatError{1, "the file is empty"};
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t lineEnd = text.find('\n');
        const std::string_view line = text.substr(0, lineEnd);
        if (auto problem = problemWithBytes(line)) return StoreFormatError{lineNumber, *problem};
        if (lineEnd == std::string_view::npos) return StoreFormatError{lineNumber, "the line is cut off"};
        text.remove_prefix(lineEnd + 1);

        if (lineNumber == 1) {
            if (line != kStoreHeader)
                return StoreFormatError{1, "not a store file: the header line is missing"};
        } else if (!line.empty() && line.front() != '#') {
            if (auto problem = parseEntry(line, values)) return StoreFormatError{lineNumber, *problem};
        }
    }
    return std::nullopt;
}

}  // namespace engine
