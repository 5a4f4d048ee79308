/*
 * Formats each message into one string, then passes it to the installed sink, or to stderr with a
 * newline when the sink is empty. Both log calls end in write, logDetail only while the verbose
 * flag is on. Sink and flag are process-wide, and LogCapture borrows the sink by swapping it, so
 * nested captures must end in reverse order.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

bool& verbose() {
    static bool on = false;
    return on;
}

void write(const char* format, va_list args) {
    // Measuring uses up a va_list, so it runs on a copy and leaves args for the formatting below.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(length));
    }
    if (const LogSink& sink = currentSink()) {
        sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(format, args);
    va_end(args);
}

void logDetail(const char* format, ...) {
    if (!verbose()) return;
    va_list args;
    va_start(args, format);
    write(format, args);
    va_end(args);
}

void setVerboseLog(bool on) { verbose() = on; }

bool isVerboseLog() { return verbose(); }

std::string quotedForLog(std::string_view text, std::size_t maxChars) {
    std::string result = "\"";
    for (const char c : text.substr(0, maxChars)) {
        // Unsigned, so that byte 0xff prints as \xff and is not sign-extended to \xffffffff.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
            result += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(byte));
            result += escaped;
        }
    }
    if (text.size() > maxChars) result += "...";
    return result + "\"";
}

LogSink setLogSink(LogSink sink) { return std::exchange(currentSink(), std::move(sink)); }

// The sink points at this object; lines is declared before previous_, so it exists before the sink
// is installed.
LogCapture::LogCapture() : previous_(setLogSink([this](const std::string& line) { lines.push_back(line); })) {}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

}  // namespace engine
