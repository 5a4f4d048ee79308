#include <benchmark/benchmark.h>

#include "app/GameHooks.h"

int main(int argc, char** argv) {
    installGameHooks();  // the benchmarks play stations as the program does
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
