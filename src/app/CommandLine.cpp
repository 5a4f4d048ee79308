/*
 * Reads the program's words once, from left to right, into a set of options, a command and the
 * command's arguments. Global options are recognised before and after the command; the first plain
 * word names the command and later plain words are its arguments. An option that is not global
 * goes to the command if one has been named, and is an error otherwise. Reading stops at the first
 * error, whose message is returned in the result. The usage text is built separately, so a new
 * option has to be added there as well as in the parser.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

#include "engine/base/Log.h"

namespace {

// Used to detect repeats, so a name handled below but absent here could be given twice. The short
// -h is handled earlier and may repeat.
constexpr std::string_view kGlobalOptions[] = {"--help",   "--version", "--windowed", "--fullscreen",
                                               "--headless", "--lang",   "--data-dir", "--seed",
                                               "--frames", "--fixed-dt", "--screenshot", "--script"};

// Accepts a number only if it fills the whole text and fits T. "12x" stops early, and for a 32-bit
// unsigned "4294967296" overflows and "-1" is no number; all three return false.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, out);
    return error == std::errc{} && next == end;
}

bool parseSeconds(const std::string& text, float& out) {
    // strtof accepts forms from_chars for floats may not; the whole text must be used.
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // An empty text needs its own test because strtof would stop at its end too; isfinite turns
    // away "inf" and "nan", which strtof accepts.
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineResult result;
    CommandLineOptions& o = result.options;
    // Returns a copy of the result, so a caller can write return fail(...); options read before
    // the error stay in it.
    auto fail = [&](const std::string& message) {
        result.ok = false;
        result.error = message;
        return result;
    };

    bool optionsEnded = false;
    bool windowed = false;
    // Holds global names only, so a command's own option may be repeated.
    std::set<std::string> given;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // Must come before the next test, which takes words without two leading dashes, such as
        // "-x", as plain words.
        if (!optionsEnded && word == "-h") {
            o.help = true;
            continue;
        }
        if (optionsEnded || word.size() < 2 || word.compare(0, 2, "--") != 0) {
            if (o.command.empty()) {
                o.command = word;
            } else {
                o.arguments.push_back(word);
            }
            continue;
        }
        // The first "--" is dropped and makes the rest plain words, a second "--" included.
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = word;
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only: "--script=a=b" gives the name --script and the value
        // "a=b".
        if (const size_t eq = word.find('='); eq != std::string::npos) {
            name = word.substr(0, eq);
            inlineValue = word.substr(eq + 1);
        }
        // A second value would silently win over the first: say so instead.
        if (std::find(std::begin(kGlobalOptions), std::end(kGlobalOptions), name) != std::end(kGlobalOptions) &&
            !given.insert(name).second) {
            return fail(name + " is given twice");
        }
        // The value of an option that takes one: after '=' or the next word.
        auto value = [&]() -> std::optional<std::string> {
            // An inline value wins even when empty, so "--data-dir=" is refused below instead of
            // taking the next word.
            if (inlineValue) return inlineValue;
            // Moves the loop past the word it takes, so call it once per option. The word is taken
            // even if it starts with dashes: "--script --seed" names a file "--seed".
            if (i + 1 < arguments.size()) return arguments[++i];
            return std::nullopt;
        };
        auto takesNoValue = [&]() { return !inlineValue; };

        if (name == "--help" && takesNoValue()) {
            o.help = true;
        } else if (name == "--version" && takesNoValue()) {
            o.version = true;
        } else if (name == "--windowed" && takesNoValue()) {
            // Being the default, this is kept only to detect the clash with --fullscreen after the
            // loop.
            windowed = true;
        } else if (name == "--fullscreen" && takesNoValue()) {
            o.fullscreen = true;
        } else if (name == "--headless" && takesNoValue()) {
            o.headless = true;
        } else if (name == "--lang") {
            const auto v = value();
            if (!v || (*v != "ja" && *v != "en")) return fail("--lang takes ja or en");
            o.language = *v;
        } else if (name == "--data-dir") {
            const auto v = value();
            if (!v || v->empty()) return fail("--data-dir takes a folder");
            o.dataFolder = *v;
        } else if (name == "--seed") {
            const auto v = value();
            unsigned seed = 0;
            if (!v || !parseNumber(*v, seed)) return fail("--seed takes a whole number from 0 to 4294967295");
            o.seed = seed;
        } else if (name == "--frames") {
            const auto v = value();
            // Zero and, for a signed type, negative numbers parse, so the range needs its own
            // test.
            if (!v || !parseNumber(*v, o.frames) || o.frames < 1) return fail("--frames takes a whole number above 0");
        } else if (name == "--fixed-dt") {
            const auto v = value();
            // Below a millisecond the game's time would all but stand still while frames run.
            if (!v || !parseSeconds(*v, o.fixedDt) || o.fixedDt < 0.001f || o.fixedDt > 1.0f) {
                return fail("--fixed-dt takes seconds from 0.001 to 1, such as 0.016667");
            }
        } else if (name == "--screenshot") {
            const auto v = value();
            if (!v || v->empty()) return fail("--screenshot takes a file name");
            o.screenshot = *v;
        } else if (name == "--script") {
            const auto v = value();
            if (!v || v->empty()) return fail("--script takes a file name");
            o.script = *v;
        } else if (inlineValue && (name == "--help" || name == "--version" || name == "--windowed" ||
                                   name == "--fullscreen" || name == "--headless")) {
            // Reached by words such as "--headless=1", which fail takesNoValue in their own
            // branch; without this they would pass to the command or be called unknown.
            return fail(name + " takes no value");
        } else if (!o.command.empty()) {
            // The whole word is kept, with any "=value". In "check-map --stage 3", --stage arrives
            // here and 3 follows as a plain word, so their order holds.
            o.arguments.push_back(word);  // an option of the command's own
        } else {
            return fail("unknown option " + engine::quotedForLog(name));
        }
    }
    // Tested after the loop so that either order of the two is caught.
    if (windowed && o.fullscreen) return fail("--windowed and --fullscreen cannot go together");
    result.ok = true;
    return result;
}

std::string usageLine(const std::string& head, const std::string& summary) {
    // The column where summaries start, matching the hand-spaced options in the usage text.
    constexpr size_t kColumn = 22;
    std::string line = "  " + head;
    // A long head puts its summary on the next line, so the two never run together.
    line += line.size() < kColumn - 1 ? std::string(kColumn - line.size(), ' ') : "\n" + std::string(kColumn, ' ');
    return line + summary + "\n";
}

std::string commandLineUsage() {
    // The adjacent literals join into one before the first +, and usageLine returns a std::string,
    // which makes that + a string concatenation.
    return "Usage: ekimae [options] [command [arguments...]]\n"
           "\n"
           "Runs the railway-station game; a command runs one of its tools instead.\n"
           "\n"
           "Options:\n"
           "  -h, --help          show this text and exit\n"
           "  --version           show the version and exit\n"
           "  --lang ja|en        the language of texts and pictures (default: the system's)\n"
           "  --data-dir DIR      where saved values are kept\n"
           "  --windowed          open a window (the default)\n"
           "  --fullscreen        open full screen (F11 switches while running)\n"
           "  --seed N            seed the random numbers (default: from the clock, logged)\n"
           "\n"
           "For tests and tools:\n"
           "  --headless          no window and no sound: draw off screen in software\n"
           "  --frames N          stop after N frames\n"
           "  --fixed-dt S        advance every frame by S seconds\n"
           "  --screenshot FILE   write the last frame to FILE as PNG\n"
           "  --script FILE       feed the timed input of FILE, one action a line: FRAME tap X Y,\n"
           "                      FRAME drag X1 Y1 X2 Y2 [STEPS], FRAME key NAME, FRAME wheel N [X Y]\n"
           "                      (a recorded game also holds FRAME touch ... and FRAME button ...)\n"
           "\n"
           "Controls (they need a graphical session; --headless runs without one):\n" +
           usageLine("drag", "pan the station") + usageLine("right/middle drag", "pan as well") +
           usageLine("wheel, + and -", "zoom (a pinch on a touch screen)") +
           usageLine("PgUp/PgDn, Up/Down", "change floors") + usageLine("F11", "switch full screen") +
           usageLine("Escape", "quit the viewers; closing the window quits everything");
}
