// The running-game save after one move: the history save of a standard game (encode, Base64,
// the three-snapshot shift) and the preference store's commit of that frame's writes to its
// file. Part of the one-move budget of 200 microseconds.
#include <filesystem>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/storage/Preferences.h"
#include "gameplay/SaveInstantData.h"
#include "puzzle/Data/InstantSave.h"

namespace {

// Builds the fixed 8 by 8 game that the benchmarks below store; only the score comes from the
// caller. Cell i gets i % 7 and a filled flag of i % 2, so cell 9 becomes {1, 2, 1, 0} and 32 of
// the 64 cells are filled.
Data::InstantSave StandardGame(int score)
{
    Data::InstantSave record;
    record.saveCurrentScore = score;
    record.saveBoardSize = {8, 8};
    for (int i = 0; i < 64; ++i) {
        record.saveBoardState.push_back({1, i % 7, i % 2, 0});
    }
    record.saveBlockManagerState = {{5, 1}, {37, 4}, {12, 3}};
    record.saveDrawedBlockCount = 42;
    record.savePlayedSec = 600;
    record.placedBlockCount = 40;
    return record;
}

void BM_HistorySaveInMemory(benchmark::State& state)
{
    engine::Preferences::OpenInMemory();
    Data::InstantSave record = StandardGame(0);
    for (auto _ : state) {
        // A new score each pass keeps successive records from being identical.
        ++record.saveCurrentScore;
        Vantrel::SaveInstantData::SerializeGameForHistory(record);
        engine::Preferences::Save();
    }
    engine::Preferences::Close();
}
BENCHMARK(BM_HistorySaveInMemory);

// Same loop as the in-memory run, so the difference between the two timings is the cost of the
// file.
void BM_HistorySaveToFile(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / ("save-bench-" + std::to_string(::getpid()));
    // Process ids get reused, so a folder left by an earlier run is removed before the store
    // opens.
    std::filesystem::remove_all(folder);
    engine::Preferences::Open(folder / "prefs.sqlite");
    Data::InstantSave record = StandardGame(0);
    for (auto _ : state) {
        ++record.saveCurrentScore;
        Vantrel::SaveInstantData::SerializeGameForHistory(record);
        engine::Preferences::Save();
    }
    // The store is closed before its folder is deleted from under it.
    engine::Preferences::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HistorySaveToFile);

void BM_LoadRunningGame(benchmark::State& state)
{
    engine::Preferences::OpenInMemory();
    // Stored once, outside the timed loop, so only the loading is measured.
    Vantrel::SaveInstantData::SerializeGame(StandardGame(1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Vantrel::SaveInstantData::DeserializeGame());
    }
    engine::Preferences::Close();
}
BENCHMARK(BM_LoadRunningGame);

} // namespace
