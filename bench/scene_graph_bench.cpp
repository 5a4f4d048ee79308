// One frame of a busy station's scene graph, drawing nothing: thousands of passenger-like sprites
// that each play a looping animation and move to a new depth every frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/cache/AnimationCache.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// range(1): 0 moves each sprite to the next depth (the order barely changes), 1 to a random one.
void BM_BusyFrame(benchmark::State& state) {
    using namespace engine;
    const int count = static_cast<int>(state.range(0));
    const bool shuffled = state.range(1) != 0;
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Node* band = Node::create();
    scene->addChild(band);

    Texture* texture = Texture::createWithPixels(64, 16, std::vector<std::uint8_t>(64 * 16 * 4, 255), "sheet");
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::create(texture, Rect(16.0f * i, 0, 16, 16)));
    Animation* walk = Animation::create(frames, 0.125f);
    AnimationCache::getInstance()->addAnimation(walk, "walk");

    std::vector<Sprite*> sprites;
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::createWithSpriteFrame(frames[0]);
        s->setPosition(static_cast<float>(i % 640), static_cast<float>(i % 1136));
        band->addChild(s, i % 1000);
        s->runAction(RepeatForever::create(Animate::create(walk)));
        sprites.push_back(s);
    }
    director->mainLoop(1.0f / 60);

    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < count; ++i) {
            Sprite* s = sprites[static_cast<size_t>(i)];
            s->setPosition(s->getPosition() + Vec2(0.1f, 0.05f));
            band->reorderChild(s, shuffled ? std::rand() % 1000 : (i * 7 + frame) % 1000);
        }
        director->mainLoop(1.0f / 60);
    }
    state.counters["sprites"] = count;
    Director::destroyInstance();
    AnimationCache::destroyInstance();
}
BENCHMARK(BM_BusyFrame)->ArgsProduct({{1000, 5000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
