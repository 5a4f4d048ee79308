// Ekimae: run the platforms of a railway station.
#include <cstdio>
#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include "app/CheckMapCommand.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "check-map") return runCheckMap({argv + 2, argv + argc});
    std::puts("Ekimae: the desktop window is not built yet; running the frame loop headless for 60 frames.");
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    for (int frame = 0; frame < 60; ++frame) director->mainLoop(static_cast<float>(director->getAnimationInterval()));
    engine::Director::destroyInstance();
    return 0;
}
