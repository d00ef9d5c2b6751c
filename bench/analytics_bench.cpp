#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsChannel.h"

namespace {

namespace fs = std::filesystem;

// One gameplay event as the main thread sends it: formatted and appended to the backend's
// outbox file (a write, no fsync). The outbox bound is large enough that no compaction falls
// into the measurement.
void BM_AppendAnalyticsEvent(benchmark::State& state) {
    const fs::path directory =
        fs::temp_directory_path() / ("reachling-analytics-bench-" + std::to_string(::getpid()));
    fs::remove_all(directory);
    {
        engine::AnalyticsChannel channel("gameanalytics", "outbox.jsonl");
        engine::AnalyticsChannelConfig config;
        config.directory = directory;
        config.maxOutboxBytes = 512u * 1024u * 1024u;
        channel.Configure(config);
        if (!channel.Open()) {
            state.SkipWithError("the outbox did not open");
            return;
        }
        int score = 0;
        for (auto _ : state) {
            channel.Send({{"category", "progression"},
                          {"status", "fail"},
                          {"progression", "level_12_failed"},
                          {"score", ++score}});
        }
        state.SetItemsProcessed(state.iterations());
    }
    fs::remove_all(directory);
}
BENCHMARK(BM_AppendAnalyticsEvent);

}  // namespace

BENCHMARK_MAIN();
