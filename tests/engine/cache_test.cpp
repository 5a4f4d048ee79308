#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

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
        FileUtils::getInstance()->setSearchPaths({"ui"});
    }
    void TearDown() override {
        FileUtils::getInstance()->setAssetRoot(FileUtils::defaultAssetRoot());
        FileUtils::getInstance()->setSearchPaths({});
        EngineTest::TearDown();
    }
    // A 16 × 16 picture written as PNG into the asset folder.
    void writePicture(const std::string& name) {
        folder.write(name, "");  // makes the folders on the way
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));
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
    EXPECT_EQ(first->getPixels()[0], 10);
    EXPECT_EQ(TextureCache::getInstance()->addImage("back.png"), first);
}

TEST_F(CacheTest, AMissingOrBrokenPictureGivesNoneAndOneLogLineNamingIt) {
    folder.write("broken.png", "not a png at all");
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
    EXPECT_TRUE(logLines.empty());
}

TEST_F(CacheTest, BadSheetsAreRefusedWithOneLineNamingTheSheetAndTheProblem) {
    writePicture("pack.png");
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
        if (!c.contents.empty()) folder.write(c.name, c.contents);
        logLines.clear();
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(c.name));
        ASSERT_FALSE(logLines.empty());
        EXPECT_NE(logLines.back().find(c.name), std::string::npos) << logLines.back();
        EXPECT_NE(logLines.back().find(c.problem), std::string::npos) << logLines.back();
    }
}

TEST(SheetPlistTest, RectanglesWithSpacesAndBothKeyStylesParse) {
    std::string error;
    const auto sheet = parseSheetPlist(kSheet, error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_EQ(sheet->textureFileName, "pack.png");
    EXPECT_EQ(sheet->textureSize, Size(16, 16));
    ASSERT_EQ(sheet->frames.size(), 2u);
    EXPECT_EQ(sheet->frames[1].sourceSize, Size(12, 12));
}

}  // namespace
