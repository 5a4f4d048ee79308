// What a station frame costs in the software renderer with no window: a 48 × 48 isometric map
// and 2,000 sprites from one sheet (a rush on the largest station). "fps" is the figure that
// matters; the target is at least 60.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/sdl/SoftwareCanvas.h"
#include "engine/tmx/TMXTiledMap.h"

namespace {

constexpr int kMapCells = 48;
constexpr int kSprites = 2000;

// A tileset of four 64 × 32 diamonds written as PNG, and a map using them.
std::string writeMap(const std::string& folder) {
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, so p[0] to p[3] below can
    // be written directly.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 256, 32, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<std::uint8_t*>(sheet->pixels);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 256; ++x) {
            const int local = x % 64;
            // Distance from the tile's centre, scaled by its half width and half height. At y = 0,
            // local 31 gives 0.016 + 0.969 = 0.985 and is inside, while local 30 gives 1.016 and
            // is outside, so the tip is two pixels wide.
            const bool inside = std::abs(local - 31.5f) / 32.0f + std::abs(y - 15.5f) / 16.0f <= 1.0f;
            // Rows are stepped by pitch, since SDL may pad a row beyond its 256 × 4 bytes.
            std::uint8_t* p = pixels + y * sheet->pitch + x * 4;
            // Red tells the four tiles apart: 40, 100, 160 and 220.
            p[0] = static_cast<std::uint8_t>(60 * (x / 64) + 40);
            p[1] = 180;
            p[2] = 120;
            p[3] = inside ? 255 : 0;
        }
    }
    IMG_SavePNG(sheet, (folder + "/tiles.png").c_str());
    SDL_FreeSurface(sheet);

    std::string csv;
    // Tile ids cycle 1, 2, 3, 4 because firstgid is 1 and 0 would mean an empty cell. The last of
    // the 2,304 entries gets no comma.
    for (int i = 0; i < kMapCells * kMapCells; ++i) csv += std::to_string(1 + i % 4) + (i + 1 < kMapCells * kMapCells ? "," : "");
    const std::string path = folder + "/station.tmx";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // path is returned. The 48s in the text are literals and must change together with kMapCells.
    std::ofstream(path) << "<?xml version=\"1.0\"?>\n<map orientation=\"isometric\" width=\"48\" height=\"48\" "
                           "tilewidth=\"64\" tileheight=\"32\">\n<tileset firstgid=\"1\" name=\"t\" tilewidth=\"64\" "
                           "tileheight=\"32\" tilecount=\"4\" columns=\"4\"><image source=\"tiles.png\" width=\"256\" "
                           "height=\"32\"/></tileset>\n<layer name=\"floor\" width=\"48\" height=\"48\"><data "
                           "encoding=\"csv\">"
                        << csv << "</data></layer>\n</map>\n";
    return path;
}

// A sheet of 16 passenger-sized pictures (32 × 48).
engine::Texture* makeSheet() {
    std::vector<std::uint8_t> rgba(256 * 96 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const size_t pixel = i / 4;
        // The cast keeps the low byte, so the red ramp wraps: pixel 40 gives 280, stored as 24.
        rgba[i] = static_cast<std::uint8_t>(pixel * 7);
        rgba[i + 1] = static_cast<std::uint8_t>(pixel / 256);
        rgba[i + 2] = 200;
        // 256 is a multiple of 32, so the first four columns of every picture are clear in each
        // row.
        rgba[i + 3] = (pixel % 32) < 4 ? 0 : 255;  // transparent columns: real blending
    }
    return engine::Texture::createWithPixels(256, 96, std::move(rgba), "sheet");
}

void BM_StationFrame(benchmark::State& state) {
    // mkdtemp overwrites the X's in place, hence the non-const string.
    std::string pattern = std::filesystem::temp_directory_path().string() + "/ekimae-bench-XXXXXX";
    const std::string folder = ::mkdtemp(pattern.data()) ? pattern : "/tmp";
    engine::Director* director = engine::Director::getInstance();
    {
        // The canvas lives in an inner block so that it outlasts the director, which is destroyed
        // on the block's last line.
        engine::SoftwareCanvas canvas({640, 1136});
        engine::Scene* scene = engine::Scene::create();
        engine::TMXTiledMap* map = engine::TMXTiledMap::create(writeMap(folder));
        // With the anchor at its middle, the map is centred on the 640 × 1136 canvas by placing it
        // at half of each side.
        map->setAnchorPoint({0.5f, 0.5f});
        map->setPosition(320, 568);
        scene->addChild(map);

        engine::Texture* sheet = makeSheet();
        engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(sheet, kSprites);
        // A fixed seed repeats the same positions and depths whenever the function is run again.
        std::srand(1);
        for (int i = 0; i < kSprites; ++i) {
            // Walks the sheet's 8 columns and 2 rows: sprite 13 takes column 5, row 1, at (160,
            // 48), and sprite 16 starts over at (0, 0).
            const float fx = static_cast<float>((i % 8) * 32), fy = static_cast<float>((i / 8 % 2) * 48);
            auto* sprite = engine::Sprite::createWithSpriteFrame(engine::SpriteFrame::create(sheet, {fx, fy, 32, 48}));
            sprite->setPosition(static_cast<float>(std::rand() % 640), static_cast<float>(std::rand() % 1136));
            sprite->setFlippedX(i % 3 == 0);
            // 2,000 sprites share 1,000 depths, so many have equal ones.
            batch->addChild(sprite, std::rand() % 1000);
        }
        scene->addChild(batch);
        director->runWithScene(scene);
        // One frame before the timing loop keeps first-frame work out of the figure.
        director->mainLoop(1.0f / 60);

        for (auto _ : state) director->mainLoop(1.0f / 60);
        // kIsRate divides by the elapsed time, which UseRealTime makes wall time: 120 frames in 2
        // seconds read as 60.
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["tiles"] = map->getLayer("floor")->getTilesDrawn();
        state.counters["drawCalls"] = canvas.renderer().stats().drawCalls;
        // Comes after the counters, which still read the map and the canvas.
        engine::Director::destroyInstance();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StationFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
