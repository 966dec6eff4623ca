/*
 * Moves a trigger box over a row of plain boxes and checks the enter and exit events that the
 * frame step sends. The train is both the trigger and the moving body, and the cells hold the
 * journals, so lines are written from the cells' side. A move counts once a frame has run, which
 * is why MoveTrainTo steps one after setting the position.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/ITriggerHandler.h"
#include "engine/input/TriggerContacts.h"
#include "tests/engine/input/InputFixture.h"

namespace engine::testing {
namespace {

// Writes "<object> enter <other>" and "<object> exit <other>".
class ContactJournal : public Component, public ITriggerHandler {
public:
    explicit ContactJournal(Journal& journal) : journal_(journal) {}
    void OnTriggerEnter(BoxCollider& other) override { journal_.push_back(sceneObject()->name() + " enter " + other.sceneObject()->name()); }
    void OnTriggerExit(BoxCollider& other) override { journal_.push_back(sceneObject()->name() + " exit " + other.sceneObject()->name()); }

private:
    Journal& journal_;
};

class TriggerContactsTest : public InputFixture {
protected:
    TriggerContactsTest() {
        for (int i = 0; i < 3; ++i) {
            BoxCollider* cell = MakeBox("cell" + std::to_string(i), {static_cast<float>(2 * i), 0, 0}, {1, 1});
            cell->sceneObject()->AddComponent<ContactJournal>(journal);
        }
        train = MakeBox("train", {-2, 0, -4}, {0.5f, 0.5f});
        train->SetTrigger(true);
        train->SetMovingBody(true);
    }

    void MoveTrainTo(float x) {
        train->transform().SetPosition({x, 0, -4});
        runtime.StepFrames(1);
    }

    BoxCollider* train = nullptr;
};

TEST_F(TriggerContactsTest, MovingTriggerEntersAndLeavesEachCellOnce) {
    // At 0.2 the train is still on cell0 and adds no line, and at 1.0 it stands between two cells.
    // The step from 2 to 4 leaves cell1 and enters cell2 in one frame, with the exit told first.
    for (float x : {-2.0f, 0.0f, 0.2f, 1.0f, 2.0f, 4.0f, 6.0f}) MoveTrainTo(x);
    EXPECT_EQ(journal, (Journal{"cell0 enter train", "cell0 exit train", "cell1 enter train", "cell1 exit train",
                                "cell2 enter train", "cell2 exit train"}))
        << ::testing::PrintToString(journal);
}

TEST_F(TriggerContactsTest, NothingIsReportedWithoutATriggerOrAMovingBody) {
    train->SetTrigger(false);
    MoveTrainTo(0);
    EXPECT_TRUE(journal.empty());
    train->SetTrigger(true);
    // Both marks change before the next frame, so no frame sees the train with the two set
    // together.
    train->SetMovingBody(false);
    MoveTrainTo(2);
    EXPECT_TRUE(journal.empty());
}

// Only the boxes marked as moving bodies are walked on a quiet frame: the list follows the mark
// and the box's life.
TEST_F(TriggerContactsTest, MovingBodiesFollowTheMarkAndTheBox) {
    // Counts rather than searches, so a box listed twice would show up as 2.
    const auto listed = [](const BoxCollider* box) {
        const auto& moving = BoxCollider::movingBodies();
        return std::count(moving.begin(), moving.end(), box);
    };
    EXPECT_EQ(listed(train), 1);
    train->SetMovingBody(true);
    EXPECT_EQ(listed(train), 1) << "marked twice, listed once";
    train->SetMovingBody(false);
    EXPECT_EQ(listed(train), 0);
    train->SetMovingBody(true);
    // Kept for comparing addresses only; it must not be dereferenced once the object is destroyed.
    const BoxCollider* gone = train;
    World::Destroy(train->sceneObject());
    runtime.StepFrames(1);
    EXPECT_EQ(listed(gone), 0);
}

TEST_F(TriggerContactsTest, SwitchedOffColliderLeavesTheContact) {
    MoveTrainTo(0);
    // The train stays at x 0, so the exit can come only from the collider being switched off.
    train->SetEnabled(false);
    runtime.StepFrames(1);
    EXPECT_EQ(journal, (Journal{"cell0 enter train", "cell0 exit train"}));
}

}  // namespace
}  // namespace engine::testing
