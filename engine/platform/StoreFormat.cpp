/*
 * Turns the integer store into text and back. Writing puts the header first and then the map's
 * entries in key order. Reading walks the text line by line: the first line decides whether the
 * text is a store at all, and each later line passes a byte check before it is parsed as an entry.
 * Trouble after the header becomes a fault in the result, so reading goes on to the next line.
 */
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
            // Going through unsigned char keeps a byte such as 0xe9 from being sign-extended and
            // printed as 0xffffffe9.
            std::snprintf(problem, sizeof problem, "byte 0x%02x is not part of the format",
                          static_cast<unsigned>(static_cast<unsigned char>(c)));
            return problem;
        }
    }
    return std::nullopt;
}

std::optional<std::string> parseEntry(std::string_view line, StoreValues& values) {
    // The first '=' splits the line, so "a=b=1" has key "a" and fails on the number "b=1".
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return "no '=' in " + quotedForLog(line);
    const std::string_view key = line.substr(0, equals);
    const std::string_view number = line.substr(equals + 1);
    if (!isValidStoreKey(key)) return "bad key " + quotedForLog(key);
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) return "number " + quotedForLog(number) + " is out of range";
    // The digits must reach the end of the line: "5 " stops early and is refused, as is "+5",
    // since from_chars takes a minus sign but no plus.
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

StoreParse parseStore(std::string_view text, StoreValues& values) {
    values.clear();
    StoreParse result;
    if (text.empty()) {
        result.wholeFileProblem = "line 1: the file is empty";
        return result;
    }
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t lineEnd = text.find('\n');
        std::string_view line = text.substr(0, lineEnd);
        // Without the npos case, lineEnd + 1 would wrap to 0, nothing would be removed and the
        // loop would never end.
        text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
        // A store that went through a Windows editor: the CR is all that is wrong with the line.
        const bool crlf = lineEnd != std::string_view::npos && !line.empty() && line.back() == '\r';
        // Must come before the byte check, which would refuse the CR (0x0d) and lose the line.
        if (crlf) line.remove_suffix(1);

        std::optional<std::string> problem = problemWithBytes(line);
        if (!problem && lineEnd == std::string_view::npos) problem = "the line is cut off";
        if (lineNumber == 1) {
            if (problem || line != kStoreHeader) {
                result.wholeFileProblem = "line 1: not a store file: the header line is missing";
                values.clear();
                return result;
            }
        } else if (!problem && !line.empty() && line.front() != '#') {
            problem = parseEntry(line, values);
        }
        if (problem) {
            result.faults.push_back({lineNumber, *problem, false});
        } else if (crlf) {
            result.faults.push_back({lineNumber, "ends in CR LF; read without the CR", true});
        }
    }
    return result;
}

}  // namespace engine
