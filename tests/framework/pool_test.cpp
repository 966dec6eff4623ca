/*
 * Pins down how the pool lends, takes back and discards scene objects. The fixture writes a
 * settings file, registers templates in code and collects error lines, so each test starts from a
 * known pool and can count complaints. An instance is OCCUPIED while lent and ABANDONED once
 * returned, and the next frame's recycle pass makes it PREPARED, which is when it can be lent
 * again. Many tests therefore step the runtime between a return and the next request, and also
 * after a clear, because destroyed objects are checked a frame later.
 */
#include "framework/VTPool.h"

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Vantrel::VTPool;
using Vantrel::VTRecycler;
using State = VTRecycler::RECYCLE_STATE;

namespace {

class Tile : public VTRecycler {};
class Star : public VTRecycler {};
// Has no VTRecycler base, so a template built with it can be loaded but not lent.
class NotPooled : public engine::Component {};

// Besides two usable names the list holds an empty entry, a number and BLOCK, which equals block
// when case is ignored. Loading it yields exactly one error, for the repeated name.
constexpr const char* kSettings = R"({
    "templates": ["boardTile", "", "block", "BLOCK", 7],
    "templatePath": "Pool"
})";

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        errors = engine::Log::Subscribe(engine::Log::TextSubscriber([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) {
                errorLines.push_back(text);
            }
        }));
        // The process id in the name keeps test processes running at the same time out of each
        // other's directory.
        dataDir = std::filesystem::temp_directory_path() / ("bp-pool-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir / "settings");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the pool reads it.
        std::ofstream(dataDir / "settings" / "VTPoolSetting.json") << kSettings;
        engine::Resources::SetDataDir(dataDir);
        engine::SettingsAssets::Clear();

        const auto tile = [](engine::SceneObject& root) { root.AddComponent<Tile>(); };
        // The names decide where a template can be found: boardTile exists both outside and inside
        // Pool, block just outside, star and plain just inside. The test of Clear depends on this
        // split.
        engine::Templates::Register("boardTile", tile);
        engine::Templates::Register("Pool/boardtile", tile);
        engine::Templates::Register("block", tile);
        engine::Templates::Register("Pool/star", [](engine::SceneObject& root) { root.AddComponent<Star>(); });
        engine::Templates::Register("Pool/plain", [](engine::SceneObject& root) { root.AddComponent<NotPooled>(); });
    }

    void TearDown() override
    {
        // The subscriber captures this, so it has to go before the fixture and its errorLines are
        // destroyed.
        engine::Log::Unsubscribe(errors);
        std::filesystem::remove_all(dataDir);
    }

    // The item must carry a VTRecycler, as the component is used without a null check; asking for
    // the base type also finds Tile and Star.
    static State StateOf(engine::SceneObject* item) { return item->GetComponent<VTRecycler>()->State; }

    engine::HeadlessRuntime runtime;
    std::filesystem::path dataDir;
    std::vector<std::string> errorLines;
    int errors = 0;
};

} // namespace

TEST_F(PoolTest, NamesInAnyCaseDrawFromOnePool)
{
    engine::SceneObject* first = VTPool::GetItem("boardTile");
    engine::SceneObject* second = VTPool::GetItem("BOARDTILE");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "boardTile"); // the caller's spelling is kept
    EXPECT_EQ(second->name(), "BOARDTILE");
    EXPECT_EQ(VTPool::GetUsingItems("BoardTile"), (std::vector<engine::SceneObject*>{first, second}));
    EXPECT_TRUE(VTPool::Contains("BOARDtile"));
    EXPECT_TRUE(VTPool::IsOccupied(first));
}

TEST_F(PoolTest, AReturnedInstanceIsReusedOnlyFromTheNextFrame)
{
    engine::SceneObject* first = VTPool::GetItem("block");
    engine::SceneObject* second = VTPool::GetItem("block");
    VTPool::Abandon(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(StateOf(first), State::ABANDONED);
    EXPECT_EQ(VTPool::GetUsingItems("block").size(), 2u); // still waiting for the recycle pass

    // Both earlier instances are unavailable here, one lent and one waiting, so the pool has to
    // make a third.
    engine::SceneObject* third = VTPool::GetItem("block");
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);

    runtime.StepFrames(1);
    EXPECT_EQ(StateOf(first), State::PREPARED);
    // In use are now second and third; the recycle pass took first off the list, which held three
    // after the last request.
    EXPECT_EQ(VTPool::GetUsingItems("block").size(), 2u);
    engine::SceneObject* again = VTPool::GetItem("block");
    EXPECT_EQ(again, first); // the only reusable one
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(StateOf(again), State::OCCUPIED);
}

// The recycle pass sleeps through frames with nothing returned and still wakes for a return.
TEST_F(PoolTest, AReturnAfterIdleFramesIsReusedFromTheNextFrame)
{
    for (const int idleFrames : { 1, 2, 60 }) {
        engine::SceneObject* lent = VTPool::GetItem("block");
        runtime.StepFrames(idleFrames);
        VTPool::Abandon(lent);
        EXPECT_EQ(StateOf(lent), State::ABANDONED) << idleFrames;
        runtime.StepFrames(1);
        EXPECT_EQ(StateOf(lent), State::PREPARED) << idleFrames;
        EXPECT_EQ(VTPool::GetItem("block"), lent) << idleFrames;
        VTPool::Abandon(lent);
        runtime.StepFrames(1);
    }
}

TEST_F(PoolTest, ALentInstanceMovesUnderTheNewParent)
{
    engine::SceneObject* seatA = engine::World::Create("seatA");
    engine::SceneObject* seatB = engine::World::Create("seatB");
    engine::SceneObject* item = VTPool::GetItem("block", seatA);
    EXPECT_EQ(item->transform().parent(), &seatA->transform());
    VTPool::Abandon(item);
    EXPECT_EQ(item->transform().parent(), &seatA->transform()); // returning keeps the parent
    runtime.StepFrames(1);
    EXPECT_EQ(VTPool::GetItem("block", seatB), item);
    EXPECT_EQ(item->transform().parent(), &seatB->transform());
}

TEST_F(PoolTest, AnInstanceShownAgainAfterReturnIsNotLent)
{
    engine::SceneObject* item = VTPool::GetItem("block");
    VTPool::Abandon(item);
    runtime.StepFrames(1);
    item->SetActive(true);
    EXPECT_NE(VTPool::GetItem("block"), item);
    EXPECT_EQ(VTPool::GetUsingItems("block").size(), 2u);
}

TEST_F(PoolTest, ATemplateLoadedOnDemandIsAHiddenCopyUnderTheFirstParent)
{
    engine::SceneObject* parent = engine::World::Create("effects");
    Star* star = VTPool::GetItem<Star>("Star", parent);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->sceneObject()->name(), "Star");

    // The lookup for star must find the hidden copy rather than the lent instance named Star,
    // since both sit under this parent.
    engine::SceneObject* mold = parent->transform().Find("star") ? parent->transform().Find("star")->sceneObject() : nullptr;
    ASSERT_NE(mold, nullptr);
    EXPECT_FALSE(mold->activeSelf());
    EXPECT_EQ(VTPool::GetMold("STAR"), std::optional<std::string>("Pool/star"));
    EXPECT_EQ(VTPool::GetItem<Tile>("Star"), nullptr); // lent, but not a Tile
}

TEST_F(PoolTest, AfterClearTemplatesComeFromTheFolderOnly)
{
    engine::SceneObject* tile = VTPool::GetItem("boardTile");
    engine::SceneObject* block = VTPool::GetItem("block");
    const engine::Handle<engine::SceneObject> tileHandle(tile);
    VTPool::Clear();
    runtime.StepFrames(1);
    EXPECT_FALSE(tileHandle);
    EXPECT_FALSE(VTPool::Contains("block"));
    (void)block;

    // Building the pool from the settings already logged the repeated name, so the list is emptied
    // before counting.
    errorLines.clear();
    EXPECT_EQ(VTPool::GetItem("block"), nullptr); // listed, but not in the folder
    EXPECT_EQ(errorLines.size(), 1u);
    engine::SceneObject* fromFolder = VTPool::GetItem("boardTile");
    ASSERT_NE(fromFolder, nullptr);
    EXPECT_EQ(VTPool::GetMold("boardtile"), std::optional<std::string>("Pool/boardtile"));
}

TEST_F(PoolTest, ClearPoolKeepsTheTemplates)
{
    engine::SceneObject* block = VTPool::GetItem("block");
    const engine::Handle<engine::SceneObject> handle(block);
    VTPool::ClearPool();
    runtime.StepFrames(1);
    EXPECT_FALSE(handle);
    // Unlike Clear, ClearPool drops the instances but keeps block known, though that template is
    // not in the folder and could not be loaded again from there.
    EXPECT_TRUE(VTPool::Contains("block"));
    EXPECT_NE(VTPool::GetItem("block"), nullptr);
}

TEST_F(PoolTest, WarmUpMakesHiddenReusableInstances)
{
    VTPool::WarmUpItem("Block", 3);
    // The count is a target rather than an addition: three instances already satisfy a request for
    // two, so nothing new appears and the fourth request below makes a fresh one.
    VTPool::WarmUpItem("Block", 2);
    EXPECT_TRUE(VTPool::GetUsingItems("block").empty());
    engine::SceneObject* first = VTPool::GetItem("block");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Block_0");
    EXPECT_EQ(VTPool::GetItem("block")->name(), "Block_1");
    EXPECT_EQ(VTPool::GetItem("block")->name(), "Block_2");
    EXPECT_EQ(VTPool::GetItem("block")->name(), "block");
}

TEST_F(PoolTest, MisuseIsReportedAndChangesNothing)
{
    // Forces the settings to load first, so the error about the repeated name is not counted
    // below.
    VTPool::Instance();
    errorLines.clear();
    EXPECT_EQ(VTPool::GetItem("unknown"), nullptr);
    EXPECT_EQ(VTPool::GetItem("plain"), nullptr); // a template without VTRecycler
    engine::SceneObject* loose = engine::World::Create("loose");
    VTPool::Abandon(loose);
    VTPool::Abandon(nullptr);
    EXPECT_TRUE(loose->activeSelf());
    EXPECT_FALSE(VTPool::IsOccupied(loose));
    // Five calls above are misuse: two requests, two returns and the IsOccupied query; the total
    // matches one line for each.
    EXPECT_EQ(errorLines.size(), 5u);
    runtime.StepFrames(1);
    // Only the hidden template copy is left; the instance without VTRecycler went.
    const auto plain = engine::World::FindAll([](const engine::SceneObject& o) { return o.name() == "plain"; }, true);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_FALSE(plain[0]->activeSelf());
}

TEST_F(PoolTest, SettingsListingANameTwiceIsReported)
{
    errorLines.clear();
    VTPool::Instance();
    ASSERT_EQ(errorLines.size(), 1u);
    EXPECT_NE(errorLines[0].find("BLOCK"), std::string::npos);
}

TEST_F(PoolTest, InstancesDestroyedWithTheirParentLeaveThePool)
{
    engine::SceneObject* parent = engine::World::Create("hand");
    VTPool::GetItem("block", parent);
    // The lent block hangs under this parent and dies with it, without ever being returned to the
    // pool.
    engine::World::Destroy(parent);
    runtime.StepFrames(1);
    EXPECT_TRUE(VTPool::GetUsingItems("block").empty());
    EXPECT_NE(VTPool::GetItem("block"), nullptr);
}

// Whatever order they come back in, returned instances are lent again first made first.
TEST_F(PoolTest, ReturnedInstancesAreLentAgainInCreationOrder)
{
    struct Case {
        const char* what;
        std::vector<int> returned; // indices of the lent instances, in the order given back
        bool framesBetween;
        std::vector<int> lentAgain;
    };
    const Case cases[] = {
        {"first then second", {0, 1}, false, {0, 1}},
        {"second then first", {1, 0}, false, {0, 1}},
        {"second then first, a frame apart", {1, 0}, true, {0, 1}},
        {"third then first", {2, 0}, true, {0, 2}},
        {"all backwards", {3, 2, 1, 0}, true, {0, 1, 2, 3}},
    };
    // Each case lends four, returns some and requests as many again. For third then first, indices
    // 2 and 0 come back a frame apart, yet the next requests yield 0 and then 2.
    for (const Case& c : cases) {
        VTPool::ClearPool();
        VTPool::ItemRef block{"Block"};
        std::vector<engine::SceneObject*> lent;
        for (int i = 0; i < 4; ++i) {
            lent.push_back(VTPool::GetItem(block, nullptr));
        }
        for (int index : c.returned) {
            VTPool::Abandon(lent[static_cast<std::size_t>(index)]);
            if (c.framesBetween) {
                runtime.StepFrames(1);
            }
        }
        // Without framesBetween the returns are still ABANDONED at this point, and this step makes
        // them reusable.
        runtime.StepFrames(1);
        for (std::size_t i = 0; i < c.lentAgain.size(); ++i) {
            // A name and a reference draw on one pool.
            engine::SceneObject* again = i % 2 == 0 ? VTPool::GetItem("block") : VTPool::GetItem(block, nullptr);
            EXPECT_EQ(again, lent[static_cast<std::size_t>(c.lentAgain[i])]) << c.what << ", lend " << i;
        }
        engine::SceneObject* made = VTPool::GetItem(block, nullptr);
        EXPECT_EQ(std::count(lent.begin(), lent.end(), made), 0) << c.what;
        EXPECT_EQ(made->name(), "Block") << c.what;
        EXPECT_EQ(VTPool::GetUsingItems("block").size(), 5u) << c.what;
    }
}

// Reclaim takes back one particular instance instead of whichever is free. It succeeds once the
// item is PREPARED, belongs to the reference's pool and still has the given parent; the checks
// below fail one condition at a time.
TEST_F(PoolTest, AnInstanceIsReclaimedOnlyWhenReusableAndUnderTheSameParent)
{
    VTPool::ItemRef block{"block"};
    VTPool::ItemRef tile{"boardTile"};
    engine::SceneObject* piece = engine::World::Create("piece");
    engine::SceneObject* other = engine::World::Create("other");
    auto* item = VTPool::GetItem<VTRecycler>(block, piece);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(VTPool::Reclaim(block, *item, piece)); // lent
    VTPool::Abandon(item->sceneObject());
    EXPECT_FALSE(VTPool::Reclaim(block, *item, piece)); // not yet recycled
    runtime.StepFrames(1);
    EXPECT_FALSE(VTPool::Reclaim(block, *item, other));
    EXPECT_FALSE(VTPool::Reclaim(tile, *item, piece)); // another pool
    ASSERT_TRUE(VTPool::Reclaim(block, *item, piece));
    EXPECT_EQ(item->State, State::OCCUPIED);
    EXPECT_TRUE(item->sceneObject()->activeSelf());
    EXPECT_NE(VTPool::GetItem(block, nullptr), item->sceneObject()); // off the free list
}

TEST_F(PoolTest, AReferenceResolvesAgainAfterClear)
{
    VTPool::ItemRef tile{"boardTile"};
    engine::SceneObject* before = VTPool::GetItem(tile, nullptr);
    ASSERT_NE(before, nullptr);
    VTPool::Clear();
    runtime.StepFrames(1);
    // The reference first resolved against the settings template; used again unchanged, it must
    // drop that and look up the name anew.
    engine::SceneObject* after = VTPool::GetItem(tile, nullptr); // now from the folder
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(VTPool::GetUsingItems("boardtile"), std::vector<engine::SceneObject*>{after});
}

TEST_F(PoolTest, ADestroyedReusableInstanceLeavesTheFreeList)
{
    engine::SceneObject* parent = engine::World::Create("hand");
    engine::SceneObject* first = VTPool::GetItem("block", parent);
    engine::SceneObject* second = VTPool::GetItem("block");
    VTPool::Abandon(first);
    VTPool::Abandon(second);
    runtime.StepFrames(1);
    // The first instance is already reusable when its parent takes it down, so the pool must
    // forget it before the next request, or a destroyed object would be lent.
    engine::World::Destroy(parent);
    runtime.StepFrames(1);
    EXPECT_EQ(VTPool::GetItem("block"), second);
    engine::SceneObject* made = VTPool::GetItem("block");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->activeSelf());
}

TEST_F(PoolTest, LendingAndReturningForLongMakesNoNewInstances)
{
    VTPool::ItemRef block{"block"};
    constexpr int kHeld = 5;
    constexpr int kRounds = 200;
    const auto round = [&] {
        std::vector<engine::SceneObject*> held;
        for (int i = 0; i < kHeld; ++i) {
            held.push_back(VTPool::GetItem(block, nullptr));
        }
        for (engine::SceneObject* item : held) {
            VTPool::Abandon(item);
        }
        // Without this frame the returned items would still be waiting and the next round would
        // make five more.
        runtime.StepFrames(1);
    };
    // The first round creates the five instances and sets the baseline; the 200 rounds after it
    // must reuse those, so the object count stays the same.
    round();
    const int settled = engine::World::objectCount();
    for (int i = 0; i < kRounds; ++i) {
        round();
    }
    EXPECT_EQ(engine::World::objectCount(), settled);
    EXPECT_TRUE(VTPool::GetUsingItems("block").empty());
}
