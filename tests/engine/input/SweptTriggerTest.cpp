/*
 * Moves a small box in long jumps over a row of trigger cells and checks that the cells hear of
 * the contacts along the path, not just at its end. The cells write enter and exit lines into the
 * fixture's journal, while the mover carries no journal, so a contact gives one line. Sweeps run
 * by hand through JumpTo or, in the last test, once a frame.
 */
#include <gtest/gtest.h>

#include "engine/input/ITriggerHandler.h"
#include "engine/input/SweptTrigger.h"
#include "tests/engine/input/InputFixture.h"

namespace engine::testing {
namespace {

// Writes "<object> enter <other>" and "<object> exit <other>".
class SweepJournal : public Component, public ITriggerHandler {
public:
    explicit SweepJournal(Journal& journal) : journal_(journal) {}
    void OnTriggerEnter(BoxCollider& other) override { journal_.push_back(sceneObject()->name() + " enter " + other.sceneObject()->name()); }
    void OnTriggerExit(BoxCollider& other) override { journal_.push_back(sceneObject()->name() + " exit " + other.sceneObject()->name()); }

private:
    Journal& journal_;
};

// Three trigger cells 2 apart on the x axis, and a small mover that is no moving body.
class SweptTriggerTest : public InputFixture {
protected:
    // The cells cover 0.5 to either side of x 0, 2 and 4, and the shot 0.25 to either side of its
    // own x.
    SweptTriggerTest() {
        for (int i = 0; i < 3; ++i) {
            BoxCollider* cell = MakeBox("cell" + std::to_string(i), {static_cast<float>(2 * i), 0, 0}, {1, 1});
            cell->SetTrigger(true);
            cell->sceneObject()->AddComponent<SweepJournal>(journal);
        }
        BoxCollider* box = MakeBox("shot", {-2, 0, -4}, {0.5f, 0.5f});
        shot = box->sceneObject();
        sweep = shot->AddComponent<SweptTrigger>();
        // The first sweep has no earlier position, so it just sets the start at x -2, clear of
        // cell0; the next jump is measured from there.
        sweep->Sweep();
    }

    void JumpTo(float x) {
        shot->transform().SetPosition({x, 0, -4});
        sweep->Sweep();
    }

    SceneObject* shot = nullptr;
    SweptTrigger* sweep = nullptr;
};

TEST_F(SweptTriggerTest, OneLongStepMeetsEveryBoxOnThePathInOrder) {
    JumpTo(10);
    EXPECT_EQ(journal, (Journal{"cell0 enter shot", "cell0 exit shot", "cell1 enter shot", "cell1 exit shot",
                                "cell2 enter shot", "cell2 exit shot"}));
}

TEST_F(SweptTriggerTest, ABoxWhereTheStepEndsStaysTouchedUntilLeft) {
    JumpTo(2);
    EXPECT_EQ(journal, (Journal{"cell0 enter shot", "cell0 exit shot", "cell1 enter shot"}));
    journal.clear();
    // At 2.2 the shot spans 1.95 to 2.45, still within cell1's 1.5 to 2.5; at 3 it stands in the
    // gap before cell2.
    JumpTo(2.2f);
    EXPECT_TRUE(journal.empty()) << "still on cell1: no second contact";
    JumpTo(3);
    EXPECT_EQ(journal, (Journal{"cell1 exit shot"}));
}

TEST_F(SweptTriggerTest, BackwardsAndAfterARestartTheFirstSweepOnlyLooksWhereTheBoxStands) {
    JumpTo(5);
    journal.clear();
    JumpTo(-1);
    EXPECT_EQ(journal, (Journal{"cell2 enter shot", "cell2 exit shot", "cell1 enter shot", "cell1 exit shot",
                                "cell0 enter shot", "cell0 exit shot"}));
    journal.clear();
    // Without the restart, the jump from -1 to 4 would also report cell0 and cell1.
    sweep->Restart();
    JumpTo(4);
    EXPECT_EQ(journal, (Journal{"cell2 enter shot"}));
}

TEST_F(SweptTriggerTest, LateUpdateSweepsEachFrameAndAnInactiveMoverMeetsNothing) {
    shot->transform().SetPosition({10, 0, -4});
    runtime.StepFrames(1);
    EXPECT_EQ(journal.size(), 6u);
    journal.clear();
    shot->SetActive(false);
    // The way back crosses all three cells, so an empty journal shows that the inactive shot was
    // not swept.
    shot->transform().SetPosition({-2, 0, -4});
    runtime.StepFrames(1);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace engine::testing
