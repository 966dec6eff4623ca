/*
 * Drives objects and components through their lifecycle on a headless runtime and checks the exact
 * order of the hooks. Tests build objects with World, step frames by hand and compare the journal
 * that RecordingComponent fills; clearing it between steps leaves just the calls of the next
 * phase. Other tests follow Handles through destruction, which World::Destroy only asks for and
 * StepFrames carries out. Small local components cover what the journal can't show, such as a hook
 * that throws or a destroy asked for during the teardown.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Handle.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/RecordingComponent.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Journal;
using testing::RecordingComponent;

class LifecycleTest : public ::testing::Test {
protected:
    Journal journal;  // before the runtime: its reset still writes here
    HeadlessRuntime runtime;
};

TEST_F(LifecycleTest, HooksRunInEngineOrderOverFrames) {
    SceneObject* a = World::Create("a");
    a->AddComponent<RecordingComponent>(journal);
    // Both hooks run inside AddComponent, because the object is already active; Start waits for
    // the next frame.
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable"));

    runtime.StepFrames(2);
    // Start runs once, ahead of the first Update, so the second frame adds only Update and
    // LateUpdate.
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:Update",
                                     "a:LateUpdate"));

    journal.clear();
    World::Destroy(a);
    EXPECT_THAT(journal, IsEmpty()) << "destroy waits for the end of the frame";
    runtime.StepFrames(1);
    // An object marked before the frame still gets that frame's updates; its teardown comes after
    // LateUpdate.
    EXPECT_THAT(journal, ElementsAre("a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"));
}

TEST_F(LifecycleTest, StartsOfAFrameRunBeforeItsUpdates) {
    World::Create("a")->AddComponent<RecordingComponent>(journal);
    World::Create("b")->AddComponent<RecordingComponent>(journal);
    journal.clear();
    runtime.StepFrames(1);
    // Each phase goes through both components before the next phase begins, so b has started by
    // the time a first updates.
    EXPECT_THAT(journal, ElementsAre("a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"));
}

// Hidden components leave the frame's passes; coming back, they take their place by creation
// again, whatever order they come back in.
TEST_F(LifecycleTest, UpdatesKeepCreationOrderWhenComponentsComeBack) {
    SceneObject* a = World::Create("a");
    auto* aHook = a->AddComponent<RecordingComponent>(journal);
    SceneObject* b = World::Create("b");
    b->AddComponent<RecordingComponent>(journal);
    World::Create("c")->AddComponent<RecordingComponent>(journal);
    // Uses up the Start calls, so the frames below show updates alone.
    runtime.StepFrames(1);

    // Two ways out of the passes: b through its object, a through the component itself.
    b->SetActive(false);
    aHook->SetEnabled(false);
    // Drops the OnDisable entries that the two calls above wrote at once.
    journal.clear();
    runtime.StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("c:Update", "c:LateUpdate"));

    // b comes back before a, the reverse of their creation. A list that merely appended returning
    // components would run c, b, a.
    b->SetActive(true);
    aHook->SetEnabled(true);
    journal.clear();
    runtime.StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("a:Update", "b:Update", "c:Update", "a:LateUpdate", "b:LateUpdate",
                                     "c:LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
    SceneObject* parent = World::Create("parent");
    parent->SetActive(false);
    SceneObject* child = World::Create("child", parent);
    child->AddComponent<RecordingComponent>(journal);
    // activeSelf is the child's own flag, still set; activeInHierarchy also depends on the parent,
    // which is off.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    runtime.StepFrames(1);
    EXPECT_THAT(journal, IsEmpty()) << "no hook, not even Awake, before the first activation";

    // The first activation gives Awake and OnEnable, the second OnEnable alone. No Start appears,
    // since no frame runs after the activation.
    parent->SetActive(true);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child:Awake", "child:OnEnable", "child:OnDisable", "child:OnEnable"));
}

TEST_F(LifecycleTest, DisabledComponentSkipsStartAndUpdateUntilEnabled) {
    SceneObject* a = World::Create("a");
    auto* c = a->AddComponent<RecordingComponent>(journal);
    // Awake and OnEnable have already run in AddComponent, so this adds OnDisable. Start is put
    // off until the component is enabled again, not lost.
    c->SetEnabled(false);
    runtime.StepFrames(2);
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "a:OnDisable"));

    journal.clear();
    c->SetEnabled(true);
    runtime.StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"));
}

TEST_F(LifecycleTest, HandlesReadEmptyOnlyAfterTheEndOfFrame) {
    SceneObject* parent = World::Create("parent");
    SceneObject* child = World::Create("child", parent);
    auto* component = child->AddComponent<RecordingComponent>(journal);
    Handle<SceneObject> parentHandle(parent);
    Handle<SceneObject> childHandle(child);
    Handle<RecordingComponent> componentHandle(component);
    // Read now, because the raw child pointer dangles once the frame below has freed the object.
    const int childId = child->GetInstanceID();

    World::Destroy(parent);
    // Destroy only marks the object: until the end of the frame its handle and the lookup by path
    // keep working.
    EXPECT_TRUE(parentHandle);
    EXPECT_TRUE(parent->IsDestroyPending());
    EXPECT_EQ(World::Find("parent/child"), child);

    runtime.StepFrames(1);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle) << "children go with their parent";
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(childHandle.get(), nullptr);
    // An emptied handle keeps the id it was made with, though that id no longer leads to an
    // object.
    EXPECT_EQ(childHandle.id(), childId);
    EXPECT_EQ(World::FindByInstanceId(childId), nullptr);
    EXPECT_EQ(World::objectCount(), 0);
}

// Objects made after others died take their places in the lifetime table: old handles stay
// empty, new ones read their own object, over several rounds of reuse.
TEST_F(LifecycleTest, ObjectsMadeInThePlacesOfDeadOnesNeverReviveTheirHandles) {
    // Each round adds four dead handles: rounds 0, 1 and 2 check 0, 4 and 8 of them against four
    // live objects, and the last loop checks all 12.
    constexpr int kRounds = 3;
    constexpr int kObjects = 4;
    std::vector<Handle<SceneObject>> dead;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<Handle<SceneObject>> live;
        for (int i = 0; i < kObjects; ++i) live.emplace_back(World::Create("o"));
        // Checked after the new objects exist, since that is when a reused place could make an old
        // handle read as alive.
        for (const Handle<SceneObject>& handle : dead) EXPECT_FALSE(handle) << "round " << round;
        for (const Handle<SceneObject>& handle : live) {
            EXPECT_TRUE(handle) << "round " << round;
            // Compares with a separate lookup by id, so a handle that led to another object would
            // fail here.
            EXPECT_EQ(handle.get(), World::FindByInstanceId(handle.id())) << "round " << round;
        }
        for (const Handle<SceneObject>& handle : live) World::Destroy(handle.get());
        runtime.StepFrames(1);
        dead.insert(dead.end(), live.begin(), live.end());
    }
    for (const Handle<SceneObject>& handle : dead) EXPECT_FALSE(handle);
}

// A handle taken while its object is being freed (from a component's destructor) is empty,
// and one taken in OnDestroy empties once the teardown ends.
class TakesHandlesToItsObject : public Component {
public:
    TakesHandlesToItsObject(Handle<SceneObject>& onDestroy, Handle<SceneObject>& freeing)
        : onDestroy_(onDestroy), freeing_(freeing) {}
    ~TakesHandlesToItsObject() override { freeing_ = Handle<SceneObject>(sceneObject()); }
    void OnDestroy() override { onDestroy_ = Handle<SceneObject>(sceneObject()); }

private:
    // Both references lead to variables of the test, which outlive the component and can be read
    // after it is freed.
    Handle<SceneObject>& onDestroy_;
    Handle<SceneObject>& freeing_;
};

TEST_F(LifecycleTest, HandlesTakenDuringTheTeardownAreEmptyOnceItEnds) {
    Handle<SceneObject> onDestroy;
    Handle<SceneObject> freeing;
    SceneObject* a = World::Create("a");
    const int id = a->GetInstanceID();
    a->AddComponent<TakesHandlesToItsObject>(onDestroy, freeing);
    World::Destroy(a);
    runtime.StepFrames(1);
    // The matching ids prove that the hook and the destructor each wrote their handle; without
    // them, variables that were never assigned could pass as emptied.
    EXPECT_EQ(onDestroy.id(), id);
    EXPECT_EQ(freeing.id(), id);
    EXPECT_FALSE(onDestroy);
    EXPECT_FALSE(freeing);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    SceneObject* a = World::Create("a");
    auto* first = a->AddComponent<RecordingComponent>(journal);
    a->AddComponent<RecordingComponent>(journal);
    Handle<Component> firstHandle(first);
    World::Destroy(first);
    World::Destroy(first);  // twice is harmless
    runtime.StepFrames(1);
    EXPECT_FALSE(firstHandle);
    EXPECT_EQ(a->componentCount(), 1);
    // Two requests must give one teardown. The other component writes under the same "a:" prefix,
    // so a count of 1 also shows that it was left alone.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:OnDestroy"), 1);
}

// Destroys another object from its own OnDestroy, to check chained destroys finish in the frame.
class DestroyOther : public Component {
public:
    explicit DestroyOther(SceneObject* other) : other_(other) {}
    void OnDestroy() override { World::Destroy(other_.get()); }

private:
    // A handle rather than a raw pointer, so it reads empty if the other object dies first.
    Handle<SceneObject> other_;
};

TEST_F(LifecycleTest, DestroyAskedDuringEndOfFrameFinishesInThatFrame) {
    SceneObject* b = World::Create("b");
    SceneObject* a = World::Create("a");
    a->AddComponent<DestroyOther>(b);
    Handle<SceneObject> bHandle(b);
    // Only a is marked here. b is asked for from a's OnDestroy, when the end of the frame is
    // already under way, and the single step below must finish both.
    World::Destroy(a);
    runtime.StepFrames(1);
    EXPECT_FALSE(bHandle);
}

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndOthersStillRun) {
    testing::LogCapture log;
    // Made first, so its Update throws before the one of "good" is due; an exception that escaped
    // the pass would leave "good:Update" out of the journal.
    World::Create("bad")->AddComponent<Thrower>();
    World::Create("good")->AddComponent<RecordingComponent>(journal);
    runtime.StepFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_THAT(journal, ::testing::Contains("good:Update"));
}

class ReadsOwnerInConstructor : public Component {
public:
    // Reads the owner in the initializer list, so AddComponent must make it known before the
    // constructor runs, not after it returns.
    ReadsOwnerInConstructor() : ownerName(sceneObject()->name()) {}
    std::string ownerName;
};

TEST_F(LifecycleTest, ComponentSeesItsObjectInsideItsConstructor) {
    auto* c = World::Create("host")->AddComponent<ReadsOwnerInConstructor>();
    EXPECT_EQ(c->ownerName, "host");
}

TEST_F(LifecycleTest, PauseAndQuitReachAwakeComponentsOfActiveObjects) {
    World::Create("a")->AddComponent<RecordingComponent>(journal);
    SceneObject* hidden = World::Create("hidden");
    hidden->SetActive(false);
    // Added to an inactive object, this component has never woken, so neither pause nor quit
    // reaches it.
    hidden->AddComponent<RecordingComponent>(journal);
    journal.clear();

    FrameLoop::SetPaused(true);
    FrameLoop::SetPaused(true);  // no change, no second call
    FrameLoop::SetPaused(false);
    FrameLoop::Quit();
    FrameLoop::Quit();
    // The repeated Quit leaves no second entry, just as the repeated pause does not.
    EXPECT_THAT(journal, ElementsAre("a:Pause(true)", "a:Pause(false)", "a:Quit"));
    EXPECT_TRUE(FrameLoop::quitRequested());
}

TEST_F(LifecycleTest, LayerOutsideRangeIsRefused) {
    testing::LogCapture log;
    SceneObject* a = World::Create("a");
    // 31 is the highest layer accepted. Each of the two refused values logs one error and leaves
    // the layer as it was.
    a->SetLayer(31);
    a->SetLayer(32);
    a->SetLayer(-1);
    EXPECT_EQ(a->layer(), 31);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(LifecycleTest, ResetDestroysEverythingWithHooks) {
    World::Create("a")->AddComponent<RecordingComponent>(journal);
    journal.clear();
    // Tears down at once, without a frame step, yet still runs OnDisable before OnDestroy.
    World::Reset();
    EXPECT_THAT(journal, ElementsAre("a:OnDisable", "a:OnDestroy"));
    EXPECT_EQ(World::objectCount(), 0);
}

}  // namespace
}  // namespace engine
