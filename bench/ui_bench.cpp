// The UI toolkit's costs in the software renderer with no window: redrawing a text's outline
// (24 draws of the letters into its off-screen picture, once per change of text: a legend list
// refilling its rows, a handle's percentage while dragged) and a whole frame of the UI gallery
// (three sliders, a dialog, outlined texts, captions and gauges).

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SoftwareCanvas.h"
#include "platform/SearchFolders.h"
#include "ui/Slider.h"
#include "ui/SliderTlimObject.h"
#include "ui/Text.h"
#include "viewers/UiGalleryScene.h"

namespace {

struct Screen {
    Screen() {
        engine::FileUtils::getInstance()->setSearchPaths({});
        addGameSearchFolders();
        engine::Director::getInstance()->setDesignSize({640, 1136});
        canvas = std::make_unique<engine::SoftwareCanvas>(engine::Size(640, 1136));
    }
    ~Screen() {
        canvas.reset();
        engine::Director::destroyInstance();
    }
    std::unique_ptr<engine::SoftwareCanvas> canvas;
};

void BM_TextOutlineRedraw(benchmark::State& state) {
    Screen screen;
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    Text* text = Text::create("", static_cast<int>(state.range(0)), 2);
    if (!text) {
        state.SkipWithError("the game's font is not in the asset folder (build the content first)");
        return;
    }
    scene->addChild(text);
    const char* rows[] = {"Tanaka 12345", "Suzuki 67890"};
    int round = 0;
    for (auto _ : state) text->setString(rows[++round % 2]);
}
BENCHMARK(BM_TextOutlineRedraw)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_UiGalleryFrame(benchmark::State& state) {
    Screen screen;
    UiGalleryScene* gallery = UiGalleryScene::create(UiGalleryScene::Dialog::Choice);
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(gallery);
    for (int i = 0; i < 60; ++i) director->mainLoop(1.0f / 60);  // the dialog fully open
    for (auto _ : state) director->mainLoop(1.0f / 60);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UiGalleryFrame)->Unit(benchmark::kMillisecond);

// A frame in which the player drags the middle handle by 3 points (a slow drag), with the
// slider's settling, the handles' labels and the drawing of the frame.
void BM_SliderDragFrame(benchmark::State& state) {
    Screen screen;
    engine::Scene* scene = engine::Scene::create();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    Slider* slider = Slider::create();
    if (!slider) {
        state.SkipWithError("the slider's pictures are not in the asset folder (build the content first)");
        return;
    }
    slider->setPosition(38, 100);
    scene->addChild(slider);
    director->mainLoop(1.0f / 60);
    TouchSprite* handle = slider->getHandle(1)->getSprite();
    float step = 3;
    for (auto _ : state) {
        if (handle->getPosition().x > 450 || handle->getPosition().x < 200) step = -step;
        handle->setPosition(handle->getPosition().x + step, 0);
        slider->getHandle(1)->move = step;
        director->mainLoop(1.0f / 60);
    }
}
BENCHMARK(BM_SliderDragFrame)->Unit(benchmark::kMillisecond);

}  // namespace
