/*
 * Loads pictures and sprite sheets from a temporary asset folder through the engine's shared
 * caches. SpriteFrameCache reads a property list, has the picture it names loaded and registers
 * the frames, from which Sprite is then built; TextureCache is also asked directly. The fixture
 * points FileUtils at the test's own folder and puts the default back afterwards. Refusals are
 * judged by the returned null or false together with logLines, which the table-driven tests clear
 * before each case so that the counts belong to that case alone.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/cache/SheetPlist.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// The two frames spell their keys differently: left.png has frame, offset and sourceSize,
// trimmed.png has textureRect, spriteOffset and spriteSourceSize, and the parser must take both.
// The size of {16,16} matches the picture that writePicture makes, and both rectangles lie inside
// it.
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>left.png</key><dict>
      <key>frame</key><string>{{0, 0},{8, 16}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{8,16}</string>
    </dict>
    <key>trimmed.png</key><dict>
      <key>textureRect</key><string>{{8,0},{4,4}}</string>
      <key>spriteOffset</key><string>{2,-2}</string>
      <key>textureRotated</key><false/>
      <key>spriteSourceSize</key><string>{12,12}</string>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>size</key><string>{16,16}</string>
    <key>textureFileName</key><string>pack.png</string>
  </dict>
</dict></plist>)";

class CacheTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->setAssetRoot(folder.path());
        // Lets a bare name such as pack.plist find ui/pack.plist.
        FileUtils::getInstance()->setSearchPaths({"ui"});
    }
    void TearDown() override {
        // FileUtils is shared by all tests, so it must stop pointing at this folder before the
        // `folder` member is destroyed.
        FileUtils::getInstance()->setAssetRoot(FileUtils::defaultAssetRoot());
        FileUtils::getInstance()->setSearchPaths({});
        EngineTest::TearDown();
    }
    // A 16 × 16 picture written as PNG into the asset folder.
    void writePicture(const std::string& name) {
        folder.write(name, "");  // makes the folders on the way
        // RGBA32 means the byte order R, G, B, A on any machine, so the first byte of the picture
        // is its red value, 10.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));
        // A failing ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_EQ(IMG_SavePNG(surface, (folder / name).c_str()), 0);
        SDL_FreeSurface(surface);
    }
    TempFolder folder;
};

TEST_F(CacheTest, PicturesLoadOnceWithTheirPixelSizeAndAreShared) {
    writePicture("back.png");
    Texture* first = TextureCache::getInstance()->addImage("back.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 16);
    // The red of the fill colour, which shows that the pixels were really decoded and keep their
    // channel order.
    EXPECT_EQ(first->getPixels()[0], 10);
    EXPECT_EQ(TextureCache::getInstance()->addImage("back.png"), first);
}

TEST_F(CacheTest, AMissingOrBrokenPictureGivesNoneAndOneLogLineNamingIt) {
    folder.write("broken.png", "not a png at all");
    // Two names asked for twice make four failures but only two log lines, so a failed name has to
    // be remembered. Asking through Sprite::create is held to the same rule.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(TextureCache::getInstance()->addImage("nowhere.png"), nullptr);
        EXPECT_EQ(Sprite::create("broken.png"), nullptr);
    }
    ASSERT_EQ(logLines.size(), 2u);  // once per name, however often it is asked for
    EXPECT_NE(logLines[0].find("nowhere.png"), std::string::npos);
    EXPECT_NE(logLines[0].find("not found"), std::string::npos);
    EXPECT_NE(logLines[1].find("broken.png"), std::string::npos);
}

TEST_F(CacheTest, ASheetAddsEveryFrameWithItsRectangleOffsetAndFullSize) {
    writePicture("ui/pack.png");
    folder.write("ui/pack.plist", kSheet);
    // The sheet is asked for by its bare name and names its picture as plain pack.png; both are
    // found through the search path ui.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("pack.plist"));
    SpriteFrame* left = SpriteFrameCache::getInstance()->getSpriteFrameByName("left.png");
    SpriteFrame* trimmed = SpriteFrameCache::getInstance()->getSpriteFrameByName("trimmed.png");
    ASSERT_TRUE(left && trimmed);
    EXPECT_EQ(left->getRect(), Rect(0, 0, 8, 16));
    EXPECT_EQ(trimmed->getRect(), Rect(8, 0, 4, 4));
    EXPECT_EQ(trimmed->getOffset(), Vec2(2, -2));
    // A sprite of a trimmed frame measures the full picture.
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(12, 12));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("missing.png"), nullptr);
    // Asking for a frame that does not exist gives null without a log line, unlike asking for a
    // missing picture.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(CacheTest, BadSheetsAreRefusedWithOneLineNamingTheSheetAndTheProblem) {
    writePicture("pack.png");
    // Each case has a file name of its own and the text expected in the log. In outside.plist the
    // rectangle starts at 10 and is 8 wide, so it ends at 18 on a picture of 16. In
    // nopicture.plist the frames are empty but present, so the missing picture is what gets
    // reported.
    const struct {
        const char* name;
        std::string contents;
        const char* problem;
    } cases[] = {
        {"absent.plist", "", "not found"},
        {"garbage.plist", "<<<", "not a property list"},
        {"noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>", "frames"},
        {"outside.plist",
         "<plist><dict><key>frames</key><dict><key>a.png</key><dict><key>frame</key><string>{{10,10},{8,8}}"
         "</string></dict></dict><key>metadata</key><dict><key>textureFileName</key><string>pack.png</string>"
         "</dict></dict></plist>",
         "outside"},
        {"nopicture.plist",
         "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>textureFileName</key>"
         "<string>gone.png</string></dict></dict></plist>",
         "gone.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty contents mean that no file is written, which is what makes absent.plist absent.
        if (!c.contents.empty()) folder.write(c.name, c.contents);
        logLines.clear();
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(c.name));
        ASSERT_FALSE(logLines.empty());
        // Only the last line is examined and the number of lines is left open, so the line about
        // the sheet has to come last.
        EXPECT_NE(logLines.back().find(c.name), std::string::npos) << logLines.back();
        EXPECT_NE(logLines.back().find(c.problem), std::string::npos) << logLines.back();
    }
}

// A sheet of one frame "f.png" whose dictionary is `frame`, on the 16 x 16 picture pack.png.
std::string oneFrameSheet(const std::string& frame, const std::string& picture = "pack.png",
                          const std::string& name = "f.png") {
    // The pieces are pasted in without escaping, so `frame` must be well-formed key and value
    // elements and the names must not contain markup.
    return "<plist><dict><key>frames</key><dict><key>" + name + "</key><dict>" + frame +
           "</dict></dict><key>metadata</key><dict><key>textureFileName</key><string>" + picture +
           "</string></dict></dict></plist>";
}

TEST_F(CacheTest, NumbersThatAreNotSizesAreRefusedNamingTheFrame) {
    writePicture("pack.png");
    const std::string rect = "<key>frame</key><string>{{0,0},{8,8}}</string>";
    // The first three cases break the rectangle itself; the others start with a good one, so only
    // the offset or the size can be at fault. 1e99 and 1e39 are valid as double but exceed the
    // largest float, about 3.4e38. {0} has one number where two are needed, and 70000 is finite
    // yet still refused as a size.
    const std::string cases[] = {
        "<key>frame</key><string>{{0,0},{+nan,8}}</string>",
        "<key>frame</key><string>{{0,0},{8,1e99}}</string>",
        "<key>frame</key><string>{{-inf,0},{8,8}}</string>",
        rect + "<key>offset</key><string>{+nan,0}</string>",
        rect + "<key>offset</key><string>{0,-1e39}</string>",
        rect + "<key>offset</key><string>{0}</string>",
        rect + "<key>sourceSize</key><string>{+nan,8}</string>",
        rect + "<key>sourceSize</key><string>{8,1e39}</string>",
        rect + "<key>spriteSourceSize</key><string>{-8,8}</string>",
        rect + "<key>sourceSize</key><string>{70000,8}</string>",
    };
    for (const std::string& frame : cases) {
        SCOPED_TRACE(frame);
        // The same file is overwritten in each round and must be refused afresh with its own line,
        // so neither its contents nor its failure may be remembered by name.
        folder.write("bad.plist", oneFrameSheet(frame));
        logLines.clear();
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bad.plist"));
        // A refused sheet must leave no frame behind.
        EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("f.png"), nullptr);
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("sprite sheet \"bad.plist\": frame \"f.png\" has"), std::string::npos)
            << logLines[0];
    }
}

TEST_F(CacheTest, PictureNamesLeavingTheAssetFoldersAndRawControlBytesAreRefused) {
    writePicture("pack.png");
    const std::string rect = "<key>frame</key><string>{{0,0},{8,8}}</string>";
    // The first three sheets are sound except for the picture's name. ui/../../x.png goes down one
    // folder and up two, so it ends outside although it begins inside. The last has a line feed in
    // its frame name, which must appear in the log as the four characters \x0a.
    const struct {
        std::string sheet;
        const char* expected;
    } cases[] = {
        {oneFrameSheet(rect, "/etc/passwd"), "textureFileName \"/etc/passwd\" is refused: an absolute path"},
        {oneFrameSheet(rect, "../../secret.png"), "textureFileName \"../../secret.png\" is refused"},
        {oneFrameSheet(rect, "ui/../../x.png"), "textureFileName \"ui/../../x.png\" is refused"},
        // A line break in a frame name would forge a second log line.
        {oneFrameSheet("<key>frame</key><string>{{0,0},{8,+nan}}</string>", "pack.png", "a\nsheet: all fine"),
         "frame \"a\\x0asheet: all fine\" has no valid rectangle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        folder.write("bad.plist", c.sheet);
        logLines.clear();
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bad.plist"));
        // Exactly one line: the sheet reports the refusal, and no second complaint about the
        // picture may follow.
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(c.expected), std::string::npos) << logLines[0];
    }
}

TEST_F(CacheTest, HugeFilesAreRefusedUnreadWithTheirSize) {
    // Sparse files: gigabytes on paper, nothing on the disk.
    const struct {
        const char* name;
        // A believable beginning, a sheet or the PNG signature, so that the size and not the
        // contents is the obvious reason to refuse.
        std::string start;
        // 3 << 30 is 3221225472, beyond 32 bits even when unsigned, so the size has to be carried
        // in 64 bits to be reported correctly.
        long long size;
        std::string expected;
    } cases[] = {
        {"huge.plist", oneFrameSheet(""), 3ll << 30, "it is 3221225472 bytes, more than the limit of"},
        {"huge.png", "\x89PNG\r\n\x1a\n", 1ll << 30, "it is 1073741824 bytes, more than the limit of"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write(c.name, c.start);
        // Growing a file with truncate adds a hole that reads as zeros and takes up no data blocks
        // on file systems with sparse files.
        ASSERT_EQ(::truncate(path.c_str(), c.size), 0);
        logLines.clear();
        // The ending picks the cache to ask; both have to refuse by size and with a single line.
        const bool loaded = std::string(c.name).ends_with(".plist")
                                ? SpriteFrameCache::getInstance()->addSpriteFramesWithFile(c.name)
                                : TextureCache::getInstance()->addImage(c.name) != nullptr;
        EXPECT_FALSE(loaded);
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(c.name), std::string::npos) << logLines[0];
        EXPECT_NE(logLines[0].find(c.expected), std::string::npos) << logLines[0];
    }
}

TEST_F(CacheTest, APictureClaimingAHugeSizeIsRefusedBeforeDecoding) {
    // A valid PNG header of 100000 x 100000 pixels (40 GB decoded) in 33 bytes.
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    // The length is given explicitly because the header contains zero bytes, which would end a C
    // string. Width and height are big-endian: 0, 1, 0x86, 0xa0 is 0x186a0, that is 100000.
    folder.write("claims.png", std::string(reinterpret_cast<const char*>(header), sizeof header));
    EXPECT_EQ(TextureCache::getInstance()->addImage("claims.png"), nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("claims 100000x100000 pixels"), std::string::npos) << logLines[0];
}

TEST_F(CacheTest, PicturesReadForTheirSizeOnlyHaveTheirSizeAndFramesButNoPixels) {
    writePicture("ui/pack.png");
    folder.write("ui/pack.plist", kSheet);
    folder.write("broken.png", "not a png at all");
    // Here only the width is 100000 and the height is 16. That is just 1.6 million pixels, so one
    // overlong side must be enough for a refusal.
    const unsigned char huge[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0, 1, 0x86, 0xa0, 0, 0, 0, 16, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    folder.write("claims.png", std::string(reinterpret_cast<const char*>(huge), sizeof huge));
    // Set before the first picture is asked for: a texture that was already loaded would be handed
    // out again with its pixels.
    TextureCache::getInstance()->setReadsSizesOnly(true);

    Texture* pack = TextureCache::getInstance()->addImage("pack.png");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getContentSize(), Size(16, 16));
    EXPECT_TRUE(pack->getPixels().empty());
    // Frames are checked against the picture's size, so a sheet loads even though no pixels were
    // read.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("pack.plist"));
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(12, 12));
    EXPECT_TRUE(logLines.empty());

    // What is not a picture, or claims too much, is refused as when decoding.
    EXPECT_EQ(TextureCache::getInstance()->addImage("broken.png"), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->addImage("claims.png"), nullptr);
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_NE(logLines[0].find("broken.png"), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[1].find("claims 100000x16 pixels"), std::string::npos) << logLines[1];
}

TEST_F(CacheTest, WhatStandsInAPicturesPlaceIsNamed) {
    // A folder can carry a picture's name, so a name that exists is not yet a file that can be
    // read.
    std::filesystem::create_directories(folder / "folder.png");
    // Opening a FIFO for reading normally blocks until a writer appears, so the kind of file has
    // to be known before it is opened or this test would hang.
    ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0600), 0);
    // The absolute /dev/null is taken as it stands, while the other names go through the asset
    // folder. Each kind of obstacle needs wording of its own rather than a general failure.
    const struct {
        std::string name;
        const char* expected;
    } cases[] = {
        {"folder.png", "folder.png\" is a folder, not a file"},
        {"fifo.png", "fifo.png\" is a FIFO, not a file"},
        {"/dev/null", "\"/dev/null\" is a device, not a file"},
        {"nothing.png", "file not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        EXPECT_EQ(TextureCache::getInstance()->addImage(c.name), nullptr);
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(c.expected), std::string::npos) << logLines[0];
    }
}

// Parses the text directly, without folder, cache or picture. The sheet writes one rectangle with
// spaces after its commas and the other without.
TEST(SheetPlistTest, RectanglesWithSpacesAndBothKeyStylesParse) {
    std::string error;
    const auto sheet = parseSheetPlist(kSheet, error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_EQ(sheet->textureFileName, "pack.png");
    EXPECT_EQ(sheet->textureSize, Size(16, 16));
    ASSERT_EQ(sheet->frames.size(), 2u);
    // The frames keep the order of the sheet, so the second is trimmed.png with its full size
    // rather than its 4 x 4 rectangle.
    EXPECT_EQ(sheet->frames[1].sourceSize, Size(12, 12));
}

}  // namespace
