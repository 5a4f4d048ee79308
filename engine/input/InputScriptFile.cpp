/*
 * Turns script text into InputScript events, one line at a time. Each line loses its comment, is
 * split into words and goes to parseLine, which adds the action or returns a message; an empty
 * message means success. Events gather in a local script that replaces the caller's only when the
 * whole text is good. The key table serves both directions, from name to key and back.
 */
#include "engine/input/InputScriptFile.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/PosixFile.h"

namespace engine {
namespace {

constexpr int kDefaultDragSteps = 10;
constexpr int kMaxDragSteps = 600;
const Vec2 kScreenMiddle{320.0f, 568.0f};

struct KeyName {
    const char* name;
    Key key;
};
constexpr KeyName kKeys[] = {
    {"pageup", Key::PageUp}, {"pagedown", Key::PageDown}, {"up", Key::Up},
    {"down", Key::Down},     {"left", Key::Left},         {"right", Key::Right},
    {"plus", Key::Plus},     {"minus", Key::Minus},       {"escape", Key::Escape},
    {"space", Key::Space},   {"enter", Key::Enter},       {"1", Key::Digit1},
    {"2", Key::Digit2},      {"3", Key::Digit3},          {"w", Key::W},
    {"a", Key::A},           {"s", Key::S},               {"d", Key::D},
    {"m", Key::M},           {"n", Key::N},               {"f1", Key::F1},
    {"question", Key::Question},
};

// Accepts the word only if all of it is a number that fits an int: "12a", "1.5", "+3" and an empty
// word are refused.
bool wholeNumber(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    const auto [next, error] = std::from_chars(word.data(), end, out);
    return !word.empty() && error == std::errc{} && next == end;
}

struct Named {
    const char* name;
    int value;
};
// The values in these three tables are cast straight to the enums in parseLine, so they must stay
// equal to the enumerators' values: "drag" is 1 because ButtonAction::Drag is the second entry.
constexpr Named kTouchPhases[] = {{"began", 0}, {"moved", 1}, {"ended", 2}, {"cancelled", 3}};
constexpr Named kButtonActions[] = {{"down", 0}, {"drag", 1}, {"up", 2}};
constexpr Named kButtons[] = {{"right", 0}, {"middle", 1}};

template <std::size_t N>
bool named(const std::string& word, const Named (&table)[N], int& out) {
    for (const Named& entry : table) {
        if (word == entry.name) {
            out = entry.value;
            return true;
        }
    }
    return false;
}

// The end pointer rejects trailing text such as "3px". strtof also accepts "inf" and "nan" and
// returns infinity on overflow, so the finite check keeps those out of coordinates.
bool number(const std::string& word, float& out) {
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return !word.empty() && end == word.c_str() + word.size() && std::isfinite(out);
}

// One line's action added to `script`, or the problem with it.
std::string parseLine(const std::vector<std::string>& words, InputScript& script, int& touchId) {
    int frame = 0;
    // The caller skips lines without words, so words[0] exists.
    if (!wholeNumber(words[0], frame) || frame < 1)
        return quotedForLog(words[0]) + " is not a frame number (1 or more)";
    if (words.size() < 2) return "an action (tap, drag, key, wheel, touch, button or close) must follow the frame number";
    const std::string& action = words[1];
    std::vector<float> values;
    // Checks the count of the words after the action, then reads them all into `values`. The
    // subtraction cannot wrap, because lines of fewer than two words were refused above.
    auto numbers = [&](size_t least, size_t most, const char* form) -> std::string {
        const size_t given = words.size() - 2;
        if (given < least || given > most) return std::string("write ") + form;
        for (size_t i = 2; i < words.size(); ++i) {
            float value = 0.0f;
            if (!number(words[i], value)) return quotedForLog(words[i]) + " is not a number";
            values.push_back(value);
        }
        return "";
    };

    if (action == "tap") {
        if (std::string p = numbers(2, 2, "FRAME tap X Y"); !p.empty()) return p;
        // The counter is advanced for each tap and drag, which gives every one its own finger id
        // even when they overlap in time.
        script.tap(frame, {values[0], values[1]}, touchId++);
    } else if (action == "drag") {
        if (std::string p = numbers(4, 5, "FRAME drag X1 Y1 X2 Y2 [STEPS]"); !p.empty()) return p;
        int steps = kDefaultDragSteps;
        // The steps have already passed as a float, so the word itself is read again as an
        // integer: "2.5" gets through numbers() but is refused here. It is words[6], after the
        // frame, the action and four coordinates.
        if (values.size() == 5 && (!wholeNumber(words[6], steps) || steps < 1 || steps > kMaxDragSteps)) {
            return "the steps of a drag are a whole number from 1 to " + std::to_string(kMaxDragSteps);
        }
        script.drag(frame, {values[0], values[1]}, {values[2], values[3]}, steps, touchId++);
    } else if (action == "key") {
        if (words.size() != 3) return "write FRAME key NAME";
        for (const KeyName& key : kKeys) {
            if (words[2] == key.name) {
                script.key(frame, key.key);
                return "";
            }
        }
        // An unknown name is answered with the full list, built from the table so that it follows
        // any change there.
        std::string names;
        for (const KeyName& key : kKeys) names += std::string(names.empty() ? "" : ", ") + key.name;
        return quotedForLog(words[2]) + " is not a key (" + names + ")";
    } else if (action == "touch") {
        int phase = 0;
        // Three leading words and then triples of id, X and Y: one finger makes 6 words, two make
        // 9, while 7 or 8 are refused.
        if (words.size() < 6 || (words.size() - 3) % 3 != 0 || !named(words[2], kTouchPhases, phase)) {
            return "write FRAME touch began|moved|ended|cancelled ID X Y [ID X Y...]";
        }
        // All fingers of the line are collected first and handed over together, so they arrive as
        // one event.
        std::vector<TouchDispatcher::TouchPoint> points;
        for (size_t i = 3; i < words.size(); i += 3) {
            TouchDispatcher::TouchPoint point{};
            if (!wholeNumber(words[i], point.id)) return quotedForLog(words[i]) + " is not a touch id";
            if (!number(words[i + 1], point.location.x) || !number(words[i + 2], point.location.y)) {
                return "a touch point is two numbers";
            }
            points.push_back(point);
        }
        script.touches(frame, static_cast<InputScript::Phase>(phase), points);
    } else if (action == "button") {
        int act = 0;
        int button = 0;
        if ((words.size() != 6 && words.size() != 8) || !named(words[2], kButtonActions, act) ||
            !named(words[3], kButtons, button)) {
            return "write FRAME button down|drag|up right|middle X Y [DX DY]";
        }
        // Stays zero where the line gives no DX DY, so a six-word line has a zero delta.
        float v[4] = {};
        for (size_t i = 4; i < words.size(); ++i) {
            if (!number(words[i], v[i - 4])) return quotedForLog(words[i]) + " is not a number";
        }
        script.mouseButton(frame, static_cast<InputScript::ButtonAction>(act),
                           static_cast<MouseButton>(button), {v[0], v[1]}, {v[2], v[3]});
    } else if (action == "close") {
        if (words.size() != 2) return "write FRAME close";
        script.close(frame);
    } else if (action == "wheel") {
        if (std::string p = numbers(1, 3, "FRAME wheel NOTCHES [X Y]"); !p.empty()) return p;
        // Two numbers are within the limits given to numbers(), but would be a pointer position
        // with its Y left out.
        if (values.size() == 2) return "write FRAME wheel NOTCHES [X Y]";
        script.wheel(frame, values[0], values.size() == 3 ? Vec2{values[1], values[2]} : kScreenMiddle);
    } else {
        return quotedForLog(action) + " is not an action (tap, drag, key, wheel, touch, button or close)";
    }
    return "";
}

}  // namespace

// Pause and Other have no entry in the table, so they give null.
const char* inputScriptKeyName(Key key) {
    for (const KeyName& entry : kKeys) {
        if (entry.key == key) return entry.name;
    }
    return nullptr;
}

bool parseInputScript(const std::string& text, const std::string& name, InputScript& script,
                      std::string& problem) {
    InputScript read;
    int touchId = 1;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in a message matches the line in a
    // text editor.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream split(line);
        std::vector<std::string> words;
        // Splitting on whitespace also drops the carriage return of a Windows line ending.
        for (std::string word; split >> word;) words.push_back(word);
        if (words.empty()) continue;
        if (std::string fault = parseLine(words, read, touchId); !fault.empty()) {
            problem = name + " line " + std::to_string(number) + ": " + fault;
            // Whatever the caller's script held before is dropped as well, so nothing of it can
            // run after a failure.
            script = {};
            return false;
        }
    }
    script = std::move(read);
    return true;
}

bool readInputScriptFile(const std::string& path, InputScript& script, std::string& problem) {
    std::string text;
    std::string error;
    const std::string name = quotedForLog(path, kLongestLoggedPath);
    switch (posix::readWholeFile(path, text, error, kMaxInputScriptBytes)) {
        case posix::ReadStatus::ok: return parseInputScript(text, "the script " + name, script, problem);
        case posix::ReadStatus::missing: problem = "the script " + name + " does not exist"; break;
        case posix::ReadStatus::failed: problem = "the script " + name + " cannot be read: " + error; break;
    }
    return false;
}

}  // namespace engine
