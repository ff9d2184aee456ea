// Cost of the save writer.
//
// - BM_SetItem: what a caller pays to queue one write (the worker drains
//   meanwhile, as in the game). Target: median under 2 µs.
// - BM_Drain10000: how long the worker takes to store 10,000 queued writes
//   (held until all are queued, then timed until the last one is stored).
//   Target: under 1 s.
// The database lives in a scratch folder under /tmp, removed at the end.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "Classes/Progress/LocalStorage.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// One storage for the whole run; the worker waits at the gate while it is shut.
struct Bench {
    Bench()
    {
        char pattern[] = "/tmp/zephra-storage-bench-XXXXXX";
        folder = mkdtemp(pattern);
        engine::setConsoleLogEnabled(false);
        engine::FileUtils::getInstance()->setWritablePath(folder);
        storage.SetBeforeStoreHook([this](const Zephra::CLocalStorage::DBItem&) {
            while (!gateOpen.load()) std::this_thread::yield();
        });
        storage.Activate();
    }
    ~Bench()
    {
        gateOpen = true;
        storage.Deactivate();
        std::filesystem::remove_all(folder);
    }
    std::string folder;
    std::atomic<bool> gateOpen{true};
    Zephra::CLocalStorage storage;
};

Bench& bench()
{
    static Bench b;
    return b;
}

void BM_SetItem(benchmark::State& state)
{
    Zephra::CLocalStorage& storage = bench().storage;
    long i = 0;
    for (auto _ : state) {
        storage.SetItem(3, "keyStage" + std::to_string(i % 30), std::to_string(i));
        ++i;
    }
    // Outside the timed loop: leave nothing queued for the next run.
    storage.WaitUntilStored(std::chrono::seconds(60));
}
BENCHMARK(BM_SetItem)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_Drain10000(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state) {
        b.gateOpen = false;
        for (int i = 0; i < 10000; ++i) b.storage.SetItem(8, "keyHero" + std::to_string(i % 9), std::to_string(i));
        const auto start = std::chrono::steady_clock::now();
        b.gateOpen = true;
        b.storage.WaitUntilStored(std::chrono::seconds(60));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_Drain10000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
