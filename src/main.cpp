// Ekimae: run the platforms of a railway station.
#include <cstdio>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

int main() {
    std::puts("Ekimae: the desktop window is not built yet; running the frame loop headless for 60 frames.");
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    for (int frame = 0; frame < 60; ++frame) director->mainLoop(static_cast<float>(director->getAnimationInterval()));
    engine::Director::destroyInstance();
    return 0;
}
