// The quest framework: stored states that only rise, tracking exactly while registered in
// TRACKING, the banner queue, the reward grant, and quests and managers that go away.
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/routine/Waits.h"
#include "engine/storage/Preferences.h"
#include "progression/PursewellContext.h"
#include "progression/QuestManager.h"
#include "progression/TLQuestTable.h"
#include "progression/TLTargetQuest.h"
#include "progression/Wallet.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::Preferences;
using Vantrel::Quest::Quest;
using Vantrel::Quest::QuestManager;
using STATE = Quest::STATE;
using Strings = std::vector<std::string>;

// A quest whose goal is met by its own flag and which counts its tracking calls.
class FakeQuest : public Quest {
public:
    // The flag is fixed at construction because Add() returns with the quest already registered
    // and its state settled. Changing it afterwards would come too late for the "own record
    // already met" case.
    explicit FakeQuest(std::string id, bool achieved = false)
        : id_(std::move(id))
        , achieved_(achieved)
    {
    }
    int GroupIndex() const override { return 0; }
    int Index() const override { return 0; }
    std::string Title() const override { return "Title " + id_; }
    std::string Description() const override { return ""; }
    std::string RewardItemName() const override { return "R4_1"; }
    int RewardCount() const override { return 2; }
    std::string ID() const override { return id_; }
    bool IsAchieved() const override { return achieved_; }
    void BeginTracking() override { ++tracking; }
    void EndTracking() override { --tracking; }

    // Begins minus ends: 1 while tracked, 0 otherwise. A repeated begin would show as 2 and an
    // unmatched end as -1, which a plain flag would hide.
    int tracking = 0;

private:
    std::string id_;
    bool achieved_;
};

class QuestTest : public ::testing::Test {
protected:
    // The in-memory store opens before the manager is created, and the manager exists before a
    // test adds its first quest, so Add() has something to register with.
    void SetUp() override
    {
        Preferences::OpenInMemory();
        QuestManager::OnAchievedQuest = nullptr;
        managerObject = engine::World::Create("QuestManager");
        managerObject->AddComponent<QuestManager>();
    }
    // The presenter and the wallet are static and outlive the fixture. RecordBanners() leaves a
    // lambda there that holds this fixture's address, so it must be cleared before the fixture is
    // destroyed.
    void TearDown() override
    {
        QuestManager::OnAchievedQuest = nullptr;
        Vantrel::Wallet::Reset();
    }

    // The scene object owns the returned quest; the pointer must not be used once that object has
    // been destroyed. The id doubles as the object's name.
    FakeQuest* Add(const std::string& id, bool achieved = false)
    {
        return engine::World::Create(id)->AddComponent<FakeQuest>(id, achieved);
    }
    // Each banner lasts one second and records the quest's title.
    void RecordBanners()
    {
        // The lambda only forwards to a static coroutine. If it were a coroutine itself, its
        // captured pointer would live in the lambda object, which may be replaced or cleared while
        // a banner is still waiting; parameters are copied into the coroutine's own frame instead.
        QuestManager::OnAchievedQuest = [this](Quest& quest) -> engine::Routine {
            return ShowBanner(this, quest.Title());
        };
    }
    static engine::Routine ShowBanner(QuestTest* test, std::string title)
    {
        // The title is recorded before the first wait, so an entry marks the start of a banner,
        // not its end.
        test->banners.push_back(title);
        co_await engine::WaitSeconds{ 1.0f };
    }

    engine::HeadlessRuntime runtime;
    engine::SceneObject* managerObject = nullptr;
    Strings banners;
};

TEST_F(QuestTest, AStateOnlyRisesAndIsAnnouncedOnce)
{
    struct Case {
        std::vector<STATE> writes;
        int stored;
        int events;
    };
    // A write counts only if it lies above the current state. REWARDED then ACHIEVED stores 2 with
    // one event, since the second write would go down; ACHIEVED then REWARDED rises twice and
    // gives two. TRACKING on a new quest is no rise, so nothing is announced.
    const Case cases[] = {
        { { STATE::ACHIEVED }, 1, 1 },
        { { STATE::ACHIEVED, STATE::ACHIEVED }, 1, 1 },
        { { STATE::ACHIEVED, STATE::TRACKING }, 1, 1 },
        { { STATE::ACHIEVED, STATE::REWARDED }, 2, 2 },
        { { STATE::REWARDED, STATE::ACHIEVED }, 2, 1 },
        { { STATE::TRACKING }, 0, 0 },
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new id for each case gives a new storage key, so no case starts from the state the
        // previous one stored.
        FakeQuest* quest = Add("q" + std::to_string(n++));
        int events = 0;
        // The listener refers to a local of this iteration while the quest lives on, so the quest
        // must not change state after the iteration ends.
        quest->OnChangeState.Add([&events](Quest&, STATE) { ++events; });
        for (STATE write : c.writes)
            quest->SetState(write);
        EXPECT_EQ(Preferences::GetInt(quest->Key()), c.stored) << quest->Key();
        EXPECT_EQ(events, c.events) << quest->Key();
    }
}

TEST_F(QuestTest, AQuestTracksExactlyWhileRegisteredInTrackingThroughARestart)
{
    struct Case {
        const char* what;
        std::optional<int> stored;
        bool ownRecord;
        STATE state;
        int tracking;
    };
    const Case cases[] = {
        { "new", std::nullopt, false, STATE::TRACKING, 1 },
        { "own record already met", std::nullopt, true, STATE::ACHIEVED, 0 },
        { "achieved before", 1, false, STATE::ACHIEVED, 0 },
        { "rewarded before", 2, false, STATE::REWARDED, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stored number is the state a former run reached: 1 for ACHIEVED, 2 for REWARDED. An
        // absent key stands for a quest never achieved. It must be in place before Add(), which
        // reads it.
        if (c.stored)
            Preferences::SetInt("VT_QUEST_x", *c.stored);
        else
            Preferences::DeleteKey("VT_QUEST_x");
        FakeQuest* quest = Add("x", c.ownRecord);
        EXPECT_EQ(quest->State(), c.state);
        EXPECT_EQ(quest->tracking, c.tracking);
        EXPECT_EQ(QuestManager::Quests().size(), 1u);
        EXPECT_EQ(QuestManager::AchievedCount(), c.state == STATE::ACHIEVED ? 1 : 0);
        EXPECT_EQ(QuestManager::RewardedCount(), c.state == STATE::REWARDED ? 1 : 0);
        runtime.StepFrames(1);
        EXPECT_TRUE(banners.empty()); // silent
        // The next case reuses the id "x", so this quest has to be out of the manager's list
        // first.
        engine::World::Destroy(quest->sceneObject());
        runtime.StepFrames(1);
        EXPECT_TRUE(QuestManager::Quests().empty());
    }
}

TEST_F(QuestTest, AchievingEndsTrackingAndShowsBannersOneAtATimeInOrder)
{
    RecordBanners();
    FakeQuest* a = Add("a");
    FakeQuest* b = Add("b");
    FakeQuest* c = Add("c");
    // A second BeginTracking() here would leave the tracking sum below at 1 instead of 0.
    QuestManager::Register(*a); // twice: no effect
    EXPECT_EQ(QuestManager::Quests(), (std::vector<Quest*>{ a, b, c }));
    // The order a, c, b differs from the registration order, so the banners show which of the two
    // the queue follows.
    a->SetState(STATE::ACHIEVED);
    c->SetState(STATE::ACHIEVED);
    b->SetState(STATE::ACHIEVED);
    EXPECT_EQ(a->tracking + b->tracking + c->tracking, 0);
    EXPECT_EQ(banners, (Strings{ "Title a" }));
    // Just past the first banner's second: c's banner has started and b's still waits. The further
    // 2.1 seconds cover the remaining two, with a little over for frame steps.
    runtime.AdvanceSeconds(1.05);
    EXPECT_EQ(banners, (Strings{ "Title a", "Title c" }));
    runtime.AdvanceSeconds(2.1);
    EXPECT_EQ(banners, (Strings{ "Title a", "Title c", "Title b" }));
    EXPECT_FALSE(QuestManager::Instance()->IsDisplayingBanner());
    EXPECT_EQ(QuestManager::GetQuestWithID("c"), c);
    EXPECT_EQ(QuestManager::GetQuestWithID("d"), nullptr);
}

TEST_F(QuestTest, WithoutABannerPresenterAchievedQuestsAreDroppedButStayAchieved)
{
    FakeQuest* quest = Add("a");
    quest->SetState(STATE::ACHIEVED);
    // These frames let the queue run while no presenter is set. The one installed next must not
    // receive the old entry.
    runtime.StepFrames(2);
    RecordBanners();
    runtime.StepFrames(2);
    EXPECT_TRUE(banners.empty());
    EXPECT_EQ(quest->State(), STATE::ACHIEVED);
}

TEST_F(QuestTest, ARewardedQuestGrantsItsItemIntoTheWallet)
{
    engine::World::Create("Pursewell")
        ->AddComponent<Vantrel::PursewellContext>(Vantrel::PursewellContext::Definitions{ { "R4_1", "R4_1", 0, false, true } });
    FakeQuest* quest = Add("a");
    quest->SetState(STATE::ACHIEVED);
    // The grant comes with this write, so the context that defines R4_1 has to exist by now. The
    // amount is the quest's RewardCount(), 2.
    quest->SetState(STATE::REWARDED);
    EXPECT_EQ(Vantrel::Wallet::GetItemCount("R4_1"), 2);
}

TEST_F(QuestTest, QuestsAndManagersThatGoAwayNoLongerCallEachOther)
{
    RecordBanners();
    FakeQuest* gone = Add("gone");
    FakeQuest* stays = Add("stays");
    engine::World::Destroy(gone->sceneObject());
    runtime.StepFrames(1);
    EXPECT_EQ(QuestManager::Quests(), (std::vector<Quest*>{ stays }));
    QuestManager::Unregister(*stays);
    QuestManager::Unregister(*stays); // not registered: no effect
    EXPECT_EQ(stays->tracking, 0);
    // The quest is still in TRACKING, so registering it again starts tracking again.
    QuestManager::Register(*stays);
    EXPECT_EQ(stays->tracking, 1);

    // The manager goes: the quest stops tracking and its state change reaches no one.
    engine::World::Destroy(managerObject);
    runtime.StepFrames(1);
    EXPECT_EQ(stays->tracking, 0);
    // A listener left behind would make the next SetState() call into a destroyed manager.
    EXPECT_FALSE(stays->OnChangeState.HasListeners());
    stays->SetState(STATE::ACHIEVED);
    runtime.StepFrames(1);
    EXPECT_TRUE(banners.empty());
    EXPECT_TRUE(QuestManager::Quests().empty());
}

} // namespace

// Damaged stored counters are read within range, so no progress or next count overflows.
TEST(TLTargetQuestCounters, DamagedCountersAreReadWithinRange)
{
    Preferences::OpenInMemory();
    const Vantrel::TLQuestTable::Row& watch = Vantrel::TLQuestTable::Rows()[0]; // 5 videos
    const Vantrel::TLQuestTable::Row& points = Vantrel::TLQuestTable::Rows()[4]; // 700 points
    // The rows are picked by position; these checks stop the test if the table's order changes,
    // before the numbers below are compared with the wrong quest.
    ASSERT_EQ(watch.follows, Vantrel::TLQuestTable::Follows::WatchVideos);
    ASSERT_EQ(points.follows, Vantrel::TLQuestTable::Follows::Points);
    const Vantrel::TLTargetQuest watchQuest(watch);
    const Vantrel::TLTargetQuest pointsQuest(points);
    struct Case {
        int stored;
        int readAs;
        float videosLeft;
        float pointsShare;
    };
    // The two quests report progress differently: with 2 stored, the video quest gives what is
    // left, 5 - 2 = 3, and the points quest the share reached, 2 / 700. Negative counts read as 0.
    // The largest int reads as one less, so adding one still fits, and the videos left stop at 0
    // instead of going negative.
    const Case cases[] = {
        { std::numeric_limits<int>::min(), 0, 5.0f, 0.0f },
        { -1, 0, 5.0f, 0.0f },
        { 2, 2, 3.0f, 2.0f / 700.0f },
        // Past the goal the share goes on counting.
        { std::numeric_limits<int>::max(), std::numeric_limits<int>::max() - 1, 0.0f,
            static_cast<float>(std::numeric_limits<int>::max() - 1) / 700.0f },
    };
    for (const Case& c : cases) {
        // The quests were built before this write, so Progress() has to read the counter anew on
        // each call.
        Preferences::SetInt(Vantrel::TLTargetQuest::WATCH_VIDEO_KEY, c.stored);
        Preferences::SetInt(Vantrel::TLTargetQuest::POINTS_KEY, c.stored);
        EXPECT_EQ(Vantrel::TLTargetQuest::StoredCount(Vantrel::TLTargetQuest::WATCH_VIDEO_KEY), c.readAs) << c.stored;
        EXPECT_FLOAT_EQ(watchQuest.Progress(), c.videosLeft) << c.stored;
        EXPECT_FLOAT_EQ(pointsQuest.Progress(), c.pointsShare) << c.stored;
    }
}
