// The game's JSON package against nlohmann-json on the same records: a level record with
// difficulty tables and code lists, a wallet of 50 {id, count} entries and a list of 200
// competitions with their players. Each benchmark runs both libraries in alternating batches
// and reports the time per operation of each and ratio = nlohmann time / our time (at least 1
// means ours is at least as fast).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/JsonFields.h"
#include "puzzle/JsonReader.h"
#include "puzzle/JsonWriter.h"

namespace bench {

using puzzle::JsonFields;

// Each record type is described twice: Fields() for the game's reader and writer, the macro after
// the struct for nlohmann-json. A member must stand in both lists under the same key, because
// ReadsBack compares the text written from the one with the json value built from the other. A
// member left out of both would go unchecked.
struct LevelRecord {
    std::string key;
    std::string dataString;
    std::int32_t dataInt = 0;
    std::vector<std::vector<std::uint8_t>> difficulty_easy;
    std::vector<std::vector<std::uint8_t>> difficulty_normal;
    std::vector<std::vector<std::uint8_t>> difficulty_hard;
    std::vector<std::vector<std::uint8_t>> difficulty_special;
    std::int32_t maxDifficultyNumber = 0;
    std::vector<std::string> board;
    std::vector<std::string> blocks;

    // A function-local static is built on the first call and returned by reference after that, so
    // the table is not built again for each record.
    static const JsonFields<LevelRecord>& Fields()
    {
        static const JsonFields<LevelRecord> fields("Data.GameData", {
            {"key", &LevelRecord::key},
            {"dataString", &LevelRecord::dataString},
            {"dataInt", &LevelRecord::dataInt},
            {"difficulty_easy", &LevelRecord::difficulty_easy},
            {"difficulty_normal", &LevelRecord::difficulty_normal},
            {"difficulty_hard", &LevelRecord::difficulty_hard},
            {"difficulty_special", &LevelRecord::difficulty_special},
            {"maxDifficultyNumber", &LevelRecord::maxDifficultyNumber},
            {"board", &LevelRecord::board},
            {"blocks", &LevelRecord::blocks},
        });
        return fields;
    }
};
// Generates free to_json and from_json functions that are found through the argument's namespace,
// so the macro has to stay in the namespace of the record. Its from_json throws when a listed key
// is missing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LevelRecord, key, dataString, dataInt, difficulty_easy, difficulty_normal,
                                   difficulty_hard, difficulty_special, maxDifficultyNumber, board, blocks)

struct WalletEntry {
    int id = 0;
    int count = 0;

    static const JsonFields<WalletEntry>& Fields()
    {
        static const JsonFields<WalletEntry> fields("WalletEntry", {{"id", &WalletEntry::id}, {"count", &WalletEntry::count}});
        return fields;
    }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(WalletEntry, id, count)

struct Player {
    std::string name;
    int score = 0;
    std::string country;
    int avatar = 0;

    static const JsonFields<Player>& Fields()
    {
        static const JsonFields<Player> fields("Player", {
            {"name", &Player::name},
            {"score", &Player::score},
            {"country", &Player::country},
            {"avatar", &Player::avatar},
        });
        return fields;
    }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Player, name, score, country, avatar)

struct Competition {
    // Needs 64 bits: the ids start at 7,000,000,000, past the range of a 32-bit int.
    std::int64_t id = 0;
    std::string name;
    std::int64_t startTime = 0;
    int score = 0;
    int ranking = 0;
    // Filled in steps of a quarter, which a double holds exactly, so ReadsBack can compare it for
    // equality.
    double playTime = 0.0;
    std::vector<Player> players;

    static const JsonFields<Competition>& Fields()
    {
        static const JsonFields<Competition> fields("Competition", {
            {"id", &Competition::id},
            {"name", &Competition::name},
            {"startTime", &Competition::startTime},
            {"score", &Competition::score},
            {"ranking", &Competition::ranking},
            {"playTime", &Competition::playTime},
            {"players", &Competition::players},
        });
        return fields;
    }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Competition, id, name, startTime, score, ranking, playTime, players)

struct CompetitionList {
    std::vector<Competition> target;

    static const JsonFields<CompetitionList>& Fields()
    {
        static const JsonFields<CompetitionList> fields("CompetitionList", {{"target", &CompetitionList::target}});
        return fields;
    }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CompetitionList, target)

using Wallet = std::vector<WalletEntry>;

constexpr int kTableRows = 12;
constexpr int kSizeClasses = 8;
constexpr int kBoardCells = 64;
constexpr int kPresetPieces = 30;
constexpr int kWalletEntries = 50;
constexpr int kCompetitions = 200;
constexpr int kPlayersPerCompetition = 5;

// Fills a table by formula instead of at random, so each run measures the same text. The remainder
// keeps each number below 100 and so within a byte: seed 4, row 11, column 7 gives 124 + 77 + 91 =
// 292, stored as 92.
std::vector<std::vector<std::uint8_t>> Table(int seed)
{
    std::vector<std::vector<std::uint8_t>> rows;
    for (int r = 0; r < kTableRows; ++r) {
        std::vector<std::uint8_t> row;
        for (int c = 0; c < kSizeClasses; ++c) {
            row.push_back(static_cast<std::uint8_t>((seed * 31 + r * 7 + c * 13) % 100));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

LevelRecord MakeLevel()
{
    LevelRecord level;
    level.key = "GameSaveData";
    level.dataString = "classic";
    level.dataInt = 3;
    level.difficulty_easy = Table(1);
    level.difficulty_normal = Table(2);
    level.difficulty_hard = Table(3);
    level.difficulty_special = Table(4);
    level.maxDifficultyNumber = 100;
    for (int i = 0; i < kBoardCells; ++i) {
        // Cells 0, 3, 6 and so on to 63 get the first code: 22 of the 64.
        level.board.push_back(i % 3 == 0 ? "011200" : "000000");
    }
    for (int i = 0; i < kPresetPieces; ++i) {
        // With 30 pieces the codes run from 1000 to 1493, so the cut to four characters changes
        // nothing; it would first shorten a code at i = 530, where the number is 10010.
        level.blocks.push_back(std::to_string(1000 + i * 17).substr(0, 4));
    }
    return level;
}

Wallet MakeWallet()
{
    Wallet wallet;
    for (int i = 0; i < kWalletEntries; ++i) {
        // The ids are distinct, but the counts wrap: entry 27 gives 999 % 999 = 0, and entry 28
        // gives 37 again, as entry 1 does.
        wallet.push_back({1000 + i, i * 37 % 999});
    }
    return wallet;
}

CompetitionList MakeCompetitions()
{
    CompetitionList list;
    for (int i = 0; i < kCompetitions; ++i) {
        Competition competition;
        competition.id = 7'000'000'000LL + i;
        competition.name = "Weekly cup " + std::to_string(i);
        // Starts lie 86,400,000 ms, one day, apart. The LL suffix makes the product 64-bit; as an
        // int it would overflow from i = 25.
        competition.startTime = 1'700'000'000'000LL + i * 86'400'000LL;
        competition.score = i * 131 % 5000;
        competition.ranking = i % 6;
        competition.playTime = 12.5 + i * 0.25;
        for (int p = 0; p < kPlayersPerCompetition; ++p) {
            // Multiplying by 10 leaves room for the player index, so names stay unique while a
            // competition has at most ten players: competition 3, player 2 is player_32.
            competition.players.push_back({"player_" + std::to_string(i * 10 + p), (i + p) * 97 % 4000,
                                           p % 2 == 0 ? "KR" : "US", p});
        }
        list.target.push_back(std::move(competition));
    }
    return list;
}

puzzle::JsonWriterSettings CompactSettings()
{
    puzzle::JsonWriterSettings settings;
    settings.prettyPrint = false;
    return settings;
}

// Runs `ours` and `theirs` in alternating batches and reports both times and their ratio.
template <class Ours, class Theirs>
void Compare(benchmark::State& state, Ours ours, Theirs theirs)
{
    using Clock = std::chrono::steady_clock;
    // The clock is read twice per batch, so its cost is spread over 16 operations.
    constexpr int kBatch = 16;
    Clock::duration oursTime{};
    Clock::duration theirsTime{};
    std::int64_t runs = 0;
    // Swapping the order on each iteration keeps one library from always running on the caches and
    // allocator state the other has just left.
    bool oursFirst = true;
    const auto timeBatch = [](auto& work) {
        const auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            work();
        }
        return Clock::now() - start;
    };
    // One iteration is a batch of each library, 32 operations together, so the benchmark's own
    // time column mixes the two; the counters below separate them. `runs` counts the operations of
    // one library, not of both.
    for (auto _ : state) {
        if (oursFirst) {
            oursTime += timeBatch(ours);
            theirsTime += timeBatch(theirs);
        } else {
            theirsTime += timeBatch(theirs);
            oursTime += timeBatch(ours);
        }
        oursFirst = !oursFirst;
        runs += kBatch;
    }
    // `runs` is captured by value, so this lambda must be made after the loop has finished
    // counting. For example, 32 ms over 16,000 runs gives 2 us.
    const auto micros = [runs](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(runs);
    };
    state.counters["ours_us"] = micros(oursTime);
    state.counters["nlohmann_us"] = micros(theirsTime);
    // Both times are divided by the same number of runs, so the ratio is that of the totals: 6 us
    // against 2 us gives 3.
    state.counters["ratio"] = micros(theirsTime) / micros(oursTime);
}

// Both readers give back the record written, and both writers texts that read back as it:
// checked before timing, so the times are of work that was done right.
template <class T>
bool ReadsBack(const T& value, const std::string& text)
{
    // Empty when our reader fails; the && below then stops before the optional is dereferenced.
    const std::optional<T> ours = puzzle::JsonReader::Deserialize<T>(text);
    // The records have no operator==, so they are compared as json values, which also ignores key
    // order and layout. The parentheses matter: braces could wrap the value in an array. Signed
    // and unsigned integers compare by value, so a parsed 3 equals one made from an int.
    return ours && nlohmann::json(*ours) == nlohmann::json(value) && nlohmann::json::parse(text) == nlohmann::json(value);
}

// Both libraries read the same compact text, written once by our writer before the timed part.
template <class T>
void BenchRead(benchmark::State& state, const T& value)
{
    const std::string text = puzzle::JsonWriter::Serialize(value, CompactSettings());
    if (!ReadsBack(value, text)) {
        state.SkipWithError("the readers do not give back the record written");
        return;
    }
    // nlohmann-json is timed for both of its steps, parsing into a json tree and converting that
    // into T, so that each side ends with a filled record. DoNotOptimize keeps the unused results
    // from being dropped.
    Compare(
        state, [&] { benchmark::DoNotOptimize(puzzle::JsonReader::Deserialize<T>(text)); },
        [&] { benchmark::DoNotOptimize(nlohmann::json::parse(text).get<T>()); });
    state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}

// Our writer runs with its default settings here, and the text it gives is checked before any
// timing.
template <class T>
void BenchWritePretty(benchmark::State& state, const T& value)
{
    if (!ReadsBack(value, puzzle::JsonWriter::Serialize(value))) {
        state.SkipWithError("the pretty text does not read back as the record");
        return;
    }
    // Both sides start from the record, so the nlohmann-json time includes building the json tree.
    // Its dump indents by one tab per level.
    Compare(
        state, [&] { benchmark::DoNotOptimize(puzzle::JsonWriter::Serialize(value)); },
        [&] { benchmark::DoNotOptimize(nlohmann::json(value).dump(1, '\t')); });
}

template <class T>
void BenchWriteCompact(benchmark::State& state, const T& value)
{
    // Made once outside the timed lambdas, which capture it by reference; Compare calls them
    // before this function returns.
    const puzzle::JsonWriterSettings compact = CompactSettings();
    if (!ReadsBack(value, puzzle::JsonWriter::Serialize(value, compact))) {
        state.SkipWithError("the compact text does not read back as the record");
        return;
    }
    Compare(
        state, [&] { benchmark::DoNotOptimize(puzzle::JsonWriter::Serialize(value, compact)); },
        [&] { benchmark::DoNotOptimize(nlohmann::json(value).dump()); });
}

// Built during static initialisation, before main runs the benchmarks, and const from then on, so
// the read and write benchmarks share the same records and none pays for making them.
const LevelRecord kLevel = MakeLevel();
const Wallet kWallet = MakeWallet();
const CompetitionList kCompetitionList = MakeCompetitions();

void BM_ReadLevel(benchmark::State& state) { BenchRead(state, kLevel); }
// T is deduced as the vector itself, so the text is a bare array at the top level; the field table
// belongs to its elements.
void BM_ReadWallet(benchmark::State& state) { BenchRead(state, kWallet); }
void BM_ReadCompetitions(benchmark::State& state) { BenchRead(state, kCompetitionList); }
void BM_WritePrettyLevel(benchmark::State& state) { BenchWritePretty(state, kLevel); }
void BM_WritePrettyWallet(benchmark::State& state) { BenchWritePretty(state, kWallet); }
void BM_WritePrettyCompetitions(benchmark::State& state) { BenchWritePretty(state, kCompetitionList); }
void BM_WriteCompactLevel(benchmark::State& state) { BenchWriteCompact(state, kLevel); }
void BM_WriteCompactWallet(benchmark::State& state) { BenchWriteCompact(state, kWallet); }
void BM_WriteCompactCompetitions(benchmark::State& state) { BenchWriteCompact(state, kCompetitionList); }

BENCHMARK(BM_ReadLevel);
BENCHMARK(BM_ReadWallet);
BENCHMARK(BM_ReadCompetitions);
BENCHMARK(BM_WritePrettyLevel);
BENCHMARK(BM_WritePrettyWallet);
BENCHMARK(BM_WritePrettyCompetitions);
BENCHMARK(BM_WriteCompactLevel);
BENCHMARK(BM_WriteCompactWallet);
BENCHMARK(BM_WriteCompactCompetitions);

} // namespace bench
