// Every picture, sheet frame, sound, font and data file the game names must be in the generated
// asset tree, found by bare name the way the game finds it: the asset root first, then the nine
// search folders in order.

#include <gtest/gtest.h>
#include <picojson.h>
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks the asset tree with small readers of its own, without the game's engine. Tables of names,
// partly spelled out and partly built by format(), are looked up as files through findAsset() or
// as frames in a sheet read by loadSheet(). The sheet tests also compare the size a plist claims
// with the one in the PNG header, then check that frames lie inside the texture and apart from
// each other. Further tests scan the sources for file names and check the order of the legend
// lists. A lookup that fails gives an empty value, which the tests turn into a failure with the
// name in it.
const std::vector<std::string> kSearchFolders = {"effect", "map",   "MenuButton", "slider", "sounds",
                                                 "telop",  "train", "ui",         "test"};

// The lookup order of the game's file utilities, kept local until those are in this branch.
std::string findAsset(const std::string& name) {
    const fs::path root = EKIMAE_ASSET_DIR;
    if (fs::is_regular_file(root / name)) return (root / name).string();
    // The order counts: the first folder that has the name wins, and a file directly in the root
    // wins over them all.
    for (const auto& folder : kSearchFolders) {
        if (fs::is_regular_file(root / folder / name)) return (root / folder / name).string();
    }
    // The empty string means "not found"; callers test for it with empty().
    return {};
}

std::string readAll(const std::string& path) {
    // Binary mode keeps the bytes as they are, which pngSize() relies on. A file that cannot be
    // opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// snprintf cuts the result at 127 characters plus the terminator, so a longer name would come back
// shortened.
std::string format(const char* pattern, auto... args) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// In pixels of the texture. x + w and y + h are the first column and row past the rectangle.
struct Rect {
    int x, y, w, h;
};

// Frame rectangles of a TexturePacker format-2 sheet, and its texture size.
struct Sheet {
    // Keyed by picture name, so a name that occurs twice in the plist keeps the later rectangle.
    std::map<std::string, Rect> frames;
    std::string texture;
    // Width and height stay 0 when the metadata holds no size of two numbers, and the comparison
    // with the PNG then fails.
    int width = 0;
    int height = 0;
};

// Picks the whole numbers out of a plist string: "{{2,3},{64,32}}" gives 2, 3, 64, 32. A fraction
// such as 1.5 would count as two numbers, 1 and 5, and so break the callers' check of the count.
std::vector<int> numbersIn(const std::string& text) {
    std::vector<int> out;
    static const std::regex number("-?[0-9]+");
    for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it) {
        out.push_back(std::stoi(it->str()));
    }
    return out;
}

// In a plist dict a key and its value are neighbours, not parent and child, so the value is the
// node after the matching key. A missing key gives a null node, on which further pugixml lookups
// give null nodes or empty text, so calls can be chained without checks between.
pugi::xml_node valueOf(const pugi::xml_node& dict, const std::string& key) {
    for (auto node = dict.first_child(); node; node = node.next_sibling()) {
        if (std::string(node.name()) == "key" && node.text().as_string() == key) return node.next_sibling();
    }
    return {};
}

// Walks plist, dict, then "frames" and "metadata". A plist that is missing or does not parse gives
// a sheet without frames, so callers assert that there are some before they trust the rest.
Sheet loadSheet(const std::string& plistName) {
    Sheet sheet;
    pugi::xml_document doc;
    const std::string path = findAsset(plistName);
    if (path.empty() || !doc.load_file(path.c_str())) return sheet;
    const auto top = doc.child("plist").child("dict");
    const auto frames = valueOf(top, "frames");
    // Asking for the next sibling named "key" steps over the value that lies between two keys.
    for (auto key = frames.child("key"); key; key = key.next_sibling("key")) {
        const auto rect = numbersIn(valueOf(key.next_sibling(), "frame").text().as_string());
        // An entry without exactly four numbers is left out and shows up later as a missing frame,
        // if its name is in a table.
        if (rect.size() == 4) sheet.frames[key.text().as_string()] = {rect[0], rect[1], rect[2], rect[3]};
    }
    const auto meta = valueOf(top, "metadata");
    sheet.texture = valueOf(meta, "textureFileName").text().as_string();
    const auto size = numbersIn(valueOf(meta, "size").text().as_string());
    if (size.size() == 2) {
        sheet.width = size[0];
        sheet.height = size[1];
    }
    return sheet;
}

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::string& path) {
    const std::string bytes = readAll(path);
    // A PNG starts with 8 signature bytes, then the length and type of the first chunk, 4 bytes
    // each. Width is at 16 to 19 and height at 20 to 23, hence the 24. The letters "PNG" follow
    // one leading byte. {0, 0} stands for "not a PNG".
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](std::size_t at) {
        // The most significant byte comes first: 00 00 04 00 is 4 << 8 = 1024. Without the casts a
        // byte from 0x80 up could be negative as a char and fill the higher bits with ones.
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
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
            // Filled in two passes: %%d survives the first as %d, so colour 3 and "ld" give
            // "chara3_ld%d.png", and frame 4 then gives "chara3_ld4.png". The loops add 8 * 2 * 5
            // = 80 names.
            const std::string pattern = format("chara%d_%s%%d.png", colour, facing);
            for (int frame = 0; frame < 5; ++frame) names.push_back(format(pattern.c_str(), frame));
        }
    }
    for (int type = 0; type < 4; ++type) {
        const std::string train = format("train%d", type);
        // Three pictures per segment, such as train2_0_upper.png, train2_0_lower.png and
        // train2_0_upper_open.png; 4 * 3 * 3 = 36 names.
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
    // The bound is inclusive: building0 to building13 are 14 pictures.
    for (int i = 0; i <= 13; ++i) names.push_back(format("building%d.png", i));
    return names;
}

std::vector<std::string> namedFiles() {
    std::vector<std::string> names = {
        "object_pack.plist", "object_pack.png", "map_object.plist", "map_object.png",
        "back.png", "ground_tile.png", "object_sheet.png", "back_map00.png",
        "score2.png", "border_under.png", "border_upper.png", "dialog.png", "button_green.png",
        "bar.png", "bar_base.png", "bar_value.png", "wood.png", "wood_sprite.png",
        "telop_rush.png", "telop_failed.png", "telop_angry.png", "telop_slip.png",
        "telop_result0.png", "telop_result1.png", "telop_result2.png", "start_back.png", "title_telop.png",
        "tutorial0.png", "tutorial1.png", "rounded-mplus-1c-black-train.ttf",
        "bgm_main.mp3", "bgm_title.mp3", "dialog_open.mp3",
        "se_train_movein.mp3", "se_trainbell.mp3", "se_trainin.mp3", "se_trainin5.mp3", "se_trainmoveout.mp3",
        "se_trainopen.mp3", "se_crowd.mp3", "se_fever.mp3", "se_rush.mp3", "se_crowd_bgm.mp3", "se_trimm.mp3",
        "se_gameover.mp3", "se_gameover2.mp3", "se_boo.mp3"};
    // These families are numbered 0 to 2. The legend lists must match the values given to
    // LegendFile at the end.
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
        // The language suffix comes after the state: button_start_select_en.png, not
        // button_start_en_select.png.
        for (const char* pattern : {"%s.png", "%s_select.png", "%s_en.png", "%s_select_en.png"}) {
            names.push_back(format(pattern, button));
        }
    }
    return names;
}

TEST(AssetCatalogue, EveryNamedFileIsFoundThroughTheSearchPaths) {
    for (const auto& name : namedFiles()) {
        // EXPECT instead of ASSERT, so one run lists the missing names together.
        EXPECT_FALSE(findAsset(name).empty()) << name << " is missing from " << EKIMAE_ASSET_DIR;
    }
}

// Files are asked for by bare name, so of two with the same name in different folders the later
// one in the search order could not be reached.
TEST(AssetCatalogue, EveryFileLivesInExactlyOneFolder) {
    std::map<std::string, std::vector<std::string>> seen;
    for (const auto& entry : fs::recursive_directory_iterator(EKIMAE_ASSET_DIR)) {
        if (entry.is_regular_file()) {
            seen[entry.path().filename().string()].push_back(entry.path().parent_path().filename().string());
        }
    }
    // An empty tree would pass the loop below without checking anything.
    ASSERT_FALSE(seen.empty());
    for (const auto& [name, folders] : seen) EXPECT_EQ(folders.size(), 1u) << name << " is in several folders";
}

struct SheetCase {
    const char* plist;
    // A pointer to the function that builds the table, called only when the test runs.
    std::vector<std::string> (*frames)();
};

class SheetFrames : public testing::TestWithParam<SheetCase> {};

TEST_P(SheetFrames, HoldEveryNamedPictureInsideTheTexture) {
    const Sheet sheet = loadSheet(GetParam().plist);
    ASSERT_FALSE(sheet.frames.empty()) << GetParam().plist << " has no frames";
    const std::string texture = findAsset(sheet.texture);
    ASSERT_FALSE(texture.empty()) << "texture " << sheet.texture << " is missing";
    const auto [w, h] = pngSize(texture);
    // The rectangles are checked against the real picture below, so the plist's own idea of its
    // size has to agree first.
    EXPECT_EQ(w, sheet.width);
    EXPECT_EQ(h, sheet.height);
    for (const auto& name : GetParam().frames()) {
        const auto it = sheet.frames.find(name);
        if (it == sheet.frames.end()) {
            ADD_FAILURE() << name << " is not a frame of " << GetParam().plist;
            // There is no rectangle to look at for a missing frame; going on reports the other
            // names as well.
            continue;
        }
        const Rect& r = it->second;
        // Touching the edge is allowed: in a texture 1024 wide, x = 1000 with w = 24 fits, w = 25
        // does not.
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= w && r.y + r.h <= h)
            << name << " lies outside " << sheet.texture;
    }
}

TEST_P(SheetFrames, DoNotOverlap) {
    const Sheet sheet = loadSheet(GetParam().plist);
    // Copied out of the map so that pairs can be taken by index. This covers the frames the sheet
    // holds, named in a table or not.
    std::vector<std::pair<std::string, Rect>> frames(sheet.frames.begin(), sheet.frames.end());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (std::size_t j = i + 1; j < frames.size(); ++j) {
            const Rect& a = frames[i].second;
            const Rect& b = frames[j].second;
            // Two rectangles are apart when one ends before the other begins on either axis.
            // Sharing an edge counts as apart: x = 0, w = 10 next to x = 10 gives 10 <= 10.
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << frames[i].first << " overlaps " << frames[j].first;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetFrames,
                         testing::Values(SheetCase{"object_pack.plist", stationFrames},
                                         SheetCase{"map_object.plist", routeMapFrames}));

TEST(AssetCatalogue, TrainSegmentsShareTheirSizePerPart) {
    // The game anchors every upper picture at (0.5, 0.414) and every lower one at (0.5, 1.435):
    // a segment drawn at another size would stand off its rail.
    const Sheet sheet = loadSheet("object_pack.plist");
    // A set keeps equal sizes once, so one entry means one common size. No entry means the part
    // has no frames, which fails too.
    std::set<std::pair<int, int>> upper, lower;
    for (const auto& [name, rect] : sheet.frames) {
        // rfind with position 0 matches only at the start of the name. What is a train but not
        // "_lower" goes to the upper set, so pictures with open doors must have the size of the
        // closed ones.
        if (name.rfind("train", 0) != 0) continue;
        (name.find("_lower") != std::string::npos ? lower : upper).insert({rect.w, rect.h});
    }
    EXPECT_EQ(upper.size(), 1u);
    EXPECT_EQ(lower.size(), 1u);
}

TEST(AssetCatalogue, NamesWrittenInTheGameSourcesExist) {
    // Plain file names in string literals of src/ (patterns with % are built at run time and
    // covered by the tables above; station maps come with the maps).
    static const std::regex literal(R"re("([A-Za-z0-9_\-]+\.(png|mp3|plist|json|ttf))")re");
    // A name in the code may be a frame instead of a file. Frames have no file of their own, so
    // both sheets are asked as well.
    const Sheet station = loadSheet("object_pack.plist");
    const Sheet routeMap = loadSheet("map_object.plist");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(EKIMAE_SOURCE_DIR) / "src")) {
        if (!entry.is_regular_file()) continue;
        const std::string code = readAll(entry.path().string());
        for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
            // Group 1 is the name without its quotes; group 0 would include them.
            const std::string name = (*it)[1].str();
            const bool found = !findAsset(name).empty() || station.frames.count(name) || routeMap.frames.count(name);
            EXPECT_TRUE(found) << name << " (named in " << entry.path().filename() << ") is not in the assets";
        }
    }
}

class LegendFile : public testing::TestWithParam<int> {};

TEST_P(LegendFile, ParsesWithTenEntriesRankedFromZero) {
    const std::string name = format("legend_list%d.json", GetParam());
    const std::string path = findAsset(name);
    ASSERT_FALSE(path.empty()) << name;
    picojson::value root;
    const std::string error = picojson::parse(root, readAll(path));
    ASSERT_TRUE(error.empty()) << name << ": " << error;
    ASSERT_TRUE(root.is<picojson::object>());
    const auto& array = root.get("array");
    ASSERT_TRUE(array.is<picojson::array>());
    const auto& entries = array.get<picojson::array>();
    ASSERT_EQ(entries.size(), 10u);
    // Starts above any score expected, so that the first entry passes the comparison.
    double previousScore = 1e18;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        // The types must be settled before get<T>() is called below. picojson holds numbers as
        // double, so the rank is read as one and cast.
        ASSERT_TRUE(e.get("rank").is<double>() && e.get("name").is<std::string>() && e.get("score").is<double>());
        EXPECT_EQ(static_cast<int>(e.get("rank").get<double>()), static_cast<int>(i));
        EXPECT_FALSE(e.get("name").get<std::string>().empty());
        const double score = e.get("score").get<double>();
        // Strictly less: two equal scores in a row fail.
        EXPECT_LT(score, previousScore) << "scores fall with the rank";
        previousScore = score;
    }
}

INSTANTIATE_TEST_SUITE_P(Stations, LegendFile, testing::Values(0, 1, 2));

}  // namespace
