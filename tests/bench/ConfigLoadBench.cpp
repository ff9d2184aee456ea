// CPU time of loading the whole shipped data set the way start-up does: the
// prompt texts and action scripts (init), then every table (loadNext until
// finished). Run: build/release/tests/bench/ConfigLoadBench [resource folder]
// (default: the repository's Resources/). Target: under 20 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Config/ResourceCfg.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

std::string g_root = std::string(ZEPHRA_SOURCE_DIR) + "/Resources";

void setUpSearchPaths()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(g_root);
    files->setSearchPaths({""});
    for (const std::string& path : Zephra::readResourceSearchPaths()) files->addSearchPath(path);
}

void BM_LoadEveryTable(benchmark::State& state)
{
    engine::setConsoleLogEnabled(false);
    setUpSearchPaths();
    std::size_t records = 0;
    for (auto _ : state) {
        Zephra::CConfigureMgr mgr;
        mgr.setProgressListener([](const std::string&) {});
        if (!mgr.init()) {
            state.SkipWithError("the prompt texts or action scripts did not load");
            return;
        }
        while (!mgr.finished()) {
            if (!mgr.loadNext()) {
                state.SkipWithError("a table did not load");
                return;
            }
        }
        records = 0;
        for (const auto& entry : mgr.getLoaders()) records += entry.loader->getRecordCount();
        mgr.uninit();
    }
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_LoadEveryTable)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc > 1) g_root = argv[1];
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
