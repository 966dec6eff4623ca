/*
 * Pins down which components the update pass calls while some are marked as resting. Three probes
 * write their calls into a shared journal; a table of cases changes the marks between frames or
 * from inside a probe's Update, and the journal of the next two frames is compared with the
 * expected one. The calls run as a full Update pass in creation order followed by a full
 * LateUpdate pass, so whether a woken probe updates at once depends on whether the pass has
 * already gone by its place. The last test applies the same mark to a particle emitter, which sets
 * it by itself.
 */
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Notes its Update and LateUpdate; its Update may act on the others first.
class Probe : public Component {
public:
    explicit Probe(Journal& journal) : journal_(journal) {}
    void Update() override {
        // Noted before the action runs, so the journal shows this call even when the action puts
        // this same probe to rest.
        journal_.push_back(sceneObject()->name() + ":Update");
        // The exchange empties the member before the call, so the action runs in one frame and not
        // again in the next.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void LateUpdate() override { journal_.push_back(sceneObject()->name() + ":Late"); }
    void Rest(bool resting) { SetUpdateResting(resting); }
    // One-shot action for the next Update; empty means there is nothing extra to do.
    std::function<void()> onUpdate;

private:
    // Held by reference, so the journal has to outlive the probe.
    Journal& journal_;
};

// The actions in the table capture this struct by reference, so it must stay alive through both
// checked frames.
struct Probes {
    Probe* a;
    Probe* b;
    Probe* c;
};

struct RestingCase {
    const char* name;
    // Runs after one frame of a, b and c (made in that order) updating.
    std::function<void(Probes&)> before;
    // The Update and LateUpdate calls of the next two frames.
    Journal frame1;
    Journal frame2;
};

const RestingCase kCases[] = {
    {"a resting member is passed by, the late pass still calls it",
     [](Probes& p) { p.b->Rest(true); },
     {"a:Update", "c:Update", "a:Late", "b:Late", "c:Late"},
     {"a:Update", "c:Update", "a:Late", "b:Late", "c:Late"}},
    {"woken by an earlier member, it updates in that frame",
     [](Probes& p) {
         p.b->Rest(true);
         // a comes before b, so b is awake again by the time the pass reaches its place in the
         // same frame.
         p.a->onUpdate = [&p] { p.b->Rest(false); };
     },
     {"a:Update", "b:Update", "c:Update", "a:Late", "b:Late", "c:Late"},
     {"a:Update", "b:Update", "c:Update", "a:Late", "b:Late", "c:Late"}},
    {"woken by a later member, it updates from the next frame",
     [](Probes& p) {
         p.b->Rest(true);
         // c comes after b, whose place has already been passed in this frame, so b's first Update
         // falls in the second one.
         p.c->onUpdate = [&p] { p.b->Rest(false); };
     },
     {"a:Update", "c:Update", "a:Late", "b:Late", "c:Late"},
     {"a:Update", "b:Update", "c:Update", "a:Late", "b:Late", "c:Late"}},
    {"resting from its own Update, it still finished that frame's",
     [](Probes& p) { p.b->onUpdate = [&p] { p.b->Rest(true); }; },
     {"a:Update", "b:Update", "c:Update", "a:Late", "b:Late", "c:Late"},
     {"a:Update", "c:Update", "a:Late", "b:Late", "c:Late"}},
    {"disabled and enabled again, it comes back still resting",
     [](Probes& p) {
         p.b->Rest(true);
         p.b->SetEnabled(false);
         p.b->SetEnabled(true);
         // Waking b from c makes both halves visible: b missing from the first frame shows the
         // mark survived the switch, and b in the second shows it can still be cleared.
         p.c->onUpdate = [&p] { p.b->Rest(false); };
     },
     {"a:Update", "c:Update", "a:Late", "b:Late", "c:Late"},
     {"a:Update", "b:Update", "c:Update", "a:Late", "b:Late", "c:Late"}},
    {"marked while out of the pass, it joins resting, in creation order",
     [](Probes& p) {
         p.a->SetEnabled(false);
         p.a->Rest(true);
         p.a->SetEnabled(true);
         // a is back in front of b, so waking it here is too late for this frame. Had it rejoined
         // at the end, b would have woken it in time and a:Update would appear in the first frame.
         p.b->onUpdate = [&p] { p.a->Rest(false); };
     },
     {"b:Update", "c:Update", "a:Late", "b:Late", "c:Late"},
     {"a:Update", "b:Update", "c:Update", "a:Late", "b:Late", "c:Late"}},
    {"a member destroyed before a resting one keeps the marks on their own members",
     [](Probes& p) {
         p.c->Rest(true);
         // The destroyed object still gets both calls in the first frame and is gone in the
         // second. Meanwhile c, woken by b ahead of it, updates in both.
         World::Destroy(p.a->sceneObject());
         p.b->onUpdate = [&p] { p.c->Rest(false); };
     },
     {"a:Update", "b:Update", "c:Update", "a:Late", "b:Late", "c:Late"},
     {"b:Update", "c:Update", "b:Late", "c:Late"}},
};

TEST(UpdateResting, RestingMembersArePassedByInTheirPlace) {
    for (const RestingCase& test : kCases) {
        SCOPED_TRACE(test.name);
        // Declared ahead of the runtime and so destroyed after it, since the probes write into it.
        Journal journal;
        HeadlessRuntime runtime;
        // Braced initialisers are evaluated left to right, which guarantees the creation order a,
        // b, c that the expected journals rely on.
        Probes probes{World::Create("a")->AddComponent<Probe>(journal), World::Create("b")->AddComponent<Probe>(journal),
                      World::Create("c")->AddComponent<Probe>(journal)};
        // One ordinary frame first, so the marks are changed on probes that are already updating;
        // its entries are cleared below.
        runtime.StepFrames(1);
        test.before(probes);
        journal.clear();
        runtime.StepFrames(1);
        EXPECT_EQ(journal, test.frame1);
        journal.clear();
        runtime.StepFrames(1);
        EXPECT_EQ(journal, test.frame2);
    }
}

// An emitter rests exactly while it has nothing to step: neither playing nor with particles.
TEST(UpdateResting, AnEmitterRestsWhileItHasNothingToStep) {
    HeadlessRuntime runtime;
    SceneObject* object = World::Create("sparks");
    auto* emitter = object->AddComponent<ParticleEmitter>();
    EXPECT_FALSE(emitter->updateResting()) << "plays on awake";
    emitter->Stop();
    EXPECT_TRUE(emitter->updateResting());
    emitter->Emit(3);
    EXPECT_FALSE(emitter->updateResting()) << "its particles still move";
    // Stepping past the full lifetime lets all three particles expire without running frames,
    // which leaves nothing to step.
    emitter->Simulate(emitter->lifetime() + 1.0f);
    EXPECT_TRUE(emitter->particles().empty());
    EXPECT_TRUE(emitter->updateResting());
    emitter->SetLoop(false);
    emitter->SetDuration(0.1f);
    emitter->Play();
    EXPECT_FALSE(emitter->updateResting());
    runtime.StepFrames(30);
    EXPECT_GT(emitter->particles().size(), 0u) << "a rested emitter played again steps in the frames";
    // The particles must go as well as the playing: while either is left the emitter has to stay
    // awake.
    emitter->Clear();
    EXPECT_FALSE(emitter->isPlaying());
    EXPECT_TRUE(emitter->updateResting());
}

}  // namespace
}  // namespace engine
