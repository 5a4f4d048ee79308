/*
 * Records a game's input as text lines tagged with frame numbers, along with the seed, the changes
 * of frame time and the result, and writes them as a replay file when the game ends. One static
 * recorder holds the state: the namespace functions change it, and the input dispatchers report to
 * it as their observer. A game runs through gameStarted, frameStarted for its frames, then
 * gameEnded; a seed or daily date set beforehand is used up by the next start.
 */
#include "game/GameRecorder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "core/Version.h"
#include "engine/base/Log.h"
#include "engine/input/DesktopInput.h"
#include "engine/input/InputScriptFile.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/PosixFile.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "game/DailyChallenge.h"
#include "game/GameOutcome.h"
#include "game/ReplayFile.h"
#include "game/Tutorial.h"
#include "math/GameRandom.h"

namespace {

constexpr unsigned kFolderMode = 0700;

// Nine significant digits are enough for a float to be read back as exactly the same value, so a
// replay does not drift from the recorded coordinates.
std::string numberText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

class Recorder : public engine::DesktopInputHandler {
  public:
    GameRecorder::Destination destination = GameRecorder::Destination::DataFolder;
    std::string file;
    std::optional<std::uint64_t> nextSeed;
    int nextDailyDate = 0;
    int dailyDate = 0;  // of the game being played until its score is kept, 0 when it is no daily station
    int gameDailyDate = 0;  // of the game being played or played last
    std::uint64_t seed = 0;
    Replay replay;
    int frame = 0;
    bool recording = false;
    bool tooLarge = false;  // the input outgrew what a replay may hold: nothing more is kept
    bool writeFailed = false;  // the last game's replay could not be written
    bool closed = false;  // the recording ends with the window closed

    // Replay frames count as a game that is the program's first scene does: the frame that
    // starts it runs no update of its own, so the scene's n-th update is frame n + 1.
    int nextFrame() const { return frame + 2; }
    // Input before the first update is stamped 2, the number that update will get; after it, 3.
    // Once a line would reach the limit tooLarge stays set, so a shorter line cannot slip in later
    // and leave a gap in the input.
    void line(const std::string& text) {
        if (replay.actions.size() + text.size() >= kMaxReplayBytes) tooLarge = true;
        if (tooLarge) return;
        replay.actions += std::to_string(nextFrame()) + " " + text + "\n";
    }
    static std::string point(const engine::Vec2& p) { return numberText(p.x) + " " + numberText(p.y); }

    void onMouseWheel(float notches, const engine::Vec2& p) override {
        if (recording) line("wheel " + numberText(notches) + " " + point(p));
    }
    void onKeyPressed(engine::Key key) override {
        // A key the input script has no name for gives null and is left out of the replay.
        const char* name = engine::inputScriptKeyName(key);
        if (recording && name) line(std::string("key ") + name);
    }
    // Shared by the three mouse button events; `more` carries the movement of a drag. A right drag
    // at 10, 20 by 3, 4 becomes "button drag right 10 20 3 4".
    void button(const char* action, engine::MouseButton which, const engine::Vec2& p,
                const std::string& more = "") {
        if (!recording) return;
        line(std::string("button ") + action +
             (which == engine::MouseButton::Right ? " right " : " middle ") + point(p) + more);
    }
    void onMouseButtonDown(engine::MouseButton b, const engine::Vec2& p) override { button("down", b, p); }
    void onMouseDragged(engine::MouseButton b, const engine::Vec2& p, const engine::Vec2& d) override {
        button("drag", b, p, " " + point(d));
    }
    void onMouseButtonUp(engine::MouseButton b, const engine::Vec2& p) override { button("up", b, p); }
    void touches(engine::TouchDispatcher::Phase phase,
                 const std::vector<engine::TouchDispatcher::TouchPoint>& points) {
        if (!recording) return;
        // Indexed by the phase's number, so the order must match the Phase enum.
        static const char* const kPhases[] = {"began", "moved", "ended", "cancelled"};
        std::string text = std::string("touch ") + kPhases[static_cast<int>(phase)];
        for (const auto& p : points) text += " " + std::to_string(p.id) + " " + point(p.location);
        line(text);
    }

    void write();
};

Recorder& recorder() {
    static Recorder instance;
    return instance;
}

// The UTC time comes first, zero-padded from year to millisecond, so that sorting by name sorts by
// age; pruneReplays depends on this.
std::string replayName(int stage, std::uint64_t seed) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const long millis = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm parts{};
    ::gmtime_r(&seconds, &parts);
    char text[96];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d.%03ldZ-stage%d-seed%llu.replay",
                  parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                  parts.tm_sec, millis, stage, static_cast<unsigned long long>(seed));
    return text;
}

void Recorder::write() {
    // For the data folder this path is replaced by a generated name; for another destination the
    // given file is used and `folder` stays empty, which also keeps pruning away from the user's
    // own folder.
    std::string path = file;
    std::string folder;
    if (destination == GameRecorder::Destination::DataFolder) {
        const std::string data = engine::UserDefault::getInstance()->getDirectory();
        if (data.empty()) return;
        folder = data + "/replays";
        std::string error;
        if (!engine::posix::makeFolders(folder, kFolderMode, error)) {
            engine::log("replay: cannot make %s: %s",
                        engine::quotedForLog(folder, engine::kLongestLoggedPath).c_str(), error.c_str());
            return;
        }
        path = folder + "/" + replayName(replay.stage, replay.seed);
    }
    // line() measures the actions alone, so the whole formatted text is measured once more before
    // it is written.
    const std::string text = tooLarge ? "" : formatReplay(replay);
    if (tooLarge || text.size() > kMaxReplayBytes) {
        writeFailed = true;
        engine::log("replay: not written: the game's input is more than a replay may hold (%zu MiB)",
                    kMaxReplayBytes >> 20);
        return;
    }
    std::string error;
    if (!engine::posix::replaceFileAtomically(path, text, error)) {
        writeFailed = true;
        engine::log("replay: cannot write %s: %s",
                    engine::quotedForLog(path, engine::kLongestLoggedPath).c_str(), error.c_str());
        return;
    }
    // Old replays go after the new one is in place, so a failed write costs none of them.
    if (!folder.empty()) pruneReplays(folder, kKeptReplays);
}

}  // namespace

namespace GameRecorder {

void setDestination(Destination destination, const std::string& file) {
    recorder().destination = destination;
    recorder().file = file;
}

void setNextSeed(std::uint64_t seed) {
    recorder().nextSeed = seed;
}

void setNextDaily(int date, std::uint64_t seed) {
    recorder().nextSeed = seed;
    recorder().nextDailyDate = date;
}

std::uint64_t currentSeed() {
    return recorder().seed;
}

bool replayWriteFailed() {
    return recorder().writeFailed;
}

int currentDailyDate() {
    return recorder().gameDailyDate;
}

void gameStarted(int stage) {
    Recorder& r = recorder();
    // A game of its own seed, so that its replay needs nothing of what ran before it.
    r.seed = r.nextSeed ? *r.nextSeed : GameRandom::next();
    // Cleared so that the chosen seed and daily date hold for one game; the next one draws its own
    // seed unless they are set again.
    r.nextSeed.reset();
    r.dailyDate = r.gameDailyDate = r.nextDailyDate;
    r.nextDailyDate = 0;
    GameRandom::seed(r.seed);
    r.replay = Replay();
    r.replay.version = kEkimaeVersion;
    r.replay.stage = stage;
    r.replay.seed = static_cast<std::uint32_t>(r.seed);  // every seed of a game is 32-bit
    Tutorial::init();
    // Bit i stands for page i and is set when the tutorial has no such page left to show: pages 0
    // and 2 add 1 + 4 = 5.
    for (int i = 0; i < kGameTutorialPages; ++i) {
        if (Tutorial::getTutorial("game_init" + std::to_string(i)) == Tutorial::kNoPage)
            r.replay.tutorialSeen |= 1 << i;
    }
    r.frame = 0;
    r.tooLarge = false;
    r.writeFailed = false;
    r.closed = false;
    r.recording = r.destination != Destination::None;
    engine::Director* director = engine::Director::getInstance();
    director->getTouchDispatcher()->setObserver(
        [](engine::TouchDispatcher::Phase phase,
           const std::vector<engine::TouchDispatcher::TouchPoint>& points) {
            recorder().touches(phase, points);
        });
    // The observer is the static recorder, so the pointer outlives the scene. It is set even
    // without a destination; the handlers then drop their input because `recording` is false.
    director->getDesktopInput()->setObserver(&r);
}

void frameStarted(float dt) {
    Recorder& r = recorder();
    if (!r.recording) return;
    // The number is taken before the count goes up, so the first call gets 2, the same number as
    // input that came just before it.
    const int now = r.nextFrame();
    ++r.frame;
    // A time is stored when it differs from the last one stored: 0.02, 0.02, 0.03 on frames 2, 3
    // and 4 leave entries for 2 and 4.
    if (r.replay.frameTimes.empty() || r.replay.frameTimes.rbegin()->second != dt)
        r.replay.frameTimes[now] = dt;
}

// After ten updates nextFrame() is 12. A normal end stores 11 frames, the last one that ran; a
// closed window stores 12, the frame its "close" line carries.
void gameEnded(const GameOutcome& outcome) {
    Recorder& r = recorder();
    // Comes before the recording check, so a daily score is kept with recording switched off too.
    // A game without an end is not counted.
    if (r.dailyDate && outcome.end != GameOutcome::End::None) {
        keepDailyScore(r.dailyDate, outcome.score);
        // Keeps a second call from entering the score again; gameDailyDate stays, as the result
        // text still asks for it.
        r.dailyDate = 0;
    }
    if (!r.recording) return;
    r.recording = false;
    if (engine::Director* director = engine::Director::getInstanceIfExists()) {
        director->getTouchDispatcher()->setObserver(nullptr);
        director->getDesktopInput()->setObserver(nullptr);
    }
    if (r.frame == 0) return;  // a game that never ran a frame has nothing to replay
    // A playback runs up to the close's frame, which ends it before that frame as the window did.
    r.replay.frames = r.nextFrame() - (r.closed ? 0 : 1);
    r.replay.result = resultLine(outcome, static_cast<unsigned>(r.seed));
    r.write();
}

// Marks an unfinished game as quit and adds the "close" line; the file itself is written later by
// gameEnded. The `closed` flag keeps a repeated call from adding a second line.
void windowClosed() {
    GameOutcome& outcome = lastGameOutcome();
    if (outcome.stage != 0 && outcome.end == GameOutcome::End::None) outcome.end = GameOutcome::End::Quit;
    Recorder& r = recorder();
    if (!r.recording || r.closed) return;
    r.line("close");
    r.closed = true;
}

}  // namespace GameRecorder

void pruneReplays(const std::string& folder, int keep) {
    std::vector<std::filesystem::path> replays;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives no entries instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".replay" && entry.is_regular_file(error))
            replays.push_back(entry.path());
    }
    if (static_cast<int>(replays.size()) <= keep) return;
    std::sort(replays.begin(), replays.end());
    // Removes from the front, the oldest names: with 12 files and `keep` at 10, i = 0 and 1 pass
    // the test and 2 + 10 < 12 ends it.
    for (size_t i = 0; i + static_cast<size_t>(keep) < replays.size(); ++i)
        std::filesystem::remove(replays[i], error);
}
