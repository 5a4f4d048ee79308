/*
 * Runs the map checker over station maps and compares the faults it reports, first through its
 * functions and then through the check-map command with its exit status and printed text. Most
 * stations are pairs of fixture files, one per floor; others are built in memory or written to a
 * temporary folder. The checker answers with a list of findings and not with a failure, even for a
 * file it cannot load, so the tests look at the kinds, places and wording in that list. The last
 * part builds a small world directly to test the search for links that lead nowhere.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <random>
#include <set>
#include <sstream>

#include "app/CheckMapCommand.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineTest.h"
#include "support/FloorPlan.h"
#include "support/HugeMap.h"
#include "support/TMXFixtures.h"
#include "world/MapCheck.h"

namespace {

const std::string kMaps = std::string(EKIMAE_FIXTURE_DIR) + "/maps/";

// A fixture station has two floors, and the order of the files gives the floor numbers: _00 is
// floor 0, _01 is floor 1.
std::vector<std::string> station(const std::string& name) { return {kMaps + name + "_00.tmx", kMaps + name + "_01.tmx"}; }

// A multiset ignores the order of the findings but not their number, so three unreachable places
// must be reported three times.
std::multiset<MapFinding::Kind> kindsOf(const MapCheckResult& result) {
    std::multiset<MapFinding::Kind> kinds;
    for (const MapFinding& finding : result.findings) kinds.insert(finding.kind);
    return kinds;
}

// Lists the findings for the message of a failed check, which would otherwise show only bare
// kinds.
std::string describe(const MapCheckResult& result) {
    std::string text;
    for (const MapFinding& finding : result.findings) text += "\n  " + finding.file + ": " + finding.message;
    return text;
}

class MapCheckTest : public EngineTest {};

TEST_F(MapCheckTest, CleanStation) {
    const MapCheckResult result = checkMapFiles(station("clean"));
    EXPECT_TRUE(result.isClean()) << describe(result);
    EXPECT_EQ(result.floorCount, 2);
}

// Each fixture is the clean station with one fault (the names say which).
TEST_F(MapCheckTest, EveryFaultIsFound) {
    using K = MapFinding;
    // The expected kinds are complete: a finding beyond those listed fails the case just as a
    // missing one does.
    const struct {
        const char* name;
        std::multiset<MapFinding::Kind> kinds;
    } cases[] = {
        {"slope_outside", {K::SLOPE_LANDING_OUTSIDE}},
        {"group_overfull", {K::GROUP_OVERFULL, K::TARGET_NOT_COUNTED}},
        {"ten_targets", {K::TARGET_NOT_COUNTED}},
        // The game visits groups 0 .. count - 1, so it never sees the exit numbered 2.
        {"group_gap", {K::GROUP_NUMBERING, K::NO_EXIT}},
        {"unreachable", {K::UNREACHABLE, K::UNREACHABLE, K::UNREACHABLE}},
        {"rail_without_start", {K::RAIL_WITHOUT_START}},
        {"rail_without_stop", {K::RAIL_WITHOUT_STOP}},
        {"rail_without_end", {K::RAIL_WITHOUT_END}},
        {"track_numbering", {K::TRACK_NUMBERING}},
        // A second track numbered 2 is also a gap in the track numbers.
        {"track_without_platform", {K::TRACK_WITHOUT_PLATFORM, K::TRACK_NUMBERING}},
        {"stop_too_close", {K::STOP_TOO_CLOSE}},
        {"floor_size", {K::FLOOR_SIZE_DIFFERS}},
        // Without its flag layer the upper floor loses the exit, and the slope leads into a landing
        // with no way on.
        {"no_flag_layer", {K::NO_FLAG_LAYER, K::NO_EXIT, K::DEAD_END_LINK}},
        {"refused", {K::FILE_REFUSED}},
    };
    for (const auto& c : cases) {
        const MapCheckResult result = checkMapFiles(station(c.name));
        EXPECT_EQ(kindsOf(result), c.kinds) << c.name << describe(result);
    }
}

TEST_F(MapCheckTest, FindingsSayWhereInPlainWords) {
    const MapCheckResult slope = checkMapFiles(station("slope_outside"));
    ASSERT_EQ(slope.findings.size(), 1u);
    const MapFinding& finding = slope.findings[0];
    EXPECT_EQ(finding.file, kMaps + "slope_outside_01.tmx");
    // The place is also given as numbers, and they must agree with those in the message.
    EXPECT_EQ(finding.floor, 1);
    EXPECT_EQ(finding.column, 0);
    EXPECT_EQ(finding.row, 0);
    EXPECT_EQ(finding.message,
              "the slope at floor 1, column 0, row 0 rises up and would land outside the station (two cells ahead on "
              "the floor above)");

    const MapCheckResult close = checkMapFiles(station("stop_too_close"));
    ASSERT_EQ(close.findings.size(), 1u);
    // Only the telling part of the message is compared here, so the rest of its wording may
    // change.
    EXPECT_NE(close.findings[0].message.find("has 2 rail tiles before it"), std::string::npos)
        << close.findings[0].message;

    const MapCheckResult gap = checkMapFiles(station("group_gap"));
    ASSERT_FALSE(gap.findings.empty());
    EXPECT_NE(gap.findings[0].message.find("numbered 0, 2"), std::string::npos) << gap.findings[0].message;
    // A gap in the group numbers concerns the whole station, so the finding names no file.
    EXPECT_TRUE(gap.findings[0].file.empty());

    const MapCheckResult refused = checkMapFiles(station("refused"));
    ASSERT_EQ(refused.findings.size(), 1u);
    // The lower floor loads, so the one finding has to name the upper floor's file.
    EXPECT_EQ(refused.findings[0].file, kMaps + "refused_01.tmx");
    EXPECT_NE(refused.findings[0].message.find("refused_01.tmx"), std::string::npos) << refused.findings[0].message;
}

TEST_F(MapCheckTest, StagesByTheStageTable) {
    EXPECT_EQ(getStageMapFiles(1), (std::vector<std::string>{"map_takao_00.tmx", "map_takao_01.tmx"}));
    // Files are numbered from 00, so the last of the eight floors is 07.
    EXPECT_EQ(getStageMapFiles(37).size(), 8u);
    EXPECT_EQ(getStageMapFiles(37)[7], "map_shibuya_07.tmx");
    // A number without maps in the table gives an empty list and not an error.
    EXPECT_TRUE(getStageMapFiles(31).empty());
    EXPECT_TRUE(getStageMapFiles(0).empty());

    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The asset root is shared by the whole process. It is remembered here and put back before the
    // results are checked, as other tests rely on it.
    const std::string root = files->getAssetRoot();
    files->setAssetRoot(kMaps + "stage");
    // The stage table gives bare file names, which are looked up under the asset root set above.
    const MapCheckResult takao = checkMapFiles(getStageMapFiles(1));
    const MapCheckResult hino = checkMapFiles(getStageMapFiles(5));  // its maps do not exist
    files->setAssetRoot(root);
    EXPECT_TRUE(takao.isClean()) << describe(takao);
    // One refusal for each of the two floors: the check does not stop at the first file that is
    // missing.
    EXPECT_EQ(kindsOf(hino), (std::multiset<MapFinding::Kind>{MapFinding::FILE_REFUSED, MapFinding::FILE_REFUSED}));
}

// Whatever a loadable file holds, the checker answers: every TMX fixture of the loader, and
// stations of random flag codes.
TEST_F(MapCheckTest, AnyMapGetsAnAnswer) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kTMXFixtures)) {
        if (entry.path().extension() != ".tmx") continue;
        // The same file serves as both floors. What matters is that an answer comes, and none of
        // these maps makes a faultless station.
        const MapCheckResult result = checkMapFiles({entry.path().string(), entry.path().string()});
        EXPECT_FALSE(result.isClean()) << entry.path();
    }
    // A fixed seed gives the same stations on every run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 30; ++round) {
        std::vector<MapFloor> floors;
        for (int f = 0; f < 3; ++f) {
            auto map = std::make_unique<engine::TMXMap>();
            map->columns = 10;
            map->rows = 8;
            engine::TMXLayerData layer;
            layer.name = "flag";
            layer.width = 10;
            layer.height = 8;
            // 10 x 8 makes 80 cells. About a third get a random code from 0 to 127, the others get
            // 1.
            for (int i = 0; i < 80; ++i) layer.gids.push_back(random() % 3 == 0 ? random() % 128 : 1);
            map->layers.push_back(std::move(layer));
            // The map is handed over to the new object and must not be used after this line.
            floors.push_back({"random.tmx", TMXObject::createWithMap(std::move(map))});
        }
        const MapCheckResult result = checkMaps(floors);
        EXPECT_FALSE(result.isClean()) << round;
    }
}

// Peak memory of this process so far, in bytes.
std::size_t peakMemory() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives the peak in kilobytes. It never falls while the process lives, so the difference
    // of two readings cannot be negative.
    return std::size_t(usage.ru_maxrss) * 1024;
}

TEST_F(MapCheckTest, FloorsTooLargeForAStationAreRefusedFromTheirHeaders) {
    TempFolder folder;
    const std::string huge = writeHugeZlibMap(folder, "huge_00.tmx");
    // Small when packed, yet it unpacks to 4096 x 4096 = 16777216 cells, 32 times the limit of
    // 524288.
    EXPECT_LT(std::filesystem::file_size(huge), 256u * 1024) << "small on the disk";
    // Read after the file is written, so that the cost of making it is not counted. The check
    // itself may raise the peak by less than 64 MiB.
    const std::size_t before = peakMemory();
    const MapCheckResult result = checkMapFiles({huge, huge, huge, huge});
    // Unpacked, the four would take gigabytes; refused from the header they take nothing.
    EXPECT_LT(peakMemory() - before, std::size_t(64) << 20);
    // The same file is given four times and each floor is refused on its own.
    ASSERT_EQ(result.findings.size(), 4u) << describe(result);
    for (const MapFinding& finding : result.findings) {
        EXPECT_EQ(finding.kind, MapFinding::FILE_REFUSED);
        EXPECT_NE(finding.message.find("map of 4096x4096 cells is larger than the limit of 524288 cells"),
                  std::string::npos)
            << finding.message;
    }
}

TEST_F(MapCheckTest, WhatStandsInAMapsPlaceIsNamed) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "folder_00.tmx");
    // A folder, a device and a missing file, each with its own wording. The findings come in the
    // order of the files.
    const MapCheckResult result = checkMapFiles({folder / "folder_00.tmx", "/dev/null", folder / "none_02.tmx"});
    ASSERT_EQ(result.findings.size(), 3u) << describe(result);
    EXPECT_NE(result.findings[0].message.find("folder_00.tmx\" is a folder, not a file"), std::string::npos)
        << describe(result);
    EXPECT_NE(result.findings[1].message.find("\"/dev/null\" is a device, not a file"), std::string::npos)
        << describe(result);
    EXPECT_NE(result.findings[2].message.find("file not found"), std::string::npos) << describe(result);
}

class CheckMapCommandTest : public EngineTest {
protected:
    // Empties both streams first, so the text a test reads belongs to the latest run alone.
    int run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return runCheckMap(args, out, err);
    }
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(CheckMapCommandTest, ExitStatus) {
    // The status is 0 for a station without findings, 1 when there are some and 2 when the command
    // line itself is wrong.
    EXPECT_EQ(run(station("clean")), 0);
    EXPECT_NE(out.str().find("check-map: clean (2 floors)"), std::string::npos) << out.str();

    EXPECT_EQ(run(station("stop_too_close")), 1);
    EXPECT_NE(out.str().find("\"" + kMaps + "stop_too_close_00.tmx\": the stop tile of track 0"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("check-map: 1 finding in 2 floors"), std::string::npos) << out.str();
    // A file that does not exist is a finding about the map, hence 1 and not 2.
    EXPECT_EQ(run({kMaps + "nowhere_00.tmx"}), 1);

    // Nothing to check, a number missing or followed by other characters, stages without maps,
    // something left over after the stage, an unknown option, and an option after a file: each is
    // a wrong command line.
    const std::vector<std::string> wrong[] = {
        {}, {"--stage"}, {"--stage", "x"}, {"--stage", "12x"}, {"--stage", "9999"}, {"--stage", "0"},
        {"--stage", "1", "2"}, {"--bogus"}, {kMaps + "clean_00.tmx", "--stage"},
    };
    for (const auto& args : wrong) {
        EXPECT_EQ(run(args), 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(err.str().find("usage: ekimae check-map"), std::string::npos);
    }
    // Help that was asked for goes to the normal output with status 0, while the same usage text
    // goes to the error stream after a mistake.
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.str().find("usage: ekimae check-map"), std::string::npos);
}

TEST_F(CheckMapCommandTest, ChecksAStageById) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string root = files->getAssetRoot();
    files->setAssetRoot(kMaps + "stage");
    const int takao = run({"--stage", "1"});
    // This run replaces the text of the one before, so the output checked below is that of stage
    // 5.
    const int hino = run({"--stage", "5"});
    files->setAssetRoot(root);
    EXPECT_EQ(takao, 0);
    EXPECT_EQ(hino, 1);
    EXPECT_NE(out.str().find("map_hino_00.tmx\": floor 0 cannot be loaded"), std::string::npos) << out.str();
}

}  // namespace

namespace {

class DeadEndLinkTest : public EngineTest {
protected:
    void TearDown() override {
        // The world is a singleton and would carry its tiles over into the next test.
        SimTileData::deleteInstance();
        EngineTest::TearDown();
    }
};

TEST_F(DeadEndLinkTest, ALinkIntoATileThatCannotGoOnIsFoundAndNothingElse) {
    SimTileData& world = *SimTileData::getInstance();
    buildPlan(world, {{"a###"}});
    // The corridor's far end is no dead end, since from column 3 one can still walk back to the
    // target at column 0.
    EXPECT_TRUE(findDeadEndLinks(world).empty());

    // The last cell can no longer be walked (like a slope landing on a bare cell), but the cell
    // before it still leads into it.
    SimTile* end = world.getTile(3, 0, 0);
    // Takes away the walk bit and keeps the tile's other flags.
    end->getParam(TILE_PARAM_FLAG).setInt(end->getFlag() & ~TILE_FLAG_WALK);
    // The depths were worked out with the old flag, so they are built again before the search.
    world.createDepth();
    const std::vector<DeadEndLink> links = findDeadEndLinks(world);
    ASSERT_EQ(links.size(), 1u);
    // The link found runs from column 2 into column 3, away from the target. Links between the
    // other cells must not be reported.
    EXPECT_EQ(links[0].from, world.getTile(2, 0, 0));
    EXPECT_EQ(links[0].into, end);
    EXPECT_EQ(links[0].targetIndex, 0);
}

}  // namespace
