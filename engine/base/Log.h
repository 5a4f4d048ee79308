#pragma once
// The engine's log: one line per call, to stderr unless a sink is installed (tests read the lines).

#include <functional>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A line of detail (what was read, what the desktop does in place of a phone's service): written
// only while verbose logging is on, so that by default the log holds warnings, errors and what the
// user asked for.
void logDetail(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setVerboseLog(bool verbose);
bool isVerboseLog();

// Text from a file or the user, in double quotes for a log line: bytes outside printable ASCII
// (and '"' and '\\') as \xNN, text longer than `maxChars` shortened with "...", so that a hostile
// name can neither forge a second line nor flood the log.
std::string quotedForLog(std::string_view text, std::size_t maxChars = 40);
// For paths, which are long but must be read whole.
inline constexpr std::size_t kLongestLoggedPath = 4096;

using LogSink = std::function<void(const std::string& line)>;
// Replaces where log lines go; an empty sink restores stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);

// Collects the log lines written while it is in scope instead of sending them on, then puts the
// previous sink back (tools report the lines their own way; tests check them).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    LogSink previous_;
};

}  // namespace engine
