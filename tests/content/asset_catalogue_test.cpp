// Every picture, sheet frame, sound, font and data file the game names must be in the generated
// asset tree, found by bare name the way the game finds it: the asset root first, then the nine
// search folders in order.

#include <gtest/gtest.h>
#include <picojson.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/cache/SheetPlist.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Checks the asset tree through the engine's own loaders. ContentTest points the shared FileUtils
// at the tree before each test and puts it back afterwards; the caches and read() then find files
// by bare name through it. Tables of names built by format() are looked up as files, decoded as
// textures, or sought as frames once their plist is loaded. Because the singletons carry this
// state, a sheet has to be added before its frames can be asked for. Several tests also require
// logLines to stay empty, so a load that succeeds but logs something fails as well.
constexpr std::size_t kTestFileLimit = std::size_t(1) << 24;

// Handed to setSearchPaths() as a list whose order is the order of the search.
const std::vector<std::string> kSearchFolders = {"effect", "map",   "MenuButton", "slider", "sounds",
                                                 "telop",  "train", "ui",         "test"};

// The buffer holds 127 characters and the terminator; snprintf cuts what is longer. The pattern
// may itself come from an earlier call, as for the chara names below.
std::string format(const char* pattern, auto... args) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// Pictures the station's sprite batches draw: they must all be frames of one sheet.
std::vector<std::string> stationFrames() {
    std::vector<std::string> names = {
        "base_upper.png",      "base_upper0.png",   "base_upper1.png",       "base_upper2.png",
        "base_upper3.png",     "base_upper_l.png",  "base_upper_r.png",      "base_upper_lu.png",
        "base_lower.png",      "base_lower_half.png", "slope_lower.png",     "slope_upper.png",
        "ground_rail_upper.png", "ground_rail_right.png", "exit_upper_l.png", "exit_upper_u.png",
        "null.png"};
    for (int colour = 0; colour < 8; ++colour) {
        for (const char* facing : {"ld", "lu"}) {
            // The doubled percent sign leaves a %d for the second call: colour 0 and "lu" give
            // "chara0_lu%d.png", and the inner loop makes chara0_lu0.png to chara0_lu4.png of it.
            const std::string pattern = format("chara%d_%s%%d.png", colour, facing);
            for (int frame = 0; frame < 5; ++frame) names.push_back(format(pattern.c_str(), frame));
        }
    }
    for (int type = 0; type < 4; ++type) {
        const std::string train = format("train%d", type);
        // Each segment has an upper, a lower and an open upper picture, so a train type adds 9
        // names and the four types 36.
        for (int segment = 0; segment < 3; ++segment) {
            names.push_back(format("%s_%d_%s.%s", train.c_str(), segment, "upper", "png"));
            names.push_back(format("%s_%d_%s.%s", train.c_str(), segment, "lower", "png"));
            names.push_back(format("%s_%d_upper_open.%s", train.c_str(), segment, "png"));
        }
    }
    return names;
}

std::vector<std::string> routeMapFrames() {
    std::vector<std::string> names = {"home_clear.png", "home_none.png"};
    // Runs to 13 inclusive, which with the two home pictures makes 16 frames.
    for (int i = 0; i <= 13; ++i) names.push_back(format("building%d.png", i));
    return names;
}

std::vector<std::string> namedFiles() {
    std::vector<std::string> names = {
        "object_pack.plist", "object_pack.png", "map_object.plist", "map_object.png",
        "back.png", "ground_tile.png", "object_sheet.png", "back_map00.png",
        "score2.png", "border_under.png", "slider_groove.png", "border_upper.png", "dialog.png", "button_green.png",
        "bar.png", "bar_base.png", "bar_value.png", "wood.png", "wood_sprite.png",
        "telop_rush.png", "telop_failed.png", "telop_quit.png", "telop_angry.png", "telop_slip.png",
        "telop_result0.png", "telop_result1.png", "telop_result2.png", "start_back.png", "title_telop.png",
        "tutorial0.png", "tutorial1.png", "rounded-mplus-1c-black-train.ttf",
        "bgm_main.mp3", "bgm_title.mp3", "dialog_open.mp3",
        "se_train_movein.mp3", "se_trainbell.mp3", "se_trainin.mp3", "se_trainin5.mp3", "se_trainmoveout.mp3",
        "se_trainopen.mp3", "se_crowd.mp3", "se_fever.mp3", "se_rush.mp3", "se_crowd_bgm.mp3", "se_trimm.mp3",
        "se_gameover.mp3", "se_gameover2.mp3", "se_boo.mp3", "se_warning.mp3"};
    // Five files for each number from 0 to 2, 15 in all. The button pictures have an English twin
    // with "_en" before the extension.
    for (int i = 0; i < 3; ++i) {
        names.push_back(format("bar%d.png", i));
        names.push_back(format("trim%d.png", i));
        names.push_back(format("button%d.png", i));
        names.push_back(format("button%d_en.png", i));
        names.push_back(format("legend_list%d.json", i));
    }
    for (const char* button : {"btn_upper", "btn_lower", "btn_setting", "btn_back", "btn_close"}) {
        names.push_back(format("%s.png", button));
        names.push_back(format("%s_select.png", button));
    }
    for (const char* button : {"button_start", "button_legend"}) {
        // Two states in two languages give four files per button, the suffix "_en" coming last.
        for (const char* pattern : {"%s.png", "%s_select.png", "%s_en.png", "%s_select_en.png"}) {
            names.push_back(format(pattern, button));
        }
    }
    return names;
}

// The generated tree, searched as the game searches it.
class ContentTest : public EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, and only then is the tree put in place, so that its
        // own setup cannot replace these settings.
        EngineTest::SetUp();
        FileUtils::getInstance()->setAssetRoot(EKIMAE_ASSET_DIR);
        FileUtils::getInstance()->setSearchPaths(kSearchFolders);
    }
    // FileUtils is a singleton and outlives the test. Without this the next test in the same
    // process would still search the asset tree. It is undone in the opposite order, before the
    // base fixture goes.
    void TearDown() override {
        FileUtils::getInstance()->setAssetRoot(FileUtils::defaultAssetRoot());
        FileUtils::getInstance()->setSearchPaths({});
        EngineTest::TearDown();
    }
    // A failed read becomes an empty string, so the caller sees it as text that does not parse.
    // The limit passed on is 1 << 24 = 16777216.
    static std::string read(const std::string& name) { return FileUtils::getInstance()->readFile(name, kTestFileLimit).value_or(""); }
};

TEST_F(ContentTest, EveryNamedFileIsFoundThroughTheSearchPaths) {
    for (const auto& name : namedFiles()) {
        // Goes on after a missing file, so one run names the others too.
        EXPECT_TRUE(FileUtils::getInstance()->isFileExist(name)) << name << " is missing from " << EKIMAE_ASSET_DIR;
    }
}

TEST_F(ContentTest, EveryNamedPictureDecodes) {
    for (const auto& name : namedFiles()) {
        // The length is tested first: size() is unsigned, so for a shorter name size() - 4 would
        // wrap round to a huge position and compare() would throw.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
        Texture* texture = TextureCache::getInstance()->addImage(name);
        // Has to stop the test here, since the next line uses the pointer.
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_GT(texture->getPixelsWide(), 0) << name;
    }
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(ContentTest, EveryFileLivesInExactlyOneFolder) {
    std::map<std::string, std::vector<std::string>> seen;
    for (const auto& entry : fs::recursive_directory_iterator(EKIMAE_ASSET_DIR)) {
        if (entry.is_regular_file()) {
            // Notes the name of the folder the file is in. A second entry under the same name
            // means that the search order would hide one of the two.
            seen[entry.path().filename().string()].push_back(entry.path().parent_path().filename().string());
        }
    }
    // Keeps an empty tree from passing because the loop had nothing to look at.
    ASSERT_FALSE(seen.empty());
    for (const auto& [name, folders] : seen) EXPECT_EQ(folders.size(), 1u) << name << " is in several folders";
}

struct SheetCase {
    const char* plist;
    // Names the function instead of holding its result, so the table is built inside the test that
    // uses it.
    std::vector<std::string> (*frames)();
};

// ContentTest already brings testing::Test with it. WithParamInterface adds only the parameter,
// where TestWithParam would bring in a second Test base.
class SheetFrames : public ContentTest, public testing::WithParamInterface<SheetCase> {};

TEST_P(SheetFrames, LoadWithEveryNamedPictureInsideTheTexture) {
    // The frames are found by name only after their sheet has been added, so a failure here ends
    // the test.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(GetParam().plist));
    for (const auto& name : GetParam().frames()) {
        const SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) {
            ADD_FAILURE() << name << " is not a frame of " << GetParam().plist;
            // Skips the checks that need the frame but still looks at the remaining names.
            continue;
        }
        const Rect& r = frame->getRect();
        const Texture* texture = frame->getTexture();
        // The check below takes width and height as they lie in the texture, which holds only for
        // a frame stored unrotated.
        EXPECT_FALSE(frame->isRotated()) << name;
        EXPECT_TRUE(r.origin.x >= 0 && r.origin.y >= 0 && r.size.width > 0 && r.size.height > 0 &&
                    r.origin.x + r.size.width <= texture->getPixelsWide() &&
                    r.origin.y + r.size.height <= texture->getPixelsHigh())
            << name << " lies outside its texture";
    }
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_P(SheetFrames, DoNotOverlap) {
    std::string error;
    // Reads the plist itself instead of asking the cache, because the test needs the whole list of
    // frames, including those no table names.
    const auto sheet = parseSheetPlist(read(GetParam().plist), error);
    ASSERT_TRUE(sheet) << error;
    const auto& frames = sheet->frames;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Starting at i + 1 takes each pair once and never compares a frame with itself: 4 frames
        // make 6 pairs.
        for (std::size_t j = i + 1; j < frames.size(); ++j) {
            const Rect& a = frames[i].rect;
            const Rect& b = frames[j].rect;
            // Apart on one axis is enough. The comparison lets edges touch: a frame from 0 with
            // width 32 and one from 32 give 32 <= 32.
            const bool apart = a.origin.x + a.size.width <= b.origin.x || b.origin.x + b.size.width <= a.origin.x ||
                               a.origin.y + a.size.height <= b.origin.y || b.origin.y + b.size.height <= a.origin.y;
            EXPECT_TRUE(apart) << frames[i].name << " overlaps " << frames[j].name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetFrames,
                         testing::Values(SheetCase{"object_pack.plist", stationFrames},
                                         SheetCase{"map_object.plist", routeMapFrames}));

TEST_F(ContentTest, TrainSegmentsShareOneSizePerPart) {
    // The game anchors every upper picture at (0.5, 0.414) and every lower one at (0.5, 1.435):
    // a segment drawn at another size would stand off its rail.
    std::string error;
    const auto sheet = parseSheetPlist(read("object_pack.plist"), error);
    ASSERT_TRUE(sheet) << error;
    // Equal sizes fall together in a set. The floats are compared exactly, so even a difference of
    // a fraction makes a second entry and fails the test.
    std::set<std::pair<float, float>> upper, lower;
    for (const auto& frame : sheet->frames) {
        // Keeps names that begin with "train". Open upper pictures have no "_lower" in them and so
        // must share the size of the closed ones.
        if (frame.name.rfind("train", 0) != 0) continue;
        (frame.name.find("_lower") != std::string::npos ? lower : upper)
            .insert({frame.rect.size.width, frame.rect.size.height});
    }
    // Exactly one, so a sheet without such pictures fails too.
    EXPECT_EQ(upper.size(), 1u);
    EXPECT_EQ(lower.size(), 1u);
}

TEST_F(ContentTest, NamesWrittenInTheGameSourcesExist) {
    // Plain file names in string literals of src/ (patterns with % are built at run time and
    // covered by the tables above; station maps come with the maps).
    static const std::regex literal(R"re("([A-Za-z0-9_\-]+\.(png|mp3|plist|json|ttf))")re");
    // Both sheets must be in the cache before the scan, or names that exist only as frames would
    // be reported as missing.
    for (const char* plist : {"object_pack.plist", "map_object.plist"}) {
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist));
    }
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(EKIMAE_SOURCE_DIR) / "src")) {
        if (!entry.is_regular_file()) continue;
        const std::string code = FileUtils::getInstance()->readFile(entry.path().string(), kTestFileLimit).value_or("");
        // The iterator reads from code without copying it, so the string has to live as long as
        // the loop.
        for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
            const std::string name = (*it)[1].str();
            // A file is looked for first; the frame cache is asked only when there is none.
            const bool found = FileUtils::getInstance()->isFileExist(name) ||
                               SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
            EXPECT_TRUE(found) << name << " (named in " << entry.path().filename() << ") is not in the assets";
        }
    }
}

class LegendFile : public ContentTest, public testing::WithParamInterface<int> {};

TEST_P(LegendFile, ParsesWithTenEntriesRankedFromZero) {
    const std::string name = format("legend_list%d.json", GetParam());
    picojson::value root;
    // parse() returns the error text, empty on success. A list that could not be read arrives as
    // an empty string and fails here.
    const std::string error = picojson::parse(root, read(name));
    ASSERT_TRUE(error.empty()) << name << ": " << error;
    ASSERT_TRUE(root.is<picojson::object>());
    const auto& array = root.get("array");
    ASSERT_TRUE(array.is<picojson::array>());
    const auto& entries = array.get<picojson::array>();
    // Stops the test, since the ranks below are checked against positions in a list of ten.
    ASSERT_EQ(entries.size(), 10u);
    // Higher than the scores to come, so the first comparison has something to fall below.
    double previousScore = 1e18;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        // get<T>() may only be called with the type the value has, so the three are checked before
        // any is read. Numbers are double in picojson, whole ones too.
        ASSERT_TRUE(e.get("rank").is<double>() && e.get("name").is<std::string>() && e.get("score").is<double>());
        EXPECT_EQ(static_cast<int>(e.get("rank").get<double>()), static_cast<int>(i));
        EXPECT_FALSE(e.get("name").get<std::string>().empty());
        const double score = e.get("score").get<double>();
        EXPECT_LT(score, previousScore) << "scores fall with the rank";
        // Carries the score to the next round: each entry is measured against the one just before
        // it, which is enough to show that the whole list falls.
        previousScore = score;
    }
}

// One case for each legend_list file that namedFiles() counts up in its loop; a fourth list needs
// a change in both places.
INSTANTIATE_TEST_SUITE_P(Stations, LegendFile, testing::Values(0, 1, 2));

}  // namespace
