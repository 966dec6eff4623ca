/*
 * Deals hands through a real BlockManager in a headless world and reads them back from its pieces.
 * The fixture puts a known difficulty table into the shared level data and gives the manager a
 * container; tests then choose a seed and placed count, deal by TurnOn, UpdateList, TurnOnForSave
 * or TurnOnForTutorial, and compare shapes, stars, seats or logged errors. Between the hands of a
 * game, PlaceAll gives the lent pieces back and SetPlaced moves the count that selects the table
 * row and pool width. The seed, the quest walk and the level data are process-wide, so a test sets
 * what it depends on before dealing.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"
#include "engine/tween/Tweens.h"
#include "framework/Profile.h"
#include "framework/VTPool.h"
#include "puzzle/Data/Root.h"
#include "puzzle/VTTool.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/BlockServices.h"
#include "puzzle/board/BlockTemplates.h"

using puzzle::Block;
using puzzle::BlockManager;
using puzzle::BlockServices;
using puzzle::IRewardQuest;
using puzzle::TLConst;
using Type = TLConst::BLOCK_TYPE;
using Rotation = Block::ROTATION;
using State = Vantrel::VTRecycler::RECYCLE_STATE;
using VTCommon::VTTool;

namespace {

// One seat as the seeded tests compare it. Rotation is left out, so two hands are equal when
// shapes and stars agree seat by seat.
struct Dealt {
    Type type;
    bool star;
    bool operator==(const Dealt&) const = default;
};
using Hand = std::vector<Dealt>;

// Lets a failed comparison print readable hands: a starred T9_1, shape number 17, comes out as
// 17*.
std::ostream& operator<<(std::ostream& out, const Dealt& dealt)
{
    return out << static_cast<int>(dealt.type) << (dealt.star ? "*" : "");
}

// Every row of both tables adds up to 100, the draw range SetUp puts into the level data, so a
// draw always finds a class. Rows that fall short are built by the tests that want them.
const BlockManager::DifficultyTable kNormal = {{20, 35, 25, 12, 8}, {15, 30, 27, 15, 13}, {12, 28, 28, 16, 16}};
const BlockManager::DifficultyTable kEasy = {{30, 35, 20, 10, 5}, {25, 35, 20, 12, 8}, {20, 35, 22, 13, 10}};

// Besides answering for a quest, this one counts how often its shape is newly marked as shown,
// which the flag alone cannot tell.
class FakeQuest : public IRewardQuest {
public:
    FakeQuest(Type reward, bool on) : reward_(reward), on_(on) {}
    Type RewardBlockType() const override { return reward_; }
    bool IsOnReward() const override { return on_; }
    bool IsShowReward() const override { return shown_; }
    void SetIsShowReward(bool shown) override
    {
        // Counts only the change from not shown to shown, so it must run before the flag is
        // overwritten. Setting true twice adds 1; true, false, true adds 2, which exposes a shape
        // that was withdrawn and dealt again.
        dealt += shown && !shown_ ? 1 : 0;
        shown_ = shown;
    }

    int dealt = 0;

private:
    Type reward_;
    bool on_;
    bool shown_ = false;
};

class HandScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        // Only errors are kept, so Logged never matches a warning or a plain message.
        errorLog = engine::Log::Subscribe(engine::Log::TextSubscriber([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) {
                errors.push_back(text);
            }
        }));
        engine::Resources::Reset();
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
        engine::SettingsAssets::Clear();
        engine::Preferences::OpenInMemory();
        // A walk installed by an earlier test refers to that test's own quest list, which no
        // longer exists. It has to go before anything is dealt here.
        BlockServices::Reset();
        puzzle::BlockTemplates::Register();

        // This is the shared level data, not a copy: the table, draw range and codes written below
        // are what the manager deals from.
        root = Data::Root::Data();
        ASSERT_TRUE(root && root->gameData);
        root->gameData->difficulty_normal = kNormal;
        root->gameData->maxDifficultyNumber = 100;
        // With piece codes present a hand could be fed from them instead of being drawn, so tests
        // that want codes add them on their own.
        root->gameData->blocks.clear();
        // A fresh save record keeps the placed count of an earlier test from choosing the row and
        // the pools.
        root->instantSaveData = std::make_shared<Data::InstantSave>();

        engine::SceneObject* scene = engine::World::Create("hand");
        container = engine::World::Create("container", scene);
        hand = scene->AddComponent<BlockManager>();
        hand->container = container;
    }

    // The subscriber captures the fixture, so it must be gone before the fixture is destroyed; a
    // later log line would otherwise write into a dead error list.
    void TearDown() override { engine::Log::Unsubscribe(errorLog); }

    // Changes only the stored count. It gives no piece back, so a test that plays on calls
    // PlaceAll as well.
    void SetPlaced(int placed) { root->instantSaveData->placedBlockCount = placed; }

    // The game controller gives every placed piece back before it asks for the next hand.
    void PlaceAll()
    {
        for (const auto& piece : hand->Blocks()) {
            // Empty seats of saved and tutorial hands hold placeholders that are not OCCUPIED;
            // only lent pieces may be given back.
            if (piece->State == State::OCCUPIED) {
                piece->Abandon();
            }
        }
        // Lets a frame pass between giving back and the next deal. RepeatedDealsMakeNoNewObjects
        // covers the case where the last piece comes back in the very frame of the deal.
        runtime.StepFrames(1);
    }

    // A piece counts as starred if at least one of its tiles has a star, however many there are.
    Hand Current() const
    {
        Hand dealt;
        for (const auto& piece : hand->Blocks()) {
            const bool star = std::any_of(piece->Tiles().begin(), piece->Tiles().end(),
                                          [](const auto& tile) { return tile->HasStar(); });
            dealt.push_back({piece->Type(), star});
        }
        return dealt;
    }

    // Placeholders are listed too, since the state of a piece is not looked at.
    std::vector<Type> Types() const
    {
        std::vector<Type> types;
        for (const auto& piece : hand->Blocks()) {
            types.push_back(piece->Type());
        }
        return types;
    }

    bool Logged(const std::string& part) const
    {
        return std::any_of(errors.begin(), errors.end(),
                           [&part](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    // The list is held by reference, so a test can read the shown flags and deal counts from its
    // own vector after dealing. The vector must therefore live as long as hands are dealt.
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

    // Declared first, so it exists before the other members and is destroyed after them, and the
    // world is running when SetUp creates objects in it.
    engine::HeadlessRuntime runtime;
    std::shared_ptr<Data::Root> root;
    // Set anew by SetUp; the fixture does not delete these objects, which live in the world.
    engine::SceneObject* container = nullptr;
    BlockManager* hand = nullptr;
    std::vector<std::string> errors;
    int errorLog = 0;
};

// Ten hands of one game from seed 95, worked out outside this code base from the seeded
// recurrence, the normal table, the class pools and the same-shape rules. Hand 3 is redrawn
// whole for its two T9_1; hands 4 and 7 have a third piece redrawn for repeating the other two.
TEST_F(HandScene, TenSeededHandsRepeatExactly)
{
    const std::vector<Hand> expected = {
        {{Type::T3_3, false}, {Type::T5_1, false}, {Type::T9_1, true}},
        {{Type::T3_4, false}, {Type::T5_2, true}, {Type::T3_3, false}},
        {{Type::T5_2, true}, {Type::T5_2, false}, {Type::T9_1, true}},
        {{Type::T5_3, false}, {Type::T4_5, false}, {Type::T4_5, false}},
        {{Type::T5_2, true}, {Type::T4_2, false}, {Type::T5_1, false}},
        {{Type::T4_5, true}, {Type::T3_4, false}, {Type::T5_1, true}},
        {{Type::T5_1, true}, {Type::T2_1, false}, {Type::T5_1, true}},
        {{Type::T5_3, true}, {Type::T4_1, true}, {Type::T4_4, false}},
        {{Type::T9_1, true}, {Type::T5_1, true}, {Type::T4_1, true}},
        {{Type::T2_1, false}, {Type::T4_1, true}, {Type::T9_1, true}},
    };
    // The seed must be set before TurnOn, because the first hand already draws from it.
    VTTool::SetSeed(95);
    hand->TurnOn();
    std::vector<Hand> dealt{Current()};
    for (int set = 1; set < 10; ++set) {
        PlaceAll();
        // The hands are dealt at counts 0, 3, 6 and so on to 27. The first three use row 0; from
        // the fourth, at 9 placed, row 1 applies. The wider pools show as well: T4_5 and T5_3,
        // which join at 6, first appear in the fourth hand.
        SetPlaced(3 * set);
        hand->UpdateList(&kNormal);
        dealt.push_back(Current());
    }
    EXPECT_EQ(dealt, expected);
    // The final state pins the number of draws too: one draw more or less could leave the ten
    // hands equal but would end on another seed.
    EXPECT_EQ(VTTool::Seed(), 1653094577);
    EXPECT_TRUE(errors.empty());
}

// A hand dealt with no table given draws from the normal table, whatever was given before; a
// new game's first hand keeps the table given last.
TEST_F(HandScene, AHandDealtWithoutATableDrawsFromTheNormalOne)
{
    VTTool::SetSeed(1);
    hand->TurnOn();
    ASSERT_TRUE(hand->Difficulty().has_value());
    EXPECT_EQ(*hand->Difficulty(), kNormal);
    PlaceAll();
    hand->UpdateList(&kEasy);
    EXPECT_EQ(*hand->Difficulty(), kEasy);
    PlaceAll();
    // The easy table is still in force here, so a null table that merely kept the last one would
    // be caught by the next comparison.
    hand->UpdateList(nullptr);
    ASSERT_TRUE(hand->Difficulty().has_value());
    EXPECT_EQ(*hand->Difficulty(), kNormal);
    PlaceAll();
    hand->UpdateList(&kEasy);
    // Starts a new game right after a hand from the easy table, with no table passed in between,
    // so only the remembered one can give the expected result.
    hand->TurnOn();
    EXPECT_EQ(*hand->Difficulty(), kEasy);
}

TEST_F(HandScene, PiecesMoveToTheirSeatsAndTheLastStaysInTheThird)
{
    hand->TurnOn();
    ASSERT_EQ(hand->Blocks().size(), 3u);
    for (const auto& piece : hand->Blocks()) {
        // Before any time passes all three pieces stand at x 4.6, the third seat, and slide from
        // there to their own. The third therefore has no way to go.
        EXPECT_TRUE(engine::Vec3::Approximately(piece->transform().localPosition(), {4.6f, 0, 0}));
        EXPECT_TRUE(engine::Vec3::Approximately(piece->transform().localScale(), TLConst::BLOCK_GEN_SIZE));
        EXPECT_EQ(piece->transform().parent(), &container->transform());
    }
    // The extra 0.05 seconds carries the clock past the end of the move, so the seats are compared
    // at rest.
    runtime.AdvanceSeconds(BlockManager::ALIGN_TIME + 0.05);
    const std::vector<engine::Vec3> seats = {{-2.2f, 0, 0}, {1.2f, 0, 0}, {4.6f, 0, 0}};
    for (std::size_t i = 0; i < seats.size(); ++i) {
        EXPECT_TRUE(engine::Vec3::Approximately(hand->Blocks()[i]->transform().localPosition(), seats[i], 1e-4f)) << i;
    }
    EXPECT_EQ(hand->SeatPositions().size(), 6u);
}

TEST_F(HandScene, ASavedHandKeepsItsEmptySeatAndIsToppedUp)
{
    VTTool::SetSeed(7);
    // Each pair is a shape number and a rotation. Shape 37 is one past the last shape, R9_1 with
    // number 36, and stands for an empty seat; {5, 2} is T3_3 turned by 180 degrees and {9, 1} is
    // T4_3 turned by 90.
    hand->TurnOnForSave({{37, 4}, {5, 2}, {9, 1}});
    ASSERT_EQ(hand->Blocks().size(), 3u);
    EXPECT_NE(hand->Blocks()[0]->State, State::OCCUPIED);
    EXPECT_EQ(hand->Blocks()[1]->Type(), Type::T3_3);
    EXPECT_EQ(hand->Blocks()[1]->Rotation(), Rotation::A180);
    // The matrix stays the unturned one of the shape table even though the piece is rotated; the
    // turn is held in Rotation alone.
    EXPECT_EQ(hand->Blocks()[1]->Matrix(), TLConst::BLOCK_SHAPES()[static_cast<int>(Type::T3_3)]);
    EXPECT_EQ(hand->Blocks()[2]->Type(), Type::T4_3);
    EXPECT_EQ(hand->Blocks()[2]->Rotation(), Rotation::A90);
    // The placeholder drew a size class, a shape and maybe a star roll like a dealt piece.
    EXPECT_NE(VTTool::Seed(), 7);

    // Placing the two pieces leaves nothing lent: the next hand is three new pieces.
    PlaceAll();
    hand->UpdateList(nullptr);
    EXPECT_EQ(std::count_if(hand->Blocks().begin(), hand->Blocks().end(),
                            [](const auto& piece) { return piece->State == State::OCCUPIED; }),
              3);

    // A list of one pair is topped up to three seats, with the saved piece, shape 1, kept in the
    // first.
    hand->TurnOnForSave({{1, 0}});
    ASSERT_EQ(hand->Blocks().size(), 3u);
    EXPECT_EQ(hand->Blocks()[0]->Type(), Type::T2_1);
}

TEST_F(HandScene, AMalformedSavedHandIsReadSafely)
{
    // The first entry lacks its rotation and the second names a shape that does not exist. Neither
    // may take up a seat, so shape 5, T3_3, moves up to the first. What the other two seats hold
    // is left open.
    hand->TurnOnForSave({{1}, {99, 0}, {5, 0}, {2, 0}, {3, 0}});
    ASSERT_EQ(hand->Blocks().size(), 3u);
    EXPECT_EQ(hand->Blocks()[0]->Type(), Type::T3_3);
    EXPECT_TRUE(Logged("not a [type, rotation] pair"));
    EXPECT_TRUE(Logged("are ignored"));
}

TEST_F(HandScene, TutorialHandsSitInTheMiddleSeat)
{
    const std::vector<Type> middles = {Type::T1_1, Type::T2_1, Type::T3_2, Type::T3_3};
    // Each step deals straight over the previous tutorial hand, without PlaceAll, so a step must
    // also replace a piece that is still lent.
    for (int step = 0; step < 4; ++step) {
        hand->TurnOnForTutorial(step);
        ASSERT_EQ(hand->Blocks().size(), 3u) << step;
        EXPECT_NE(hand->Blocks()[0]->State, State::OCCUPIED);
        EXPECT_EQ(hand->Blocks()[1]->State, State::OCCUPIED);
        EXPECT_EQ(hand->Blocks()[1]->Type(), middles[static_cast<std::size_t>(step)]);
        EXPECT_NE(hand->Blocks()[2]->State, State::OCCUPIED);
        EXPECT_TRUE(hand->IsTutorial());
        runtime.StepFrames(1);
    }
    // Steps 0 to 3 have a hand. One past the end and a negative step must both leave the hand
    // empty, clearing the piece of the step before.
    hand->TurnOnForTutorial(4);
    EXPECT_TRUE(hand->Blocks().empty());
    hand->TurnOnForTutorial(-1);
    EXPECT_TRUE(hand->Blocks().empty());
}

TEST_F(HandScene, ASwitchedOnRewardShapeIsDealtOnceWithItsShine)
{
    // The switched-off quest comes first, so the walk has to pass over it. The two others then
    // fill the first two seats in quest order, and only the third seat is left to an ordinary
    // draw.
    std::vector<FakeQuest> quests = {{Type::R6_2, false}, {Type::R5_5, true}, {Type::R5_7, true}};
    InstallQuests(quests);
    hand->TurnOn();
    ASSERT_FALSE(hand->Blocks().empty());
    EXPECT_EQ(hand->Blocks()[0]->Type(), Type::R5_5);
    EXPECT_EQ(hand->Blocks()[1]->Type(), Type::R5_7);
    EXPECT_TRUE(hand->Blocks()[0]->shine->activeSelf());
    EXPECT_FALSE(hand->Blocks()[2]->shine->activeSelf());
    EXPECT_TRUE(quests[1].IsShowReward());
    ASSERT_FALSE(quests.empty());
    EXPECT_FALSE(quests[0].IsShowReward());
    // Every star cell of a reward shape carries its star: R5_5 has them at (0, 0) and (1, 1).
    std::vector<bool> stars;
    for (const auto& tile : hand->Blocks()[0]->Tiles()) {
        stars.push_back(tile->HasStar());
    }
    // The flags follow the order of the piece's five tiles: (0, 0) is the first and (1, 1) the
    // third.
    EXPECT_EQ(stars, (std::vector<bool>{true, false, true, false, false}));
    PlaceAll();
    hand->UpdateList(nullptr);
    for (Type type : Types()) {
        EXPECT_NE(type, Type::R5_5);
        EXPECT_NE(type, Type::R5_7);
    }
}

// Half the draws are large squares, so many hands are redealt for two of them; the reward
// shape must reach the player once in all, whether the game is new or resumed from a saved hand.
TEST_F(HandScene, ARewardShapeIsDealtOnceThroughRedealsAndResumedHands)
{
    // Only L1 and L4 carry weight, 50 each, so about every second size draw asks for L4, whose
    // pool at the start of a game is T9_1 and the reward shape R9_1.
    const BlockManager::DifficultyTable squaresOrSmall = {{50, 0, 0, 50, 0}};
    struct Start {
        const char* name;
        std::function<void()> deal;
    };
    const std::vector<Start> starts = {
        {"new game", [this] { hand->TurnOn(); }},
        {"resumed hand", [this] { hand->TurnOnForSave({{0, 0}}); }},
    };
    for (const Start& start : starts) {
        for (int seed = 1; seed < 200; ++seed) {
            // A new quest for every seed, because the shown flag of the last one stays set once
            // its shape has been dealt.
            std::vector<FakeQuest> quests = {{Type::R9_1, true}};
            InstallQuests(quests);
            // Puts the test table in force before the game starts, since TurnOn keeps the table
            // given last. The quest is already installed, so a reward shape that goes out in this
            // hand counts in dealt but not in shining, which the upper bound below allows.
            hand->UpdateList(&squaresOrSmall);
            PlaceAll();
            SetPlaced(0);
            // Set after the preparing hand, so that its draws do not shift the ones under test.
            VTTool::SetSeed(seed);
            start.deal();
            int shining = 0;
            for (int set = 1; set <= 4; ++set) {
                // Looks at the hand on the table before it is given back, so four hands are
                // counted for each seed: the starting one and those dealt in the first three
                // rounds.
                shining += static_cast<int>(std::count_if(hand->Blocks().begin(), hand->Blocks().end(),
                                                          [](const auto& piece) { return piece->shine->activeSelf(); }));
                PlaceAll();
                SetPlaced(3 * set);
                hand->UpdateList(&squaresOrSmall);
            }
            ASSERT_FALSE(quests.empty());
            // The shape must go out exactly once: 0 would mean that a redeal swallowed it, 2 that
            // it was offered again.
            EXPECT_EQ(quests[0].dealt, 1) << start.name << ", seed " << seed;
            EXPECT_LE(shining, 1) << start.name << ", seed " << seed;
            ASSERT_FALSE(quests.empty());
            EXPECT_TRUE(quests[0].IsShowReward()) << start.name << ", seed " << seed;
        }
    }
}

TEST_F(HandScene, RotateToggleStartsTheIndicatorsOfLentPiecesOnly)
{
    engine::SceneObject* toggle = engine::World::Create("toggle");
    auto* toggleCollider = toggle->AddComponent<engine::BoxCollider>();
    int armed = 0;
    // The event is static and the callback refers to a local counter, so the callback has to be
    // removed before the test ends.
    const int token = BlockManager::OnRotateMode.Add([&armed] { ++armed; });
    // The first tutorial hand lends only the middle piece, which gives one lent piece and two
    // placeholders to compare.
    hand->TurnOnForTutorial(0);
    hand->OnToggleRotate(true, toggle);
    EXPECT_TRUE(hand->IsRotateMode());
    EXPECT_FALSE(toggleCollider->enabled());
    EXPECT_EQ(armed, 1);
    // The indicator tween is found by name: the instance number of the piece's object followed by
    // "indicator".
    const std::string lentId = std::to_string(hand->Blocks()[1]->sceneObject()->GetInstanceID()) + "indicator";
    const std::string emptyId = std::to_string(hand->Blocks()[0]->sceneObject()->GetInstanceID()) + "indicator";
    runtime.StepFrames(1);
    EXPECT_TRUE(engine::Tweens::IsTweening(lentId));
    EXPECT_FALSE(engine::Tweens::IsTweening(emptyId));
    hand->OnToggleRotate(false, toggle);
    EXPECT_FALSE(hand->IsRotateMode());
    // No frame is stepped after switching off, so the tween must be stopped at once. The event
    // count stays at 1, as only switching on raises it.
    EXPECT_FALSE(engine::Tweens::IsTweening(lentId));
    EXPECT_EQ(armed, 1);
    BlockManager::OnRotateMode.Remove(token);
}

TEST_F(HandScene, TurnOnClearsTheModesAndTheDrawCount)
{
    hand->SetIsRotateMode(true);
    hand->SetIsMagicBlockMode(true);
    // The counter is static and shared by all pieces. Starting it at 40 shows the reset: a count
    // that merely went on would end above 40.
    Block::drawCount = 40;
    hand->TurnOn();
    EXPECT_FALSE(hand->IsRotateMode());
    EXPECT_FALSE(hand->IsMagicBlockMode());
    // Three pieces make at least 3 draws. No seed is set and redraws may add more, so a range is
    // checked instead of an exact number.
    EXPECT_GE(Block::drawCount, 3);
    EXPECT_LT(Block::drawCount, 40);
}

// Level data whose row leaves one possible shape would redraw the third piece for ever; the
// redraws stop.
TEST_F(HandScene, SameShapeRedrawsAreBounded)
{
    // With nothing placed, class L3 holds T5_2 alone, since T4_5 joins only at 6. Every redraw of
    // the third piece therefore gives the same shape, and the hand must be accepted as it is, with
    // an error logged.
    const BlockManager::DifficultyTable onlyT5_2 = {{0, 0, 100, 0, 0}};
    hand->UpdateList(&onlyT5_2);
    hand->TurnOn();
    EXPECT_EQ(Types(), std::vector<Type>(3, Type::T5_2));
    EXPECT_TRUE(Logged("of one shape"));
}

// With only the two large squares to draw, every hand holds two of one of them.
TEST_F(HandScene, LargeSquareRedealsAreBounded)
{
    std::vector<FakeQuest> quests = {{Type::R9_1, true}};
    InstallQuests(quests);
    // At the start of a game L4 offers just T9_1 and the switched-on R9_1. Three seats cannot be
    // filled from these without two large squares, so redealing can never succeed and has to give
    // up.
    const BlockManager::DifficultyTable onlyL4 = {{0, 0, 0, 100, 0}};
    hand->UpdateList(&onlyL4);
    hand->TurnOn();
    ASSERT_EQ(hand->Blocks().size(), 3u);
    for (Type type : Types()) {
        EXPECT_TRUE(type == Type::T9_1 || type == Type::R9_1);
    }
    EXPECT_TRUE(Logged("two large squares"));
}

TEST_F(HandScene, ASizeClassWithoutShapesDealsTheSmallestShape)
{
    // Row 0 only adds up to 50 of the 100 a draw may reach; rows 1 and 2 are missing.
    const BlockManager::DifficultyTable shortRow = {{0, 50, 0, 0, 0}};
    hand->UpdateList(&shortRow);
    VTTool::SetSeed(0);
    // Read back after seeding, so the comparison does not depend on how the generator stores the
    // seed it is given.
    const int before = VTTool::Seed();
    EXPECT_EQ(hand->GetRandomBlockType(TLConst::BLOCK_DIFFICULTY::COUNT), Type::T1_1);
    EXPECT_EQ(VTTool::Seed(), before); // a draw over no shapes does not advance the state
    EXPECT_TRUE(Logged("has no shapes"));

    // About half of these draws land between 50 and 99, past the end of the row. Dealing whole
    // games this way must get through without a class for every draw.
    for (int i = 0; i < 3; ++i) {
        hand->TurnOn();
        runtime.StepFrames(1);
    }
    // Nine placed pieces select row 1, which this table lacks. The errors are cleared next so that
    // the message can only come from the call that follows.
    SetPlaced(9);
    errors.clear();
    EXPECT_EQ(hand->GetRandomBlockTileCount(), TLConst::BLOCK_DIFFICULTY::COUNT);
    EXPECT_TRUE(Logged("no row 1"));
}

TEST_F(HandScene, EditorPieceCodesFeedTheHandWhileTheyLast)
{
    // The piece codes take effect for a user level with the cheat flag, so the flag is added to
    // the default level.
    Vantrel::Profile::SetUserLv(Vantrel::Profile::DEFAULT_USER_LV | Vantrel::Profile::ENABLE_CHEAT);
    root->gameData->blocks = {"0501", "0900", "1701", "0400"};
    const int seed = VTTool::Seed();
    hand->TurnOn();
    // The first seat takes the third code: 1701 is T9_1 with a star, then 0900 is T4_3, and 0501
    // ends up in the third seat. This is the left-to-right order in which the editor shows a set.
    ASSERT_EQ(Types(), (std::vector<Type>{Type::T9_1, Type::T4_3, Type::T3_3}));
    ASSERT_FALSE(Current().empty());
    EXPECT_EQ(Current()[0], (Dealt{Type::T9_1, true}));
    EXPECT_EQ(Current()[1], (Dealt{Type::T4_3, false}));
    // An unchanged seed proves that neither shapes nor stars were drawn at random.
    EXPECT_EQ(VTTool::Seed(), seed);

    // At 3 placed pieces the four codes have run out: the hand is drawn, without a crash.
    PlaceAll();
    SetPlaced(3);
    hand->UpdateList(nullptr);
    EXPECT_EQ(hand->Blocks().size(), 3u);
    EXPECT_TRUE(Logged("run out"));
}

TEST_F(HandScene, MalformedPieceCodesAreRefused)
{
    Vantrel::Profile::SetUserLv(Vantrel::Profile::DEFAULT_USER_LV | Vantrel::Profile::ENABLE_CHEAT);
    // A code is exactly four digits, two for the shape and two for the star. The list breaks this
    // by a letter, by wrong lengths, by shape 37, one past the last, and by a sign that a plain
    // number conversion would accept.
    const std::vector<std::string> bad = {"05x1", "501", "05011", "3700", "-101", ""};
    for (const std::string& code : bad) {
        EXPECT_FALSE(BlockManager::ParsePieceCode(code).has_value()) << code;
    }
    EXPECT_EQ(BlockManager::ParsePieceCode("3601"), (BlockManager::Seat{Type::R9_1, 1}));

    // The faulty code sits between two good ones, and the hand must still come out with three
    // pieces.
    root->gameData->blocks = {"0501", "05x1", "1701"};
    hand->TurnOn();
    EXPECT_EQ(hand->Blocks().size(), 3u);
    EXPECT_TRUE(Logged("not four digits"));
}

} // namespace

// Hands dealt as a game deals them, the third piece given back in the frame of the deal, draw on
// the pieces and cells given back before: once a cycle of hands has been dealt, dealing it again
// and again makes no new object.
TEST_F(HandScene, RepeatedDealsMakeNoNewObjects)
{
    // The shapes change from seat to seat and from hand to hand, so a reused piece has to take on
    // another shape.
    const std::vector<std::vector<std::vector<int>>> cycle = {
        {{8, 0}, {0, 0}, {3, 0}},  // a large square, a single cell, three in a row
        {{0, 0}, {8, 0}, {8, 0}},
        {{5, 1}, {2, 0}, {0, 0}},
    };
    constexpr int kRounds = 50;
    const auto dealCycle = [&] {
        for (const auto& seats : cycle) {
            // Copies the handles, so the loop works on a fixed list whatever giving a piece back
            // does to the hand.
            const std::vector<engine::Handle<Block>> pieces = hand->Blocks();
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                pieces[i]->Abandon();
                // A frame passes after the first and second piece but not after the third, which
                // is therefore still freshly returned when the next hand asks for pieces.
                if (i + 1 < pieces.size()) {
                    runtime.StepFrames(1);
                }
            }
            hand->TurnOnForSave(seats);
            runtime.StepFrames(2);
        }
    };
    hand->TurnOn();
    // The first cycles may create objects while the supply of pieces and cells grows. The count
    // taken after the second is the level that must hold from then on.
    dealCycle();
    dealCycle();
    const int settled = engine::World::objectCount();
    for (int round = 0; round < kRounds; ++round) {
        dealCycle();
        // Checked after each of the 50 rounds, so even one extra object fails at once and the
        // message names the round.
        ASSERT_EQ(engine::World::objectCount(), settled) << "round " << round;
    }
    ASSERT_EQ(hand->Blocks().size(), 3u);
    for (const auto& piece : hand->Blocks()) {
        EXPECT_EQ(piece->State, State::OCCUPIED);
        // A constant object count alone would not show a cell left switched off or still attached
        // to another piece, so the last hand is checked cell by cell.
        for (const auto& tile : piece->Tiles()) {
            EXPECT_TRUE(tile->sceneObject()->activeInHierarchy());
            EXPECT_EQ(tile->transform().parent(), &piece->transform());
        }
    }
}
