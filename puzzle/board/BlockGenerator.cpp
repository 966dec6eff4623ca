/*
 * Turns a placed-piece count and a random number into the shapes a draw may pick from. The caller
 * takes a row from DifficultyRow, passes it with its random number to SizeClass, and hands the
 * resulting class to BuildShapePool. Only the constant tables below outlive a call. Failure
 * travels the same path: a missing row gives COUNT, and COUNT gives an empty pool.
 */
#include "puzzle/board/BlockGenerator.h"

#include <array>
#include <string>

#include "framework/Debugger.h"
#include "puzzle/TLHelper.h"
#include "puzzle/board/BlockServices.h"

namespace puzzle {

namespace {

using Type = TLConst::BLOCK_TYPE;
using Class = TLConst::BLOCK_DIFFICULTY;

constexpr std::size_t SIZE_CLASS_COUNT = static_cast<std::size_t>(Class::COUNT);
constexpr int SET_SIZE = 3;

// A shape that joins its class's pool once this many pieces have been placed.
struct Entry {
    Type type;
    int fromPlaced;
};

struct RewardEntry {
    Type type;
    Class sizeClass;
    int fromPlaced;
};

// The outer index is the numeric value of the size class, so rows must stay in enum order. Order
// within a row matters too: the caller picks by index, so moving an entry changes which shape a
// given random number yields.
const std::array<std::vector<Entry>, SIZE_CLASS_COUNT>& StandardPools()
{
    static const std::array<std::vector<Entry>, SIZE_CLASS_COUNT> pools{{
        {{Type::T1_1, 0}, {Type::T2_1, 0}, {Type::T2_2, 0}},
        {{Type::T3_1, 0}, {Type::T3_2, 0}, {Type::T3_3, 0}, {Type::T3_4, 0}, {Type::T4_1, 0}, {Type::T4_2, 0}},
        {{Type::T5_2, 0}, {Type::T4_5, 6}, {Type::T4_3, 12}, {Type::T4_4, 18}},
        {{Type::T9_1, 0}, {Type::T5_3, 6}},
        {{Type::T5_1, 0}, {Type::T4_6, 45}, {Type::T4_7, 57}},
    }};
    return pools;
}

constexpr std::array<RewardEntry, 19> REWARD_ENTRIES{{
    {Type::R1_1, Class::L1, 0},
    {Type::R4_3, Class::L3, 6},
    {Type::R4_2, Class::L3, 12},
    {Type::R5_11, Class::L3, 33},
    {Type::R5_3, Class::L3, 57},
    {Type::R9_1, Class::L4, 0},
    {Type::R6_1, Class::L4, 12},
    {Type::R5_4, Class::L4, 33},
    {Type::R5_8, Class::L4, 33},
    {Type::R5_12, Class::L4, 33},
    {Type::R5_1, Class::L4, 45},
    {Type::R6_2, Class::L4, 57},
    {Type::R5_6, Class::L4, 69},
    {Type::R5_10, Class::L4, 69},
    {Type::R4_1, Class::L5, 21},
    {Type::R5_2, Class::L5, 57},
    {Type::R5_9, Class::L5, 57},
    {Type::R5_5, Class::L5, 69},
    {Type::R5_7, Class::L5, 69},
}};

// Whether a reward shape belongs to sizeClass and has joined it at the placed count.
bool RewardJoins(Type reward, Class sizeClass, int placedBlockCount)
{
    // The first entry of a type decides, so a second entry for the same shape would never be
    // reached.
    for (const RewardEntry& entry : REWARD_ENTRIES) {
        if (entry.type == reward) {
            return entry.sizeClass == sizeClass && placedBlockCount >= entry.fromPlaced;
        }
    }
    return false;
}

} // namespace

int BlockGenerator::DifficultyRow(int placedBlockCount)
{
    // Whole sets count: with a base of 2, 5 placed pieces give 5 / 3 = 1 and the early row, while
    // 6 give 2 and leave it.
    if (placedBlockCount / SET_SIZE < TLHelper::BaseSetNumber()) {
        return EARLY_ROW;
    }
    return placedBlockCount >= FIRST_LATE_ROW_PLACED ? LATE_ROW : MIDDLE_ROW;
}

TLConst::BLOCK_DIFFICULTY BlockGenerator::SizeClass(const DifficultyTable& table, int row, int r)
{
    if (row < 0 || row >= static_cast<int>(table.size())) {
        Vantrel::Diagnostics::Debugger::LogError("BlockManager: the difficulty table has no row " + std::to_string(row));
        return Class::COUNT;
    }
    int sum = 0;
    const Data::GameData::DifficultyRow& weights = table[static_cast<std::size_t>(row)];
    for (std::size_t index = 0; index < weights.size(); ++index) {
        sum += weights[index];
        // Weights {10, 30, 60} send r = 9 to index 0, r = 10 to index 1 and r = 40 to index 2.
        if (r < sum) {
            return index < SIZE_CLASS_COUNT ? static_cast<Class>(index) : Class::COUNT;
        }
    }
    return Class::COUNT;
}

void BlockGenerator::BuildShapePool(TLConst::BLOCK_DIFFICULTY sizeClass, int placedBlockCount,
                                    std::vector<TLConst::BLOCK_TYPE>& pool)
{
    pool.clear();
    const auto classIndex = static_cast<std::size_t>(sizeClass);
    if (classIndex >= SIZE_CLASS_COUNT) {
        return;
    }
    for (const Entry& entry : StandardPools()[classIndex]) {
        if (placedBlockCount >= entry.fromPlaced) {
            pool.push_back(entry.type);
        }
    }
    // Two quests offering the same shape add it twice, which raises its chance in the draw.
    BlockServices::ForEachQuest([&](IRewardQuest& quest) {
        const Type reward = quest.RewardBlockType();
        if (RewardJoins(reward, sizeClass, placedBlockCount) && quest.IsOnReward()) {
            pool.push_back(reward);
        }
        return true;
    });
}

} // namespace puzzle
