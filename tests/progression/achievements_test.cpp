// The game's 22 quests: each achievement at its target, their progress, the try quests, the
// expiry of lent shapes (with the clock moved back and across a restart), and reward shapes
// reaching the hand through the installed hooks.
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "framework/DateText.h"
#include "framework/Module.h"
#include "gameplay/Tavlor.h"
#include "gameplay/TavlorServices.h"
#include "progression/ProgressionHooks.h"
#include "progression/QuestManager.h"
#include "progression/TLQuest.h"
#include "progression/TLQuestEvents.h"
#include "progression/TLQuestTable.h"
#include "progression/Wallet.h"
#include "puzzle/Data/Root.h"
#include "puzzle/VTTool.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/BlockServices.h"
#include "puzzle/board/BlockTemplates.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using engine::Preferences;
using Vantrel::TLQuest;
using Vantrel::TLQuestEvents;
using Vantrel::TLQuestTable;
using Vantrel::Quest::QuestManager;
using STATE = Vantrel::Quest::Quest::STATE;
using Type = puzzle::TLConst::BLOCK_TYPE;
using Strings = std::vector<std::string>;
using namespace std::chrono_literals;

// Runs the quests against in-memory preferences and a fixed clock. Hooks and events are static and
// outlive a test, so they are reset both before and after each one. Tests call MakeQuests
// themselves, because some must prepare stored values or leave the making to Module::Init.
class AchievementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Preferences::OpenInMemory();
        // Pinned so that the ages of lent shapes are exact to the second and do not depend on when
        // the tests run.
        runtime.clock().SetUtcNow(Vantrel::DateText::FromUtc({ 2026, 5, 2, 10, 0, 0 }));
        TLQuestEvents::Reset();
        puzzle::BlockServices::Reset();
        Vantrel::TavlorServices::Reset();
        // Installed after the resets, so that the test runs with the hooks in place.
        Vantrel::ProgressionHooks::Install();
        // The lambda captures this fixture, so TearDown must clear the hook before the fixture is
        // destroyed.
        QuestManager::OnAchievedQuest = [this](Vantrel::Quest::Quest& quest) { return Banner(this, quest.Title()); };
    }
    void TearDown() override
    {
        QuestManager::OnAchievedQuest = nullptr;
        TLQuestEvents::Reset();
        puzzle::BlockServices::Reset();
        Vantrel::TavlorServices::Reset();
        Vantrel::Module::ClearComponents();
        Vantrel::Wallet::Reset();
    }

    // A coroutine that ends without suspending. It takes the title by value, so the text lives in
    // the coroutine's own frame and does not depend on the quest or on the lambda that started it.
    static engine::Routine Banner(AchievementsTest* test, std::string title)
    {
        test->banners.push_back(std::move(title));
        co_return;
    }

    void MakeQuests()
    {
        engine::SceneObject* holder = engine::World::Create("Quests");
        holder->AddComponent<QuestManager>();
        TLQuestTable::MakeQuests(*holder);
    }
    // The id must belong to a quest already made, since the lookup result is dereferenced at once.
    // A quest of another type makes the reference cast throw std::bad_cast.
    TLQuest& QuestOf(const std::string& id) const { return dynamic_cast<TLQuest&>(*QuestManager::GetQuestWithID(id)); }

    // Sends a value through the event that the given group of quests listens to. For points the
    // value is the total reached so far, not an amount to add.
    static void Raise(TLQuestTable::Follows follows, int value)
    {
        using F = TLQuestTable::Follows;
        switch (follows) {
        case F::Points: Vantrel::Tavlor::OnGetPoints(value); break;
        case F::Stars: Vantrel::Tavlor::OnCollectStars(value); break;
        case F::Rotates: Vantrel::Tavlor::OnUseRotates(value); break;
        case F::WatchVideos: TLQuestEvents::OnWatchVideo.Invoke(value); break;
        // Try quests have no number to raise: their event carries a quest id and is invoked
        // directly by the test that needs it.
        case F::TryVideo: break;
        }
    }
    // The local wall-clock text of now + offset, as a quest row writes it.
    static std::string LocalText(std::chrono::seconds offset)
    {
        return Vantrel::DateText::Format(Vantrel::DateText::ToLocal(Vantrel::DateText::Now() + offset),
                                         Vantrel::DateForm::SlashDateTime);
    }

    engine::HeadlessRuntime runtime;
    Strings banners;
};

TEST_F(AchievementsTest, TheTableHoldsTwentyTwoQuestsRewardingTheirNamedShapes)
{
    MakeQuests();
    ASSERT_EQ(QuestManager::Quests().size(), 22u);
    // The two arrays run in parallel: a reward's position in the first picks its name in the
    // second, so R4_2 at index 2 gives "R4_2". A new reward shape must be added to both at the
    // same position.
    const Type named[] = { Type::R1_1, Type::R4_1, Type::R4_2, Type::R4_3, Type::R5_1, Type::R5_2, Type::R5_3,
                           Type::R5_4, Type::R5_5, Type::R5_6, Type::R5_7, Type::R5_8, Type::R5_9, Type::R5_10,
                           Type::R5_11, Type::R5_12, Type::R6_1, Type::R6_2, Type::R9_1 };
    const char* names[] = { "R1_1", "R4_1", "R4_2", "R4_3", "R5_1", "R5_2", "R5_3", "R5_4", "R5_5", "R5_6",
                            "R5_7", "R5_8", "R5_9", "R5_10", "R5_11", "R5_12", "R6_1", "R6_2", "R9_1" };
    for (const TLQuestTable::Row& row : TLQuestTable::Rows()) {
        const auto at = std::find(std::begin(named), std::end(named), row.reward) - std::begin(named);
        EXPECT_STREQ(row.rewardName, names[at]) << row.id;
        const TLQuest& quest = QuestOf(row.id);
        EXPECT_EQ(quest.RewardItemName(), row.rewardName);
        EXPECT_EQ(quest.RewardCount(), 0);
        EXPECT_EQ(quest.IsWatchReward(), std::string(row.id) == "WatchVideos5Times");
        EXPECT_EQ(quest.IsExperienceReward(), row.follows == TLQuestTable::Follows::TryVideo);
    }
}

TEST_F(AchievementsTest, EachAchievementIsReachedAtItsTargetAndNotBefore)
{
    MakeQuests();
    // Quests of one group hear the same event, so a value raised for one row also reaches the
    // others. The checks therefore need each group's targets in rising order in the table; after a
    // larger target, a smaller one would already be achieved.
    for (const TLQuestTable::Row& row : TLQuestTable::Rows()) {
        if (row.follows == TLQuestTable::Follows::TryVideo)
            continue;
        SCOPED_TRACE(row.id);
        TLQuest& quest = QuestOf(row.id);
        // One short of the target, such as 699 for Get700Points, must leave the quest tracking
        // even though it may be far past the smaller targets of its group.
        Raise(row.follows, row.target - 1);
        EXPECT_EQ(quest.State(), STATE::TRACKING);
        EXPECT_FALSE(quest.IsAchieved());
        Raise(row.follows, row.target);
        EXPECT_EQ(quest.State(), STATE::ACHIEVED);
        // The achievement is also stored under "is" plus the id, for example "isGet700Points".
        EXPECT_EQ(Preferences::GetInt(std::string("is") + row.id), 1);
        ASSERT_FALSE(banners.empty()) << "no banner at the target";
        EXPECT_EQ(banners.back(), row.title);
    }
    // One banner for each of the 22 quests except the three try quests, which the loop skips.
    EXPECT_EQ(banners.size(), 19u);
    Raise(TLQuestTable::Follows::Points, 60000); // every record set: nothing more
    // A frame passes before the second count, so a banner started late would be noticed too.
    runtime.StepFrames(1);
    EXPECT_EQ(banners.size(), 19u);
}

TEST_F(AchievementsTest, OneGameReaching3000PointsAchievesFourQuestsInOrder)
{
    MakeQuests();
    // The scores are running totals. 300 is below the 700 target and 800 passes it; 950 is short
    // of 1000 and 1500 passes it. Added together they would make 11250, so Get5000Points still
    // tracking shows that they are not summed.
    for (int score : { 300, 800, 950, 1500, 2100, 2600, 3000 })
        Vantrel::Tavlor::OnGetPoints(score);
    EXPECT_EQ(banners, (Strings{ "Milky", "Dropping Moon", "Seria", "Big Sun" }));
    EXPECT_EQ(QuestOf("Get5000Points").State(), STATE::TRACKING);
}

TEST_F(AchievementsTest, ProgressFollowsTheGroupsCounterPastItsGoal)
{
    struct Case {
        const char* key;
        int counter;
        const char* quest;
        float progress;
    };
    // Progress is the counter divided by the target, without an upper limit: 100 rotates of 50
    // give 2.0. A negative counter gives 0. WatchVideos5Times instead reports the videos still to
    // watch, so 2 watched gives 3 and 7 watched gives 0, not -2. A try quest stays at 0 whatever
    // the counter holds.
    const Case cases[] = {
        { "ACHIEVED_AMOUNT", 350, "Get700Points", 0.5f },
        { "ACHIEVED_AMOUNT", 800, "Get700Points", 800.0f / 700.0f },
        { "ACHIEVED_AMOUNT", -70, "Get700Points", 0.0f },
        { "ACHIEVED_AMOUNT", 800, "Get1000Points", 0.8f },
        { "ACHIEVED_STAR_COUNT", 150, "Collect300Stars", 0.5f },
        { "ACHIEVED_ROTATE_COUNT", 100, "Use50Rotates", 2.0f },
        { "ACHIEVED_WATCH_VIDEO_COUNT", 2, "WatchVideos5Times", 3.0f },
        { "ACHIEVED_WATCH_VIDEO_COUNT", 7, "WatchVideos5Times", 0.0f },
        { "ACHIEVED_AMOUNT", 99999, "WatchVideoToTry1", 0.0f },
    };
    MakeQuests();
    for (const Case& c : cases) {
        // Writing the counter directly raises no event, so this shows that Progress reads the
        // stored value while the state stays as it was.
        Preferences::SetInt(c.key, c.counter);
        EXPECT_FLOAT_EQ(QuestOf(c.quest).Progress(), c.progress) << c.quest << " at " << c.counter;
    }
    // A record made while the quest was not tracking: the next value at the target achieves it.
    EXPECT_EQ(QuestOf("Get700Points").State(), STATE::TRACKING);
    Vantrel::Tavlor::OnGetPoints(700);
    EXPECT_EQ(QuestOf("Get700Points").State(), STATE::ACHIEVED);
}

TEST_F(AchievementsTest, ATryVideoLendsOnlyItsOwnShapeAndTheQuestKeepsTracking)
{
    MakeQuests();
    // The event reaches the try quests with an id as its argument, and only the quest with that id
    // may switch its shape on.
    TLQuestEvents::OnWatchVideoToTry.Invoke("WatchVideoToTry1");
    EXPECT_TRUE(QuestOf("WatchVideoToTry1").IsOnReward());
    EXPECT_FALSE(QuestOf("WatchVideoToTry2").IsOnReward());
    EXPECT_FALSE(QuestOf("Get50000Points").IsOnReward());
    EXPECT_EQ(QuestOf("WatchVideoToTry1").State(), STATE::TRACKING);

    // Shape 28 is in play through the try quest alone.
    std::vector<Type> inPlay;
    puzzle::BlockServices::ForEachQuest([&inPlay](puzzle::IRewardQuest& quest) {
        if (quest.IsOnReward())
            inPlay.push_back(quest.RewardBlockType());
        return true;
    });
    // Comparing the whole list also catches a second quest switched on by mistake, even one that
    // lends the same shape.
    EXPECT_EQ(inPlay, (std::vector<Type>{ Type::R5_7 }));
}

TEST_F(AchievementsTest, ALentShapeLeavesAtTheFirstNewGameThreeHoursAfterItsVideo)
{
    struct Case {
        const char* what;
        std::string watched;
        bool staysOn;
    };
    // The loan lasts strictly less than three hours: with the clock at 10:00:00, a video watched
    // at 07:00:01 keeps its shape and one watched at 07:00:00 loses it. Text that cannot be read
    // as a time and times in the future count as expired, so turning the clock back does not
    // lengthen a loan.
    const Case cases[] = {
        { "an hour ago", LocalText(-1h), true },
        { "a second short of three hours", LocalText(-3h + 1s), true },
        { "three hours ago", LocalText(-3h), false },
        { "a day ago", LocalText(-24h), false },
        { "not a time", "yesterday", false },
        { "later than now: the clock was set back", LocalText(2h), false },
    };
    MakeQuests();
    TLQuest& tried = QuestOf("WatchVideoToTry2");
    TLQuest& earned = QuestOf("Collect10000Stars");
    for (const Case& c : cases) {
        // Both switches are set again for each case, because an expired case leaves the try quest
        // switched off for the next.
        tried.SetIsOnReward(true);
        tried.SetWatchedVideoTime(c.watched);
        earned.SetIsOnReward(true);
        Vantrel::TavlorServices::ExpireTimedRewards();
        EXPECT_EQ(tried.IsOnReward(), c.staysOn) << c.what;
        EXPECT_TRUE(earned.IsOnReward()) << c.what; // an earned shape never expires
    }
}

TEST_F(AchievementsTest, ALentShapeThatRanOutWhileTheAppWasClosedLeavesAtStartUp)
{
    engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
    // These values play the part of an earlier run, so they must be stored before Init. Each key
    // is a fixed prefix followed by the quest id. One loan is four hours old and must end; the
    // other is one hour old and must survive.
    Preferences::SetInt("IS_ON_REWARDWatchVideoToTry3", 1);
    Preferences::SetString("WATCHED_TIMEWatchVideoToTry3", LocalText(-4h));
    Preferences::SetInt("IS_ON_REWARDWatchVideoToTry1", 1);
    Preferences::SetString("WATCHED_TIMEWatchVideoToTry1", LocalText(-1h));
    // An empty template stands in for the module's real content, which this test does not need.
    // Init makes the quests itself, so MakeQuests is not called.
    engine::Templates::Register(Vantrel::Module::ModuleCntx, [](engine::SceneObject&) {});
    Vantrel::Module::Init();
    EXPECT_EQ(QuestManager::Quests().size(), 22u);
    EXPECT_EQ(Preferences::GetInt("IS_ON_REWARDWatchVideoToTry3"), 0);
    EXPECT_EQ(Preferences::GetInt("IS_ON_REWARDWatchVideoToTry1"), 1);
    EXPECT_TRUE(Vantrel::Wallet::IsValid());
    // The registration would outlast this test. The checks above are EXPECTs, which do not return
    // early, so this line is reached even when one fails.
    engine::Templates::Unregister(Vantrel::Module::ModuleCntx);
}

// The hand, dealt through the installed quest hook.
class RewardShapeHandTest : public AchievementsTest {
protected:
    // Builds a hand whose draws can be repeated: fixed difficulty rows, no saved game and a seed
    // chosen by each test. The base SetUp must run first, since it opens the preferences and
    // installs the quest hook the hand deals through.
    void SetUp() override
    {
        AchievementsTest::SetUp();
        engine::Resources::Reset();
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
        puzzle::BlockTemplates::Register();
        root = Data::Root::Data();
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use root and
        // hand without checking them.
        ASSERT_TRUE(root && root->gameData);
        // Each row adds up to 100, the maximum set below; the first is 20 + 35 + 25 + 12 + 8.
        root->gameData->difficulty_normal = { { 20, 35, 25, 12, 8 }, { 15, 30, 27, 15, 13 }, { 12, 28, 28, 16, 16 } };
        root->gameData->maxDifficultyNumber = 100;
        root->gameData->blocks.clear();
        root->instantSaveData = std::make_shared<Data::InstantSave>();
        engine::SceneObject* scene = engine::World::Create("hand");
        hand = scene->AddComponent<puzzle::BlockManager>();
        hand->container = engine::World::Create("container", scene);
        MakeQuests();
    }
    std::vector<Type> Types() const
    {
        std::vector<Type> types;
        for (const auto& piece : hand->Blocks())
            types.push_back(piece->Type());
        return types;
    }
    // Empties the hand as if its pieces had been played. Pieces no longer occupied are passed
    // over, and the extra frame lets pending work finish before the next deal.
    void PlaceAll()
    {
        for (const auto& piece : hand->Blocks()) {
            if (piece->State == Vantrel::VTRecycler::RECYCLE_STATE::OCCUPIED)
                piece->Abandon();
        }
        runtime.StepFrames(1);
    }

    std::shared_ptr<Data::Root> root;
    puzzle::BlockManager* hand = nullptr;
};

TEST_F(RewardShapeHandTest, WithEveryShapeOffTheSeededHandIsTheSameAsWithoutQuests)
{
    // The expected pieces belong to this seed. A quest hook that used up a random draw while no
    // shape is on would shift the sequence and change the hand.
    VTCommon::VTTool::SetSeed(95);
    hand->TurnOn();
    EXPECT_EQ(Types(), (std::vector<Type>{ Type::T3_3, Type::T5_1, Type::T9_1 }));
}

TEST_F(RewardShapeHandTest, ASwitchedOnShapeJoinsTheNextHandOfAResumedGameOnce)
{
    // The first number of each pair selects the piece: 5, 14 and 17 come back as T3_3, T5_1 and
    // T9_1.
    const std::vector<std::vector<int>> saved = { { 5, 0 }, { 14, 0 }, { 17, 0 } };
    // Starts both resumes from the same seed and returns the seed afterwards along with the
    // pieces, so an extra random draw shows up even when the hand looks the same.
    const auto resume = [&] {
        VTCommon::VTTool::SetSeed(95);
        hand->TurnOnForSave(saved);
        return std::make_pair(Types(), VTCommon::VTTool::Seed());
    };
    const auto withoutShape = resume();
    QuestOf("Get700Points").SetIsOnReward(true);
    const auto withShape = resume();
    EXPECT_EQ(withShape.first, (std::vector<Type>{ Type::T3_3, Type::T5_1, Type::T9_1 })); // restored as saved
    EXPECT_EQ(withShape, withoutShape); // the resumed game's seeded draws are unchanged
    PlaceAll();
    // The saved hand came back untouched, so this is the first new deal since the switch. The
    // reward shape takes the first place, and the quest's IS_SHOW_REWARD value records that it has
    // been shown.
    hand->UpdateList(nullptr);
    ASSERT_FALSE(Types().empty());
    EXPECT_EQ(Types().front(), Type::R4_1);
    EXPECT_EQ(Preferences::GetInt("IS_SHOW_REWARDGet700Points"), 1);
    PlaceAll();
    hand->UpdateList(nullptr);
    // The shape stays in the random pool, so R4_1 could come first by chance; the check relies on
    // the fixed seed.
    EXPECT_NE(Types().front(), Type::R4_1); // announced once, then only drawn at random
}

} // namespace
