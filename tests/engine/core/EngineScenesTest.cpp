/*
 * Registers scenes as builder functions under a name, then loads, adds and unloads them and looks
 * at which objects are in the world afterwards. Requests take effect when a frame ends, so the
 * tests step the runtime after each one before checking. Components write their callbacks into a
 * shared journal, which shows the order in which an old scene goes and a new one comes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/EngineScenes.h"
#include "engine/core/Handle.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/RecordingComponent.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::Journal;
using testing::RecordingComponent;

class EngineScenesTest : public ::testing::Test {
protected:
    EngineScenesTest() {
        // The builder runs when the scene is loaded, not here, and what it creates then belongs to
        // that scene.
        EngineScenes::Register("Boot", [this] { World::Create("EmptyScene")->AddComponent<RecordingComponent>(journal); });
        EngineScenes::Register("Play", [this] {
            SceneObject* root = World::Create("GameScene");
            World::Create("PlayScene", root)->AddComponent<RecordingComponent>(journal);
        });
        EngineScenes::Register("Loading", [] { World::Create("LoadingScreen"); });
    }

    // Declared before the runtime and so destroyed after it: components hold a reference to the
    // journal and may still write while the runtime is taken down.
    Journal journal;
    HeadlessRuntime runtime;
    testing::LogCapture log;
};

TEST_F(EngineScenesTest, LoadReplacesAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    EXPECT_TRUE(EngineScenes::Load("Boot"));
    EXPECT_EQ(World::Find("EmptyScene"), nullptr) << "nothing changes before the end of the frame";
    runtime.StepFrames(1);
    SceneObject* empty = World::Find("EmptyScene");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(EngineScenes::GetActive().name(), "Boot");
    EXPECT_EQ(empty->scene(), EngineScenes::GetActive());

    SceneObject* kept = World::Create("__Platform__");
    // Only the parent is marked as kept below; the child has to survive along with it.
    World::Create("Child", kept);
    EngineScenes::DontDestroyOnLoad(kept);
    // The raw pointer would dangle once the scene is replaced, while the handle turns false when
    // its object is destroyed.
    Handle<SceneObject> emptyHandle(empty);
    // Drops the Awake and OnEnable from the first load, so the list checked below starts with
    // Start.
    journal.clear();

    EXPECT_TRUE(EngineScenes::Load("Play"));
    runtime.StepFrames(1);
    EXPECT_FALSE(emptyHandle);
    // The old scene still gets its whole frame before it is torn down, and only then is the new
    // one built. The new component has woken but not started, because Start waits for its first
    // frame.
    EXPECT_THAT(journal, ElementsAre("EmptyScene:Start", "EmptyScene:Update", "EmptyScene:LateUpdate", "EmptyScene:OnDisable",
                                     "EmptyScene:OnDestroy", "PlayScene:Awake", "PlayScene:OnEnable"));
    EXPECT_NE(World::Find("__Platform__/Child"), nullptr);
    EXPECT_EQ(kept->scene().name(), EngineScenes::kKeptSceneName);
    EXPECT_EQ(EngineScenes::GetActive().name(), "Play");
    // The scene that holds the kept objects is not counted as loaded.
    EXPECT_EQ(EngineScenes::loadedCount(), 1);
    EXPECT_FALSE(EngineScenes::GetByName("Boot").IsValid());
}

TEST_F(EngineScenesTest, AdditiveLoadHoldsActivationUntilAllowed) {
    EngineScenes::Load("Boot");
    runtime.StepFrames(1);
    auto load = EngineScenes::LoadAdditive("Play");
    ASSERT_NE(load, nullptr);
    load->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(load->progress(), 0.0f);

    // One frame would do for the reading; the further ones show that the load stays at this mark
    // and creates no objects while activation is held back.
    runtime.StepFrames(3);
    EXPECT_FLOAT_EQ(load->progress(), SceneLoadOperation::kReadProgress);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(World::Find("PlayScene"), nullptr);

    load->SetAllowSceneActivation(true);
    runtime.StepFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_NE(World::Find("EmptyScene"), nullptr) << "additive keeps what was loaded";
    SceneObject* play = World::Find("GameScene/PlayScene");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->scene().name(), "Play");
    EXPECT_EQ(EngineScenes::GetActive().name(), "Boot") << "an additive scene is not made active by itself";
    EXPECT_EQ(EngineScenes::loadedCount(), 2);

    EXPECT_TRUE(EngineScenes::SetActive(EngineScenes::GetByName("Play")));
    // New root objects go into the active scene, which is how the switch shows.
    EXPECT_EQ(World::Create("New")->scene().name(), "Play");
}

TEST_F(EngineScenesTest, UnloadDestroysOnlyThatScene) {
    EngineScenes::Load("Boot");
    runtime.StepFrames(1);
    EngineScenes::LoadAdditive("Loading");
    runtime.StepFrames(1);
    // This value refers to the scene without keeping it alive: after the unload it turns invalid
    // and its name is empty.
    EngineScene loading = EngineScenes::GetByName("Loading");
    ASSERT_TRUE(loading.IsValid());
    EXPECT_EQ(loading.rootCount(), 1);

    EXPECT_TRUE(EngineScenes::Unload("Loading"));
    // Refused at once, as no scene of that name is loaded.
    EXPECT_FALSE(EngineScenes::Unload("Nope"));
    runtime.StepFrames(1);
    EXPECT_FALSE(loading.IsValid());
    EXPECT_EQ(loading.name(), "");
    EXPECT_EQ(World::Find("LoadingScreen"), nullptr);
    EXPECT_NE(World::Find("EmptyScene"), nullptr);
}

TEST_F(EngineScenesTest, UnknownScenesAreRefused) {
    EXPECT_FALSE(EngineScenes::Load("Nowhere"));
    EXPECT_EQ(EngineScenes::LoadAdditive("Nowhere"), nullptr);
    // One error from each refused load; the count is taken before SetActive is tried.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // A default scene value refers to no scene.
    EXPECT_FALSE(EngineScenes::SetActive(EngineScene()));
}

TEST_F(EngineScenesTest, ReparentingMovesAnObjectIntoItsParentsScene) {
    EngineScenes::Load("Boot");
    runtime.StepFrames(1);
    SceneObject* kept = World::Create("Kept");
    EngineScenes::DontDestroyOnLoad(kept);
    SceneObject* loose = World::Create("Loose");
    // Loose was created in Boot, which the next load removes. It survives only because getting a
    // kept parent moved it out of that scene.
    loose->transform().SetParent(&kept->transform());
    EngineScenes::Load("Play");
    runtime.StepFrames(1);
    EXPECT_NE(World::Find("Kept/Loose"), nullptr);
}

}  // namespace
}  // namespace engine
