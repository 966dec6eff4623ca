// One frame's worth of preference writes committed to a database file: the cost the
// end-of-frame commit adds to a busy frame (target: under 2 ms for 100 writes).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/PreferenceStore.h"

namespace {

// Plays each iteration as one frame: 100 setter calls and then a single commit, all inside the
// timing, on a database in a fresh temporary directory that is removed afterwards. The keys wrap
// after four frames, so later frames overwrite existing entries. The second benchmark times a lone
// integer read from an in-memory store.
constexpr int kWritesPerFrame = 100;
constexpr int kDistinctKeys = 400;

class BenchFile {
public:
    BenchFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bp-prefs-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs a writable string.
        if (::mkdtemp(pattern.data()) != nullptr) {
            dir_ = pattern;
        }
    }
    ~BenchFile() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::filesystem::path file() const { return dir_ / "prefs.sqlite"; }

private:
    std::filesystem::path dir_;
};

void BM_FrameOf100Writes(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it and the directory is removed last.
    BenchFile bench;
    auto store = engine::PreferenceStore::Open(bench.file());
    if (!store->IsFileBacked()) {
        state.SkipWithError("the benchmark file could not be opened");
        return;
    }
    std::vector<std::string> keys;
    for (int i = 0; i < kDistinctKeys; ++i) {
        keys.push_back("bench_key_" + std::to_string(i));
    }
    const std::string record(512, 'A');  // about the size of a Base64 running-game record
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < kWritesPerFrame; ++i) {
            // Frame 3 writes keys 300 to 399 and frame 4 starts again at key 0.
            const std::string& key = keys[(frame * kWritesPerFrame + i) % kDistinctKeys];
            // Gives 25 long strings and 75 integers a frame. Since 100 and 400 are multiples of 4,
            // a key gets the same type in every frame.
            if (i % 4 == 0) {
                store->SetString(key, record);
            } else {
                store->SetInt(key, frame + i);
            }
        }
        benchmark::DoNotOptimize(store->Commit());
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
}
BENCHMARK(BM_FrameOf100Writes)->Unit(benchmark::kMicrosecond);

void BM_ReadInt(benchmark::State& state) {
    auto store = engine::PreferenceStore::OpenInMemory();
    store->SetInt("best_score", 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt("best_score", 0));
    }
}
BENCHMARK(BM_ReadInt);

}  // namespace
