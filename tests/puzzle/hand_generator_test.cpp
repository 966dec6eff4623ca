/*
 * Checks the static steps that lead from a placed-piece count to a list of shapes to draw from:
 * the count picks a row of the difficulty table, a number walked along that row's weights picks a
 * size class, and class and count together give the shape pool. Each step is called directly with
 * fixed inputs, so no scene and no random draw is involved. Reward quests reach the pool step only
 * through the walk installed in BlockServices, which is shared by the whole process.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "puzzle/board/BlockGenerator.h"
#include "puzzle/board/BlockServices.h"

using puzzle::BlockGenerator;
using puzzle::BlockServices;
using puzzle::IRewardQuest;
using puzzle::TLConst;
using Type = TLConst::BLOCK_TYPE;
using Class = TLConst::BLOCK_DIFFICULTY;

namespace {

// Reward shape and switch are fixed at construction; only the shown flag can change later, through
// the setter.
class FakeQuest : public IRewardQuest {
public:
    FakeQuest(Type reward, bool on) : reward_(reward), on_(on) {}
    Type RewardBlockType() const override { return reward_; }
    bool IsOnReward() const override { return on_; }
    bool IsShowReward() const override { return shown_; }
    void SetIsShowReward(bool shown) override { shown_ = shown; }

private:
    Type reward_;
    bool on_;
    bool shown_ = false;
};

// The walk holds the list by reference, so the list must outlive every pool built while it is
// installed. A visitor that returns false ends the walk early.
void InstallQuests(std::vector<FakeQuest>& quests)
{
    BlockServices::Install({.isBoosterArmed = {}, .forEachQuest = [&quests](const BlockServices::QuestVisitor& visit) {
                                for (FakeQuest& quest : quests) {
                                    if (!visit(quest)) {
                                        return;
                                    }
                                }
                            }});
}

// The output vector starts empty, so a result holds exactly what one call put there.
std::vector<Type> Pool(Class sizeClass, int placed)
{
    std::vector<Type> pool;
    BlockGenerator::BuildShapePool(sizeClass, placed, pool);
    return pool;
}

TEST(HandRows, RowFollowsThePlacedCount)
{
    // Both sides of each step are listed: 8 is the last count of row 0, 9 to 44 give row 1, and 45
    // starts row 2. The 300 shows that the last row stays in force however long the game runs.
    const std::vector<std::pair<int, int>> cases = {
        {0, 0}, {8, 0}, {9, 1}, {44, 1}, {45, 2}, {300, 2},
    };
    for (const auto& [placed, row] : cases) {
        EXPECT_EQ(BlockGenerator::DifficultyRow(placed), row) << "placed " << placed;
    }
}

TEST(HandSizeClass, WeightedWalkAtItsBoundaries)
{
    // Running sums of row 0 are 20, 55, 80, 92 and 100, and a draw belongs to the first class
    // whose sum exceeds it: 54 is under 55 and gives L2, while 55 gives L3. In row 1 the sums are
    // 0, 0, 10, 10 and 15, so 10 passes over L4 and lands in L5.
    const BlockGenerator::DifficultyTable table = {{20, 35, 25, 12, 8}, {0, 0, 10, 0, 5}};
    struct Case {
        int row;
        int r;
        Class expected;
    };
    const std::vector<Case> cases = {
        {0, 0, Class::L1},  {0, 19, Class::L1}, {0, 20, Class::L2}, {0, 54, Class::L2},
        {0, 55, Class::L3}, {0, 79, Class::L3}, {0, 80, Class::L4}, {0, 91, Class::L4},
        {0, 92, Class::L5}, {0, 99, Class::L5},
        // The row's total is 100: a draw at or past it finds no class.
        {0, 100, Class::COUNT},
        // Zero weights are skipped over.
        {1, 0, Class::L3}, {1, 9, Class::L3}, {1, 10, Class::L5}, {1, 14, Class::L5}, {1, 15, Class::COUNT},
        // A row the table does not have.
        {2, 0, Class::COUNT}, {-1, 0, Class::COUNT},
    };
    engine::Log::SetEcho(false);
    for (const Case& c : cases) {
        EXPECT_EQ(BlockGenerator::SizeClass(table, c.row, c.r), c.expected) << "row " << c.row << " r " << c.r;
    }
}

TEST(HandSizeClass, WeightsPastTheFifthClassFindNone)
{
    // Draw 5 falls on the sixth weight and 15 on the seventh, which covers 10 to 19. Neither has a
    // size class behind it, so both must give COUNT.
    const BlockGenerator::DifficultyTable table = {{0, 0, 0, 0, 0, 10, 10}};
    EXPECT_EQ(BlockGenerator::SizeClass(table, 0, 5), Class::COUNT);
    EXPECT_EQ(BlockGenerator::SizeClass(table, 0, 15), Class::COUNT);
}

TEST(HandPools, StandardPoolsWidenWithThePlacedCount)
{
    struct Case {
        Class sizeClass;
        int placed;
        std::vector<Type> pool;
    };
    // Vector equality also checks the order of the shapes. Pairs such as 5 and 6, 17 and 18 or 44
    // and 45 sit on either side of the count at which one more shape joins.
    const std::vector<Case> cases = {
        {Class::L1, 0, {Type::T1_1, Type::T2_1, Type::T2_2}},
        {Class::L2, 0, {Type::T3_1, Type::T3_2, Type::T3_3, Type::T3_4, Type::T4_1, Type::T4_2}},
        {Class::L3, 5, {Type::T5_2}},
        {Class::L3, 6, {Type::T5_2, Type::T4_5}},
        {Class::L3, 17, {Type::T5_2, Type::T4_5, Type::T4_3}},
        {Class::L3, 18, {Type::T5_2, Type::T4_5, Type::T4_3, Type::T4_4}},
        {Class::L4, 5, {Type::T9_1}},
        {Class::L4, 6, {Type::T9_1, Type::T5_3}},
        {Class::L5, 44, {Type::T5_1}},
        {Class::L5, 45, {Type::T5_1, Type::T4_6}},
        {Class::L5, 57, {Type::T5_1, Type::T4_6, Type::T4_7}},
        {Class::COUNT, 100, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pool(c.sizeClass, c.placed), c.pool)
            << "class " << static_cast<int>(c.sizeClass) << " placed " << c.placed;
    }
}

TEST(HandPools, SwitchedOnRewardShapesJoinTheirClassInQuestOrder)
{
    // R6_1 is switched off and must appear in no pool below. The order is deliberately not that of
    // the shape table, so the L4 cases can tell quest order from table order.
    std::vector<FakeQuest> quests = {
        {Type::R5_10, true}, {Type::R9_1, true}, {Type::R6_1, false}, {Type::R5_4, true}, {Type::R4_1, true},
        {Type::R1_1, true},
    };
    InstallQuests(quests);
    struct Case {
        Class sizeClass;
        int placed;
        std::vector<Type> pool;
    };
    const std::vector<Case> cases = {
        {Class::L1, 0, {Type::T1_1, Type::T2_1, Type::T2_2, Type::R1_1}},
        {Class::L4, 0, {Type::T9_1, Type::R9_1}},
        {Class::L4, 33, {Type::T9_1, Type::T5_3, Type::R9_1, Type::R5_4}},
        // Quest order, not table order: R5_10 comes first once it joins at 69.
        {Class::L4, 69, {Type::T9_1, Type::T5_3, Type::R5_10, Type::R9_1, Type::R5_4}},
        {Class::L5, 20, {Type::T5_1}},
        {Class::L5, 21, {Type::T5_1, Type::R4_1}},
        {Class::L2, 100, {Type::T3_1, Type::T3_2, Type::T3_3, Type::T3_4, Type::T4_1, Type::T4_2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pool(c.sizeClass, c.placed), c.pool)
            << "class " << static_cast<int>(c.sizeClass) << " placed " << c.placed;
    }
}

TEST(HandPools, EveryRewardShapeIsReachableFromExactlyOneClass)
{
    std::vector<FakeQuest> quests;
    // Relies on the reward shapes filling the shape numbers from R1_1 to the end, so a shape added
    // there is covered without touching the test.
    for (int t = static_cast<int>(Type::R1_1); t < TLConst::SHAPE_COUNT; ++t) {
        quests.emplace_back(static_cast<Type>(t), true);
    }
    InstallQuests(quests);
    std::vector<int> seen(TLConst::SHAPE_COUNT, 0);
    for (int c = 0; c < static_cast<int>(Class::COUNT); ++c) {
        // A count of 1000 lies beyond the joining points, so the pools are at their widest.
        for (Type t : Pool(static_cast<Class>(c), 1000)) {
            ++seen[static_cast<std::size_t>(t)];
        }
    }
    for (int t = 0; t < TLConst::SHAPE_COUNT; ++t) {
        // A 0 means no class can ever deal the shape; a 2 means it is listed twice and would be
        // drawn too often. The standard shapes are counted as well.
        EXPECT_EQ(seen[static_cast<std::size_t>(t)], 1) << "shape " << t;
    }
}

} // namespace
