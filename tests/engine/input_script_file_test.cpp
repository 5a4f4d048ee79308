// Input scripts as files: what a good one feeds, and how a bad line is reported.
#include "engine/input/InputScriptFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/DesktopInput.h"
#include "engine/scene/Director.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

// Logs keys, wheel turns and touches as short strings in the order they arrive, so that a whole
// frame can be compared as text. Numbers are cut to integers: a wheel turn of 1.5 is logged as
// wheel1.
class Recorder : public engine::DesktopInputHandler, public engine::TargetedTouchHandler {
public:
    void onKeyPressed(engine::Key key) override { log.push_back("key" + std::to_string(static_cast<int>(key))); }
    void onMouseWheel(float notches, const engine::Vec2& p) override {
        log.push_back("wheel" + std::to_string(static_cast<int>(notches)) + "@" + std::to_string(static_cast<int>(p.x)) +
                      "," + std::to_string(static_cast<int>(p.y)));
    }
    bool onTouchBegan(engine::Touch* t) override { return note("down", t); }
    void onTouchMoved(engine::Touch* t) override { note("move", t); }
    void onTouchEnded(engine::Touch* t) override { note("up", t); }
    // Returns true for onTouchBegan to hand on as its answer; the move and end hooks ignore it.
    bool note(const char* what, engine::Touch* t) {
        log.push_back(what + std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                      std::to_string(static_cast<int>(t->getLocation().y)));
        return true;
    }
    std::vector<std::string> log;
};

using InputScriptFileTest = EngineTest;

TEST_F(InputScriptFileTest, AGoodScriptFeedsEachActionBeforeItsFrame) {
    // The text mixes a comment line, a blank line, a trailing comment, leading spaces and a tab,
    // and its frames are out of order: 3 comes before 1 and 2.
    const std::string text =
        "# a short game\n"
        "\n"
        "3 tap 600 1016   # the quit button\n"
        "1 key pageup\n"
        "2 drag 100 170 300 170 2\n"
        "  6\twheel 1.5\n"
        "6 wheel -2 10 20\n";
    engine::InputScript script;
    std::string problem;
    ASSERT_TRUE(engine::parseInputScript(text, "game.txt", script, problem)) << problem;

    Recorder recorder;
    engine::Director::getInstance()->getDesktopInput()->addHandler(&recorder);
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(&recorder, 0, true);
    std::vector<std::string> all;
    for (int frame = 1; frame <= script.lastFrame(); ++frame) {
        recorder.log.clear();
        script.deliver(frame);
        // Joins at most two entries, which is enough here: the busiest frames, 3, 4 and 6, have
        // two each.
        all.push_back(std::to_string(frame) + ":" + (recorder.log.empty() ? "" : recorder.log[0]) +
                      (recorder.log.size() > 1 ? " " + recorder.log[1] : ""));
    }
    // The tap presses at 3 and lifts at 4. The two-step drag presses at 2, moves to 200 and 300 at
    // 3 and 4, and lifts at 5. In frame 3 the tap's entry comes first because its line does, and a
    // wheel line without a point lands at 320,568.
    EXPECT_EQ(all, (std::vector<std::string>{"1:key0", "2:down100,170", "3:down600,1016 move200,170",
                                             "4:up600,1016 move300,170", "5:up300,170", "6:wheel1@320,568 wheel-2@10,20"}));
    // The recorder lives on the stack, so both registrations must end before it does.
    engine::Director::getInstance()->getTouchDispatcher()->removeHandler(&recorder);
    engine::Director::getInstance()->getDesktopInput()->removeHandler(&recorder);
}

TEST_F(InputScriptFileTest, ABadLineIsNamedByItsNumberAndNothingIsKept) {
    // In the last case the escape byte must come back as the four visible characters \x1b, not as
    // a raw control byte in the message.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tap 1 2", "s line 2: \"tap\" is not a frame number (1 or more)"},
        {"0 tap 1 2", "s line 2: \"0\" is not a frame number (1 or more)"},
        {"5", "s line 2: an action (tap, drag, key, wheel, touch, button or close) must follow the frame number"},
        {"5 tap 1", "s line 2: write FRAME tap X Y"},
        {"5 tap 1 y", "s line 2: \"y\" is not a number"},
        {"5 tap 1 nan", "s line 2: \"nan\" is not a number"},
        {"5 drag 1 2 3", "s line 2: write FRAME drag X1 Y1 X2 Y2 [STEPS]"},
        {"5 drag 1 2 3 4 0", "s line 2: the steps of a drag are a whole number from 1 to 600"},
        {"5 drag 1 2 3 4 2.5", "s line 2: the steps of a drag are a whole number from 1 to 600"},
        {"5 key f2", "s line 2: \"f2\" is not a key (pageup, pagedown, up, down, left, right, plus, minus, escape, space, enter, 1, 2, 3, w, a, s, d, m, n, f1, question)"},
        {"5 key", "s line 2: write FRAME key NAME"},
        {"5 wheel 1 2", "s line 2: write FRAME wheel NOTCHES [X Y]"},
        {"5 close now", "s line 2: write FRAME close"},
        {"5 jump", "s line 2: \"jump\" is not an action (tap, drag, key, wheel, touch, button or close)"},
        {"5 \x1b[2Jjump", "s line 2: \"\\x1b[2Jjump\" is not an action (tap, drag, key, wheel, touch, button or close)"},
    };
    for (const auto& [line, expected] : cases) {
        engine::InputScript script;
        // An action from before the call: the script must come back empty, so a failed parse drops
        // this one along with the good first line.
        script.key(1, engine::Key::Up);
        std::string problem;
        // Good lines stand on both sides, so the reported number must be 2 and a valid line after
        // the bad one must not rescue the parse.
        EXPECT_FALSE(engine::parseInputScript("1 key up\n" + line + "\n9 key down\n", "s", script, problem)) << line;
        EXPECT_EQ(problem, expected);
        EXPECT_TRUE(script.empty()) << line;
    }
}

TEST_F(InputScriptFileTest, AMissingOrOversizedFileIsRefusedByName) {
    TempFolder folder;
    engine::InputScript script;
    std::string problem;
    EXPECT_FALSE(engine::readInputScriptFile(folder / "none.txt", script, problem));
    EXPECT_EQ(problem, "the script \"" + (folder / "none.txt") + "\" does not exist");

    // One byte over the limit. The content is a single comment, so nothing but its size can get it
    // refused.
    const std::string big = folder.write("big.txt", std::string(engine::kMaxInputScriptBytes + 1, '#'));
    EXPECT_FALSE(engine::readInputScriptFile(big, script, problem));
    EXPECT_NE(problem.find("more than the limit"), std::string::npos) << problem;

    // The script that answers a first game's tutorial pages (the screenshot script uses it).
    ASSERT_TRUE(engine::readInputScriptFile(EKIMAE_FIXTURE_DIR "/scripts/tutorial_pages.txt", script, problem)) << problem;
    EXPECT_EQ(script.lastFrame(), 361);

    const std::string good = folder.write("good.txt", "4 key up\n");
    ASSERT_TRUE(engine::readInputScriptFile(good, script, problem)) << problem;
    // 4 rather than 361: a successful read replaces what the script held before.
    EXPECT_EQ(script.lastFrame(), 4);
}

}  // namespace
