// The legend board: rows of rank, name and score that fit our font, one log line for a broken
// file with the board still readable, and buttons that ask the owning scene to switch lists.

#include "frontend/LegendListLayer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Language.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/sdl/SoftwareCanvas.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "support/StationTest.h"
#include "support/TempFolder.h"
#include "ui/Text.h"

namespace {

// Plays both parts the board needs: the scene it hangs in and the owner it reports to. Both
// callbacks write to one list, so a test can check the order of different requests as well as
// their number.
class FakeOwner : public engine::Scene, public LegendListOwner {
public:
    static FakeOwner* create() { return engine::createObject<FakeOwner>(); }
    // The sender is what tells the two uses apart: a null sender is recorded as "close", anything
    // else as "legend button".
    void _clickLegend(engine::Ref* sender) override { calls.push_back(sender ? "legend button" : "close"); }
    void _changeLegend(int index) override { calls.push_back("change " + std::to_string(index)); }
    std::vector<std::string> calls;
};

class LegendListLayerTest : public StationTest {
protected:
    // The temporary folder joins the search paths before a list is created, so files written by a
    // test are found by their bare names, just like the shipped lists. The owner runs for one
    // frame first, so boards are added to a scene that is already running.
    void SetUp() override {
        StationTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(files.path());
        owner = FakeOwner::create();
        engine::Director::getInstance()->runWithScene(owner);
        runner.run(1);
    }
    // Each board is built, added to the owner, made visible and run for two frames before a test
    // reads it. The format turns a score of 1482 into "1482 人", and type says which tab is marked
    // as the shown one. A null list is only an EXPECT here because ASSERT cannot be used in a
    // function that returns a value.
    LegendListLayer* show(const std::string& file, int type = 0) {
        LegendListLayer* list = LegendListLayer::create(file, "%d 人", type);
        EXPECT_NE(list, nullptr);
        owner->addChild(list, 3);
        list->visibleTableView(true);
        runner.run(2);
        return list;
    }
    // The cast is not checked, so the tag has to be one that a row gives to a Text, and the cell
    // must not be null.
    static Text* textAt(engine::TableViewCell* cell, int tag) { return static_cast<Text*>(cell->getChildByTag(tag)); }
    static std::string textOf(engine::TableViewCell* cell, int tag) { return textAt(cell, tag)->getLabel()->getString(); }
    // Where a text's letters lie in its parent.
    static engine::Rect letterBox(const Text* text) {
        // The label's size is unscaled, so the scale of the text is applied here, and the position
        // is taken as the centre. A label of 100 by 20 at scale 0.5 and position (200, 30) gives x
        // 175, y 25, width 50 and height 10.
        const engine::Size size = text->getLabel()->getContentSize();
        const float w = size.width * text->getScaleX(), h = size.height * text->getScaleY();
        return {text->getPosition().x - w / 2, text->getPosition().y - h / 2, w, h};
    }
    // The log lines that are not the reader's own progress lines.
    std::vector<std::string> complaints() const {
        std::vector<std::string> lines;
        for (const std::string& line : logLines) {
            // The prefix counts only at the very start of a line, while " => " drops a line
            // wherever it occurs. A new complaint worded with that arrow would go unseen by these
            // tests.
            if (line.rfind("filePath[", 0) != 0 && line.find(" => ") == std::string::npos) lines.push_back(line);
        }
        return lines;
    }

    // googletest builds a new fixture for each test, so files written by one test are not in the
    // folder of the next.
    TempFolder files;
    FakeOwner* owner = nullptr;
    engine::HeadlessRunner runner;
};

TEST_F(LegendListLayerTest, RowsShowRankNameAndScoreAndFitInsideTheRow) {
    LegendListLayer* list = show("legend_list0.json");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(complaints().empty()) << complaints().front();
    ASSERT_EQ(list->getEntries().size(), 10u);
    engine::TableViewCell* first = list->getTable()->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textOf(first, LegendListLayer::kTagRank), "1位");
    EXPECT_EQ(textOf(first, LegendListLayer::kTagName), list->getEntries()[0].name);
    EXPECT_EQ(textOf(first, LegendListLayer::kTagScore), "1482 人");
    // The file has ten entries, but only the eight rows expected to be in view are measured.
    for (std::ptrdiff_t i = 0; i < 8; ++i) {
        engine::TableViewCell* cell = list->getTable()->cellAtIndex(i);
        ASSERT_NE(cell, nullptr) << "row " << i << " is in view";
        // Starting from 0 makes the first column respect the row's left edge too. After that, each
        // column has to begin at or beyond the right end of the one before it.
        float previousRight = 0;
        for (const int tag : {LegendListLayer::kTagRank, LegendListLayer::kTagName, LegendListLayer::kTagScore}) {
            const engine::Rect box = letterBox(textAt(cell, tag));
            SCOPED_TRACE("row " + std::to_string(i) + " tag " + std::to_string(tag));
            EXPECT_GE(box.origin.x, previousRight) << "columns do not overlap";
            EXPECT_LE(box.origin.x + box.size.width, LegendListLayer::kRowWidth);
            EXPECT_GE(box.origin.y, 0);
            EXPECT_LE(box.origin.y + box.size.height, LegendListLayer::kRowHeight);
            previousRight = box.origin.x + box.size.width;
        }
    }
}

// Drawn: nothing of a row spills past the right edge of the wood (x 620) onto the black behind.
TEST_F(LegendListLayerTest, DrawnRowsStayOnTheirWood) {
    engine::SoftwareCanvas canvas({640, 1136});
    ASSERT_TRUE(canvas.isValid());
    // With a black background, any pixel that is not black right of the wood must have been drawn
    // by the board.
    engine::Director::getInstance()->setClearColor({0, 0, 0, 255});
    engine::setLanguageCode("ja");
    show("legend_list2.json");
    engine::setLanguageCode("");
    // Saving the picture is optional and has no effect on the result; it happens only when the
    // variable names a folder.
    if (const char* dir = std::getenv("EKIMAE_TEST_PNG_DIR")) canvas.savePng(std::string(dir) + "/legend_list.png");
    int spilled = 0;
    // The strip covers x 621 to 639 beside the rows, 420 lines of 19 pixels. One coloured pixel
    // among these 7980 fails the test.
    for (int y = 350; y < 770; ++y) {
        for (int x = 621; x < 640; ++x) {
            const engine::Color4B c = canvas.pixel(x, y);
            if (c.r + c.g + c.b > 0) ++spilled;
        }
    }
    EXPECT_EQ(spilled, 0);
    // An entirely black picture would also count 0 spilled pixels, so one point inside the rows
    // has to have colour.
    EXPECT_NE(canvas.pixel(300, 700).r, 0) << "the rows are drawn";
}

TEST_F(LegendListLayerTest, ABrokenFileGivesOneLineNamingItAndAReadableBoard) {
    // Next to a faulty element this one has to survive, which is why score_string.json still
    // expects 1 row. In root_array.json the same element is lost, because the fault is in the
    // file's outer shape.
    const std::string good = R"({"rank": 0, "name": "A", "score": 10})";
    // too_large.json is valid JSON padded with as many spaces as the limit allows bytes, so its
    // size alone is the reason to refuse it. The texts given for the missing file, the folder and
    // the FIFO are not used.
    const struct {
        const char* file;
        std::string text;  // null text: the file is not written
        size_t rows;
        const char* complaint;
    } cases[] = {
        {"missing.json", "", 0, "file[missing.json] is not found"},
        {"not_json.json", "rank,name,score", 0, "it is not JSON"},
        {"root_array.json", "[" + good + "]", 0, "the root is an array"},
        {"array_object.json", R"({"array": {}})", 0, "\"array\" is an object"},
        {"score_string.json", R"({"array": [{"rank": 0, "name": "A", "score": "12"}, )" + good + "]}", 1,
         "\"score\" is a string"},
        {"name_missing.json", R"({"array": [{"rank": 0, "score": 1}]})", 0, "has no \"name\""},
        {"huge_numbers.json", R"({"array": [{"rank": 0, "name": "A", "score": 1e300}]})", 1, "clamped"},
        {"long_name.json", R"({"array": [{"rank": 0, "name": ")" + std::string(4000, 'W') + R"(", "score": 1}]})", 1,
         "cut to 24"},
        {"controls.json", R"({"array": [{"rank": 0, "name": "A\n\u0001B", "score": 1}]})", 1, "control characters"},
        {"too_large.json", R"({"array": [)" + good + std::string(LegendFile::kMaxFileBytes, ' ') + "]}", 0,
         "more than the limit"},
        {"a_folder.json", "", 0, "is a folder, not a file"},
        {"a_fifo.json", "", 0, "is a FIFO, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string name = c.file;
        if (name == "a_folder.json") {
            std::filesystem::create_directories(files / name);
        } else if (name == "a_fifo.json") {
            // Opening a FIFO for reading normally waits until something opens it for writing.
            // Nothing does so here, so a reader that opened the file before looking at its kind
            // would hang the test.
            ASSERT_EQ(::mkfifo((files / name).c_str(), 0600), 0);
        } else if (name != "missing.json") {
            files.write(c.file, c.text);
        }
        // Without this, the complaints of earlier cases would be counted against the single line
        // allowed for this file.
        logLines.clear();
        LegendListLayer* list = show(c.file);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getEntries().size(), c.rows);
        const std::vector<std::string> lines = complaints();
        // Exactly one line is allowed: none would hide the fault, and a second would mean that the
        // same file is reported twice.
        ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
        EXPECT_NE(lines.back().find(c.file), std::string::npos) << lines.back();
        EXPECT_NE(lines.back().find(c.complaint), std::string::npos) << lines.back();
        // A file that exists but cannot be used must not be reported as missing, since that would
        // send the reader of the log looking for the wrong fault.
        if (name != "missing.json") {
            EXPECT_EQ(lines.back().find("not found"), std::string::npos) << lines.back();
        }
        EXPECT_TRUE(list->getTitle()->isVisible()) << "the board still shows";
        for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(c.rows); ++i) {
            EXPECT_NE(list->getTable()->cellAtIndex(i), nullptr);
        }
        // The owner is shared by all cases, so each board is taken off before the next one is
        // added.
        list->removeFromParent();
    }
}

// Row i looks for the entry with rank i and falls back to entry 0. With ranks 1, 2 and 3, row 0
// finds nothing and takes A, row 1 finds rank 1, which is A again, and row 2 finds B. C would need
// a row 3.
TEST_F(LegendListLayerTest, RowIShowsRankISoAFileFromRankOneRepeatsItsFirstEntry) {
    files.write("from_one.json", R"({"array": [{"rank": 1, "name": "A", "score": 3},
                                              {"rank": 2, "name": "B", "score": 2},
                                              {"rank": 3, "name": "C", "score": 1}]})");
    LegendListLayer* list = show("from_one.json");
    EXPECT_EQ(list->getData(0), 0) << "no rank 0: the first entry";
    EXPECT_EQ(list->getData(2), 1);
    const char* names[] = {"A", "A", "B"};
    // The rank text is the row number plus one and does not come from the entry: row 1 reads "2位"
    // although the entry it shows has rank 1.
    const char* ranks[] = {"1位", "2位", "3位"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(textOf(list->getTable()->cellAtIndex(i), LegendListLayer::kTagName), names[i]);
        EXPECT_EQ(textOf(list->getTable()->cellAtIndex(i), LegendListLayer::kTagRank), ranks[i]);
    }
    ASSERT_EQ(complaints().size(), 1u);
    EXPECT_NE(complaints()[0].find("no entry has rank 0"), std::string::npos) << complaints()[0];
}

TEST_F(LegendListLayerTest, TheBoardShowsAndHidesWhole) {
    LegendListLayer* list = show("legend_list1.json");
    list->visibleTableView(false);
    EXPECT_FALSE(list->isTableVisible());
    // Each direct child is checked, so a part added to the board later is covered as well and has
    // to follow visibleTableView.
    for (engine::Node* node : list->getChildren()) EXPECT_FALSE(node->isVisible());
    list->visibleTableView(true);
    for (engine::Node* node : list->getChildren()) EXPECT_TRUE(node->isVisible());
}

TEST_F(LegendListLayerTest, TabsAndCloseAskTheOwningScene) {
    show("legend_list2.json");
    // Taps are booked by frame number, so the first one has to lie after the frames already run.
    int frame = runner.framesRun() + 1;
    for (const float x : {144.0f, 320.0f, 496.0f, 570.0f}) {
        // The three tabs share the height 962, and the close button sits lower, at 852. The
        // comparison with 570 is exact, which works because both sides are the same literal.
        runner.tap(frame, {x, x == 570.0f ? 852.0f : 962.0f});
        frame += 3;
    }
    // The taps are 3 frames apart, so after four of them frame is 13 beyond the frames run so far.
    // These 13 frames play them all.
    runner.run(frame - runner.framesRun());
    // From left to right the tabs ask for lists 0, 1 and 2. The close button calls _clickLegend
    // with a null sender, which the fake owner writes down as "close".
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"change 0", "change 1", "change 2", "close"}));
}

TEST_F(LegendListLayerTest, EachTabIsLabelledWithItsStation) {
    // The language has to be chosen before the board is created, because the words of the tabs are
    // made along with it.
    engine::setLanguageCode("en");
    LegendListLayer* list = show("legend_list0.json");
    engine::setLanguageCode("");
    std::vector<std::string> labels;
    for (engine::Node* tab : list->getTabMenu()->getChildren()) {
        for (engine::Node* child : tab->getChildren()) {
            // A tab holds pictures as well as its name, and the dynamic cast picks out the texts.
            if (auto* text = dynamic_cast<Text*>(child)) {
                labels.push_back(text->getLabel()->getString());
                const engine::Rect box = letterBox(text);
                // The text is a child of the tab, so its box is in the tab's own coordinates, from
                // 0 to the tab's width.
                EXPECT_GE(box.origin.x, 0);
                EXPECT_LE(box.origin.x + box.size.width, tab->getContentSize().width);
            }
        }
    }
    // The order is part of the check: the place of a name here is the index that its tab passes to
    // _changeLegend.
    EXPECT_EQ(labels, (std::vector<std::string>{"Takao", "Nakano", "Shibuya"}));
}

// The picture a tab shows now.
std::string tabPicture(engine::Node* tab) {
    // Only the first visible sprite with a texture counts; hidden ones are passed over. If there
    // is none, the empty result makes the caller's search for a picture name fail.
    for (engine::Node* child : tab->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->isVisible() && sprite->getTexture()) return sprite->getTexture()->getName();
    }
    return "";
}

TEST_F(LegendListLayerTest, TabsReadAsTabsWithTheShownStationMarked) {
    // Each list is shown with its own type, and exactly the tab at that index must be marked. For
    // type 1, tabs 0 and 2 have the plain picture and tab 1 the chosen one.
    for (int type = 0; type < 3; ++type) {
        SCOPED_TRACE("list " + std::to_string(type));
        LegendListLayer* list = show("legend_list" + std::to_string(type) + ".json", type);
        const std::vector<engine::Node*>& tabs = list->getTabMenu()->getChildren();
        ASSERT_EQ(tabs.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const std::string picture = tabPicture(tabs[static_cast<size_t>(i)]);
            // The texture's name is searched rather than compared, so a folder in front of it does
            // no harm. The two names cannot be confused, because "legend_tab_chosen.png" does not
            // contain "legend_tab.png".
            EXPECT_NE(picture.find(i == type ? "legend_tab_chosen.png" : "legend_tab.png"), std::string::npos) << picture;
            // Not the close button's picture: the names are legible at a size of their own.
            EXPECT_EQ(picture.find("btn_close"), std::string::npos);
            for (engine::Node* child : tabs[static_cast<size_t>(i)]->getChildren()) {
                if (auto* text = dynamic_cast<Text*>(child)) {
                    // The height is measured after scaling, so a long name shrunk to fit its tab
                    // still has to stay at 24 or more.
                    EXPECT_GE(letterBox(text).size.height, 24.0f);
                }
            }
        }
        list->removeFromParent();
    }
}

TEST_F(LegendListLayerTest, TheTitleAndItsDateStandInsideTheBoard) {
    LegendListLayer* list = show("legend_list0.json");
    const engine::Rect title = letterBox(list->getTitle());
    // y grows upwards here, so minY is the bottom of the text, where the date line stands.
    EXPECT_GE(title.minY(), 770.0f) << "the date runs over the board's lower edge";
    EXPECT_LE(title.maxY(), 940.0f);
    EXPECT_GE(title.minX(), 20.0f);
    EXPECT_LE(title.maxX(), 620.0f);
}

// Drawn: between and behind the rows only the list's own wood shows, nothing of what is behind.
TEST_F(LegendListLayerTest, NothingShowsThroughBetweenTheRows) {
    engine::SoftwareCanvas canvas({640, 1136});
    ASSERT_TRUE(canvas.isValid());
    // The background is pure green, a colour that can be told from wood, so any gap in the board
    // shows up in the count.
    engine::Director::getInstance()->setClearColor({0, 255, 0, 255});
    show("legend_list0.json");
    int through = 0;
    for (int y = 352; y < 768; ++y) {
        for (int x = 24; x < 616; ++x) {
            const engine::Color4B c = canvas.pixel(x, y);
            // A pixel counts when it is nearly pure green. The margins catch slightly altered
            // background as well, while a colour with 60 or more of red or blue is taken as part
            // of the board.
            if (c.g > 200 && c.r < 60 && c.b < 60) ++through;
        }
    }
    EXPECT_EQ(through, 0);
}

}  // namespace
