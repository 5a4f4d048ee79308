/*
 * Turns a recorded game into checksummed text and back. Writing runs from formatReplay into
 * sealedReplay, which hashes every line before the checksum line. Reading runs from readReplayFile
 * into parseReplay, which checks the magic line, control characters and checksum first, then the
 * header and trailer, then the body. Body lines part two ways: frame times go into the replay's
 * map, the rest to the input script's reader. The caller's replay is assigned only once the last
 * check has passed.
 */
#include "game/ReplayFile.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "core/Version.h"
#include "engine/base/Log.h"
#include "engine/input/InputScriptFile.h"
#include "engine/platform/FileUtils.h"
#include "stage/StageData.h"

namespace {

constexpr const char* kMagic = "ekimae-replay 1";
// The upper bound for the seconds of a dt line. parseReplay's message spells both bounds out as
// "0.001 to 1", so the text must change with them.
constexpr float kLongestFrame = 1.0f;
// Shorter frames would let a game's time stand all but still while the frames run on.
constexpr float kShortestFrame = 0.001f;
// The frames of a game may outlast its game time by this much: the caption at the start, the
// tutorial pages, the pause, the quit question and the result before it is read.
constexpr double kLongestStandstillSeconds = 3600.0;

// Seconds that frames 1 to `frames` last with these frame times.
double framesSeconds(const Replay& replay) {
    // Sums run by run, not frame by frame, so a huge frame count costs nothing. With changes {1:
    // 0.1, 11: 0.5} and 12 frames, frames 1 to 10 give 1.0 s, frames 11 and 12 give 1.0 s,
    // together 2.0 s.
    double total = 0.0;
    int from = 1;
    float seconds = replay.frameTime(1);
    for (const auto& [frame, next] : replay.frameTimes) {
        if (frame > replay.frames) break;
        // A change at frame 1 has no frames before it: it sets the starting time and adds nothing.
        if (frame <= from) {
            seconds = next;
            continue;
        }
        total += static_cast<double>(frame - from) * seconds;
        from = frame;
        seconds = next;
    }
    // The last run includes its final frame, hence the + 1.
    return total + static_cast<double>(replay.frames - from + 1) * seconds;
}

// The game time of a result line ("... seconds=T ..."), or a negative number when it has none.
double resultSeconds(const std::string& result) {
    // The leading space keeps a longer word that merely ends in "seconds=" from matching.
    const std::string key = " seconds=";
    const size_t at = result.find(key);
    if (at == std::string::npos) return -1.0;
    const char* start = result.c_str() + at + key.size();
    char* end = nullptr;
    const double seconds = std::strtod(start, &end);
    // strtod leaves end at start when it finds no number, and it accepts "inf" and "nan", which
    // isfinite turns away. Text after the number is ignored.
    return end != start && std::isfinite(seconds) && seconds >= 0.0 ? seconds : -1.0;
}

// 64-bit FNV-1a: each byte is xored in before the multiplication, which wraps modulo 2^64. The
// bytes are taken as unsigned, so that UTF-8 text hashes alike where plain char is signed.
std::uint64_t checksumOf(std::string_view text) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    }
    return hash;
}

// True only when the entire word is one number that fits Number: "12x", "+5", " 7" and an empty
// word fail, and so does 4294967296 for the 32-bit seed.
template <class Number>
bool wholeNumber(std::string_view word, Number& out) {
    const char* end = word.data() + word.size();
    const auto [next, error] = std::from_chars(word.data(), end, out);
    return !word.empty() && error == std::errc{} && next == end;
}

// "KEY VALUE" with that key; the value in `value`.
bool keyed(const std::string& line, const char* key, std::string& value) {
    // The space belongs to the match, so the key "stage" does not accept a line starting with
    // "stages". The value may still come out empty.
    const std::string head = std::string(key) + " ";
    if (line.compare(0, head.size(), head) != 0) return false;
    value = line.substr(head.size());
    return true;
}

// Nine significant digits are enough for a float to read back as exactly the same value, so
// playback gets the recorded frame times.
std::string floatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

// upper_bound finds the first change after `frame`, and the entry before it applies. With changes
// at 1 and 120, frame 119 uses the first and frame 120 the second. A frame before the first change
// takes that change's time; without any changes it is 1/60 s.
float Replay::frameTime(int frame) const {
    auto it = frameTimes.upper_bound(frame);
    if (it == frameTimes.begin()) return frameTimes.empty() ? 1.0f / 60.0f : frameTimes.begin()->second;
    return std::prev(it)->second;
}

std::string formatReplay(const Replay& replay) {
    std::string text = std::string(kMagic) + "\n";
    text += "version " + replay.version + "\n";
    text += "stage " + std::to_string(replay.stage) + "\n";
    text += "seed " + std::to_string(replay.seed) + "\n";
    text += "tutorial " + std::to_string(replay.tutorialSeen) + "\n";
    for (const auto& [frame, seconds] : replay.frameTimes)
        text += std::to_string(frame) + " dt " + floatText(seconds) + "\n";
    // Goes in as it stands, so it must be empty or end in a newline, or the frames line would run
    // on from the last action.
    text += replay.actions;
    text += "frames " + std::to_string(replay.frames) + "\n";
    text += "result " + replay.result + "\n";
    return sealedReplay(text);
}

// The body must end in a newline: parseReplay looks for "\nchecksum " and hashes up to and
// including that newline. The sum is padded to 16 hex digits, the exact length the reader asks
// for.
std::string sealedReplay(std::string body) {
    char sum[40];
    std::snprintf(sum, sizeof sum, "checksum %016" PRIx64 "\n", checksumOf(body));
    return body + sum;
}

bool parseReplay(const std::string& text, const std::string& name, Replay& replay,
                 engine::InputScript& script, std::string& problem) {
    const auto fail = [&](const std::string& why) {
        problem = name + ": " + why;
        script = {};
        return false;
    };
    // The newline is part of the comparison, so a first line that only begins with the magic text
    // is refused. Passing it also proves the text is not empty, which text.back() below relies on.
    if (text.compare(0, std::string(kMagic).size() + 1, std::string(kMagic) + "\n") != 0) {
        return fail("not a replay (it does not begin with \"" + std::string(kMagic) + "\")");
    }
    // Nothing of the file reaches a message raw: a control byte could forge or garble a line.
    for (size_t at = 0; at < text.size(); ++at) {
        // Bytes from 0x80 up pass, so UTF-8 is allowed. A carriage return does not, so a file with
        // CRLF line ends stops here.
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F) {
            const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
            return fail("line " + std::to_string(line) + " holds a control character");
        }
    }
    // The checksum line closes the file; anything cut off or changed before it shows here.
    const size_t last = text.rfind("\nchecksum ");
    std::uint64_t stored = 0;
    // 10 is the length of "\nchecksum ". `stop` is the final newline, so exactly 16 digits must
    // lie between and nothing may follow them.
    const char* digits = last == std::string::npos ? nullptr : text.data() + last + 10;
    const char* stop = text.data() + text.size() - 1;
    if (!digits || text.back() != '\n' || stop - digits != 16 ||
        std::from_chars(digits, stop, stored, 16).ptr != stop) {
        return fail("the file is cut short (no checksum at its end)");
    }
    // last + 1 takes in the newline that closes the result line, the same bytes sealedReplay
    // hashed.
    if (checksumOf(std::string_view(text).substr(0, last + 1)) != stored) {
        return fail("the checksum does not match: the file was changed or damaged");
    }

    // Filled on the side, so a failure further down leaves the caller's replay as it was.
    Replay read;
    std::istringstream lines(text.substr(0, last + 1));
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    // Header: magic, version, stage, seed, tutorial; trailer: frames, result.
    if (all.size() < 7) return fail("the header or the trailer is missing");
    // Seven lines are now certain, which makes the fixed indexes 1 to 4 and the two trailer lines
    // valid.
    std::string value;
    if (!keyed(all[1], "version", read.version)) return fail("line 2: the version is missing");
    if (read.version != kEkimaeVersion) {
        return fail("it was recorded by ekimae " + engine::quotedForLog(read.version) + ", this is ekimae " +
                    kEkimaeVersion);
    }
    if (!keyed(all[2], "stage", value) || !wholeNumber(value, read.stage)) return fail("line 3: no stage id");
    if (StageData::Param::find(read.stage).id == 0)
        return fail("it names stage " + value + ", which does not exist");
    if (!keyed(all[3], "seed", value) || !wholeNumber(value, read.seed)) {
        return fail("line 4: the seed is a whole number from 0 to 4294967295");
    }
    // One bit for each of the six pages gives 0 to 63; the message repeats that number by hand.
    if (!keyed(all[4], "tutorial", value) || !wholeNumber(value, read.tutorialSeen) ||
        read.tutorialSeen < 0 || read.tutorialSeen >= (1 << kGameTutorialPages)) {
        return fail("line 5: the tutorial pages seen are a number from 0 to 63");
    }
    // The index of the frames line, second from the end; + 1 turns it into the line number a
    // reader of the file sees.
    const size_t trailer = all.size() - 2;
    if (!keyed(all[trailer], "frames", value) || !wholeNumber(value, read.frames) || read.frames < 1) {
        return fail("line " + std::to_string(trailer + 1) + ": no frame count");
    }
    if (!keyed(all[trailer + 1], "result", read.result)) return fail("the result line is missing");

    // The body: frame times here, the rest for the input script's reader (blank lines keep its
    // line numbers those of the file).
    std::string actions;
    // Five blank lines stand in for the header.
    for (size_t i = 0; i < 5; ++i) actions += "\n";
    for (size_t i = 5; i < trailer; ++i) {
        std::istringstream split(all[i]);
        std::string frameWord, action, secondsWord, extra;
        split >> frameWord >> action >> secondsWord;
        if (action != "dt") {
            actions += all[i] + "\n";
            // The replay's own copy holds just the action lines, without the blanks, so
            // formatReplay can write it out again.
            read.actions += all[i] + "\n";
            continue;
        }
        int frame = 0;
        char* end = nullptr;
        const float seconds = std::strtof(secondsWord.c_str(), &end);
        if (!wholeNumber(frameWord, frame) || frame < 1 || secondsWord.empty() || *end != '\0' ||
            !std::isfinite(seconds) || seconds < kShortestFrame || seconds > kLongestFrame || (split >> extra)) {
            return fail("line " + std::to_string(i + 1) + ": write FRAME dt SECONDS (0.001 to 1)");
        }
        // A later dt line for the same frame replaces the earlier one.
        read.frameTimes[frame] = seconds;
        actions += "\n";
    }
    // A crafted count of frames would keep the playback running long after any real game.
    const double gameSeconds = resultSeconds(read.result);
    if (gameSeconds < 0.0) return fail("the result line has no seconds=");
    // A result with seconds=90.0 allows 3690 s of frames, about 221400 frames at 1/60 s.
    if (framesSeconds(read) > gameSeconds + kLongestStandstillSeconds) {
        return fail("line " + std::to_string(trailer + 1) + ": " + std::to_string(read.frames) +
                    " frames last longer than the recorded game of " + std::to_string(gameSeconds).substr(0, 12) +
                    " s allows");
    }
    engine::InputScript readScript;
    std::string scriptProblem;
    // The reader was given `name`, so its problem text is passed on without the prefix that `fail`
    // adds.
    if (!engine::parseInputScript(actions, name, readScript, scriptProblem)) {
        problem = scriptProblem;
        script = {};
        return false;
    }
    replay = std::move(read);
    script = std::move(readScript);
    return true;
}

bool readReplayFile(const std::string& path, Replay& replay, engine::InputScript& script,
                    std::string& problem) {
    // The quoted form serves messages only; the file is opened by the path itself.
    const std::string name = engine::quotedForLog(path, engine::kLongestLoggedPath);
    std::string why;
    const std::optional<std::string> text =
        engine::FileUtils::getInstance()->readFile(path, kMaxReplayBytes, why);
    if (!text) {
        problem = "replay " + why;
        return false;
    }
    return parseReplay(*text, "replay " + name, replay, script, problem);
}
