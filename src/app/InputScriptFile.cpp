/*
 * Turns a text of timed input, one action per line, into an engine::InputScript.
 * readInputScriptFile loads the text and parseInputScript splits it into lines and words, while
 * parseLine checks one line's words and adds its action. Problems travel back as text, where an
 * empty string means success, and the first one ends the parse. The touch counter runs through the
 * whole text.
 */
#include "app/InputScriptFile.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/platform/PosixFile.h"

namespace {

constexpr int kDefaultDragSteps = 10;
constexpr int kMaxDragSteps = 600;
const engine::Vec2 kScreenMiddle{320.0f, 568.0f};

struct KeyName {
    const char* name;
    engine::Key key;
};
constexpr KeyName kKeys[] = {
    {"pageup", engine::Key::PageUp}, {"pagedown", engine::Key::PageDown}, {"up", engine::Key::Up},
    {"down", engine::Key::Down},     {"left", engine::Key::Left},         {"right", engine::Key::Right},
    {"plus", engine::Key::Plus},     {"minus", engine::Key::Minus},       {"escape", engine::Key::Escape},
    {"space", engine::Key::Space},   {"enter", engine::Key::Enter},       {"1", engine::Key::Digit1},
    {"2", engine::Key::Digit2},      {"3", engine::Key::Digit3},          {"w", engine::Key::W},
    {"a", engine::Key::A},           {"s", engine::Key::S},               {"d", engine::Key::D},
    {"m", engine::Key::M},           {"n", engine::Key::N},               {"f1", engine::Key::F1},
    {"question", engine::Key::Question},
};

// The entire word must be used up: "12x" fails because parsing stops at the x, and "+5" fails
// because from_chars takes no plus sign. A minus passes, so callers check the range. On failure
// `out` may already hold the leading digits.
bool wholeNumber(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    const auto [next, error] = std::from_chars(word.data(), end, out);
    return !word.empty() && error == std::errc{} && next == end;
}

// strtof also accepts "inf" and "nan" and turns "1e99" into infinity; the isfinite test turns all
// three away.
bool number(const std::string& word, float& out) {
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return !word.empty() && end == word.c_str() + word.size() && std::isfinite(out);
}

// One line's action added to `script`, or the problem with it.
std::string parseLine(const std::vector<std::string>& words, engine::InputScript& script, int& touchId) {
    int frame = 0;
    if (!wholeNumber(words[0], frame) || frame < 1) return "\"" + words[0] + "\" is not a frame number (1 or more)";
    if (words.size() < 2) return "an action (tap, drag, key or wheel) must follow the frame number";
    const std::string& action = words[1];
    std::vector<float> values;
    // Checks the count of words after the action and appends them to `values`; it returns the
    // problem or "". The subtraction cannot wrap, since lines of fewer than two words have already
    // been answered.
    auto numbers = [&](size_t least, size_t most, const char* form) -> std::string {
        const size_t given = words.size() - 2;
        if (given < least || given > most) return std::string("write ") + form;
        for (size_t i = 2; i < words.size(); ++i) {
            float value = 0.0f;
            if (!number(words[i], value)) return "\"" + words[i] + "\" is not a number";
            values.push_back(value);
        }
        return "";
    };

    if (action == "tap") {
        if (std::string p = numbers(2, 2, "FRAME tap X Y"); !p.empty()) return p;
        // Taps and drags each take a fresh id, so gestures that overlap in time stay separate
        // touches.
        script.tap(frame, {values[0], values[1]}, touchId++);
    } else if (action == "drag") {
        if (std::string p = numbers(4, 5, "FRAME drag X1 Y1 X2 Y2 [STEPS]"); !p.empty()) return p;
        int steps = kDefaultDragSteps;
        // Frame and action are words 0 and 1, so the fifth value is words[6]. It is read again as
        // an integer because "2.5" has passed as a float but is no step count.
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
        std::string names;
        for (const KeyName& key : kKeys) names += std::string(names.empty() ? "" : ", ") + key.name;
        return "\"" + words[2] + "\" is not a key (" + names + ")";
    } else if (action == "wheel") {
        if (std::string p = numbers(1, 3, "FRAME wheel NOTCHES [X Y]"); !p.empty()) return p;
        // The range 1 to 3 lets two values through, which would be an X without its Y.
        if (values.size() == 2) return "write FRAME wheel NOTCHES [X Y]";
        script.wheel(frame, values[0], values.size() == 3 ? engine::Vec2{values[1], values[2]} : kScreenMiddle);
    } else {
        return "\"" + action + "\" is not an action (tap, drag, key or wheel)";
    }
    return "";
}

}  // namespace

bool parseInputScript(const std::string& text, const std::string& name, engine::InputScript& script,
                      std::string& problem) {
    // Filled apart from `script`, so a bad line never leaves the caller with half the actions: on
    // failure `script` comes back empty.
    engine::InputScript read;
    int touchId = 1;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines count too, so the number in a message is the line's place in the
    // text.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;) words.push_back(word);
        // Also guards parseLine, which reads words[0] unasked.
        if (words.empty()) continue;
        if (std::string fault = parseLine(words, read, touchId); !fault.empty()) {
            problem = name + " line " + std::to_string(number) + ": " + fault;
            script = {};
            return false;
        }
    }
    script = std::move(read);
    return true;
}

bool readInputScriptFile(const std::string& path, engine::InputScript& script, std::string& problem) {
    std::string text;
    std::string error;
    switch (engine::posix::readWholeFile(path, text, error, kMaxInputScriptBytes)) {
        case engine::posix::ReadStatus::ok: return parseInputScript(text, path, script, problem);
        case engine::posix::ReadStatus::missing: problem = "the script " + path + " does not exist"; break;
        case engine::posix::ReadStatus::failed: problem = "the script " + path + " cannot be read: " + error; break;
    }
    return false;
}
