/*
 * Exercises two ways of reusing scene objects: the pool configured from the test data directory,
 * and a recycler that keeps its copies under one parent object. The fixture registers both
 * templates in code, so instances can be built without asset files, and it holds the runtime in
 * which they live. The recycler test drives Init, nextFree, freeObject and freeAll in turn and
 * compares the counts reported on the way.
 */
#include "framework/ObjectRecycler.h"
#include "framework/VTPool.h"

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Vantrel::ObjectRecycler;
using Vantrel::VTPool;

namespace {

class Cell : public Vantrel::VTRecycler {};

class RecyclerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        engine::Templates::Register("Pool/boardtile", [](engine::SceneObject& root) { root.AddComponent<Cell>(); });
        engine::Templates::Register("row", [](engine::SceneObject&) {});
    }

    engine::HeadlessRuntime runtime;
};

} // namespace

TEST_F(RecyclerTest, TheShippedSettingsLoadEveryTemplateFromThePoolFolder)
{
    engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
    engine::SettingsAssets::Clear();
    EXPECT_EQ(VTPool::Instance().templatePath, "Pool");
    EXPECT_TRUE(VTPool::Instance().templates.empty());
    // The request says boardTile while the template is registered as Pool/boardtile, so this
    // lookup must ignore case.
    EXPECT_NE(VTPool::GetItem<Cell>("boardTile"), nullptr);
}

TEST_F(RecyclerTest, ObjectRecyclerShowsTheFirstHiddenInstanceAndCountsThem)
{
    engine::SceneObject* list = engine::World::Create("list");
    ObjectRecycler recycler("row", 2, list);
    std::vector<std::pair<int, int>> changes;
    recycler.onObjectRecyclerChanged = [&](int available, int total) { changes.push_back({available, total}); };
    recycler.Init();
    EXPECT_EQ(list->transform().childCount(), 2);

    engine::SceneObject* first = recycler.nextFree();
    engine::SceneObject* second = recycler.nextFree();
    engine::SceneObject* third = recycler.nextFree(); // all in use: a new one
    EXPECT_NE(first, second);
    EXPECT_EQ(list->transform().childCount(), 3);
    recycler.freeObject(second);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(recycler.nextFree(), second);
    recycler.freeAll();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(third->activeSelf());
    // Init and freeAll add no entry; the five entries come from three lends, one return and the
    // lend of that same object.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 2}, {0, 2}, {0, 3}, {1, 3}, {0, 3}}));
}
