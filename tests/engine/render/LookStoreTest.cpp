// Renderers share the looks they have in common, the kept looks stay within a byte budget,
// and a hidden renderer's look goes once the store lets it go.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/LookCache.h"
#include "engine/render/LookStore.h"
#include "RenderFixture.h"

namespace engine {
namespace {

class LookStoreTest : public testing::RenderFixture {};

TEST_F(LookStoreTest, IdenticalLooksAreBuiltOnceAndShared) {
    MakeCamera("camera", 5, 0);
    SpriteRenderer* a = MakeSprite("block_red", {-2, 0, 0});
    SpriteRenderer* b = MakeSprite("block_red", {2, 0, 0});
    SpriteRenderer* c = MakeSprite("block_blue", {0, 2, 0});
    runtime.StepFrames(2);
    EXPECT_EQ(a->lookBuilds() + b->lookBuilds(), 1);
    EXPECT_EQ(c->lookBuilds(), 1);
    EXPECT_EQ(LookStore::count(), 2u);
}

TEST_F(LookStoreTest, KeptLooksStayWithinTheBudgetOldestOut) {
    constexpr int kSide = 64;
    const std::size_t one = static_cast<std::size_t>(kSide) * kSide * sizeof(uint32_t);
    LookStore::SetBudget(2 * one);
    LookCache cache;
    for (uint64_t content = 1; content <= 3; ++content) {
        cache.Get({content, kSide, kSide}, [] { return Image(kSide, kSide, 0xffffffffu); });
    }
    EXPECT_EQ(LookStore::bytes(), 2 * one);
    EXPECT_EQ(LookStore::Find({1, kSide, kSide}), nullptr) << "the oldest went";
    EXPECT_NE(LookStore::Find({3, kSide, kSide}), nullptr);
    // A look in use outlives the store's hold on it, and is found again from the cache.
    LookStore::SetBudget(0);
    int builds = 0;
    cache.Get({3, kSide, kSide}, [&] { ++builds; return Image(kSide, kSide); });
    EXPECT_EQ(builds, 0);
}

TEST_F(LookStoreTest, AHiddenRendererLetsItsLookGo) {
    MakeCamera("camera", 5, 0);
    SpriteRenderer* sprite = MakeSprite("block_red", {0, 0, 0});
    runtime.StepFrames(1);
    ASSERT_EQ(LookStore::count(), 1u);
    // Find the look through the key the store holds: the only one kept.
    LookStore::SetBudget(0);
    EXPECT_EQ(LookStore::count(), 0u);
    runtime.StepFrames(1);
    EXPECT_EQ(sprite->lookBuilds(), 1) << "the renderer still holds its look";
    LookStore::SetBudget(LookStore::kDefaultBudgetBytes);
    sprite->sceneObject()->SetActive(false);
    sprite->sceneObject()->SetActive(true);
    runtime.StepFrames(1);
    EXPECT_EQ(sprite->lookBuilds(), 2) << "hidden, it let its look go, and nothing else kept it";
}

}  // namespace
}  // namespace engine
