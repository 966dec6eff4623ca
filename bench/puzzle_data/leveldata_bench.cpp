// Loading the packed level data: parsing the protocol-buffers resource and converting it into
// the game's records, alone and through the resource loader. Target: under 200 us a load.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/storage/Resources.h"
#include "puzzle/Data/Root.h"
#include "puzzle/DataBuilder.h"

namespace {

// Reads the file byte for byte; binary mode prevents newline translation. If the file can't be
// opened, the iterators meet at once and the result is empty, which the caller tests.
std::vector<std::uint8_t> PackedDefaultSet()
{
    std::ifstream in(std::string(BP_BUILD_DATA_DIR) + "/Data.Root.bin", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file is read once before the loop, so disk access stays out of the timing.
void BM_DeserializePackedSet(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = PackedDefaultSet();
    if (bytes.empty()) {
        state.SkipWithError("Data.Root.bin not built");
        return;
    }
    std::string error;
    for (auto _ : state) {
        // The result is local to the iteration, so destroying it is timed along with parsing.
        auto root = puzzle::DataBuilder::Deserialize(bytes, error);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DeserializePackedSet);

void BM_LoadBinaryFromResources(benchmark::State& state)
{
    // The directories are set after the reset, and once only, outside the timed loop.
    engine::Resources::Reset();
    engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
    engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
    for (auto _ : state) {
        // Checked on each load, since a failed one would otherwise be timed as a quick success;
        // SkipWithError does not leave the loop by itself, hence the return.
        auto root = Data::Root::LoadBinary();
        if (!root) {
            state.SkipWithError("Data.Root.bin did not load");
            return;
        }
        benchmark::DoNotOptimize(root);
    }
}
BENCHMARK(BM_LoadBinaryFromResources);

} // namespace
