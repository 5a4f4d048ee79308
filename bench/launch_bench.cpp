// Launch to the first title frame as a player's machine does it: the whole program started
// headless on the benchmark's own cores (pin them with taskset), to its first drawn frame of the title (map loading, tile graph, textures,
// sounds, font), then ended. Measured in wall time around the process; the title's set-up alone
// is measured inside the process too, which tells how much is drawing and start-up.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "GameBenchSupport.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "frontend/TitleScene.h"
#include "game/GameWorld.h"
#include "platform/SearchFolders.h"

namespace {

std::string programBesideUs() {
    std::error_code error;
    return (std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "ekimae").string();
}

// Runs the program with its output thrown away; its exit status, or -1. The child inherits the
// caller's cores.
int runQuietly(const std::string& program, const char* const* arguments) {
    const pid_t child = fork();
    if (child == 0) {
        if (freopen("/dev/null", "w", stdout) == nullptr || freopen("/dev/null", "w", stderr) == nullptr) _exit(126);
        execv(program.c_str(), const_cast<char* const*>(arguments));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void BM_LaunchToFirstTitleFrame(benchmark::State& state) {
    const std::string program = programBesideUs();
    const char* const arguments[] = {program.c_str(), "--headless", "--frames", "1", "--seed", "1", nullptr};
    for (auto _ : state) {
        if (runQuietly(program, arguments) != 0) {
            state.SkipWithError("the program did not run (is build/ekimae built, with its assets?)");
            return;
        }
    }
}
BENCHMARK(BM_LaunchToFirstTitleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The title's own set-up inside the process (the Shibuya floors, tile graph, rails, ground
// objects, menus, legend lists), without the first drawing; the files are warm in the caches
// of the system but not of the engine.
void BM_TitleSceneSetUp(benchmark::State& state) {
    engine::FileUtils::getInstance()->setSearchPaths({});
    addGameSearchFolders();
    for (auto _ : state) {
        engine::Director::getInstance()->runWithScene(TitleScene::create());
        engine::Director::getInstance()->mainLoop(1.0f / 60);  // the null renderer draws nothing
        // A scene that never exits leaves its world behind: gone here, or the next benchmark
        // would play on the title's station.
        deleteGameWorld();
        endBenchGame("");
        engine::AutoreleasePool::current().clear();
    }
}
BENCHMARK(BM_TitleSceneSetUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
