// Retained-mode buttons: hover-over and hover-out for each pointer story, and the grow and
// shrink of the scaling button, cut short by an early release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "shell/UButton.h"
#include "shell/UButtonScale.h"
#include "tests/shell/pointer_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

using Journal = std::vector<std::string>;

// Writes each hook call to a journal owned by the test, so the order of the calls can be compared
// as a whole. The reference lets the test clear the journal between stories.
class JournalButton : public Vantrel::UButton {
public:
    explicit JournalButton(Journal& journal) : journal_(journal) {}

protected:
    void Initialize() override { journal_.push_back("initialize"); }
    void OnHoverOver() override { journal_.push_back("over"); }
    void OnHoverOut() override { journal_.push_back("out"); }

private:
    Journal& journal_;
};

class UButtonTest : public shelltest::PointerFixture {
protected:
    static engine::SceneObject* MakeButtonObject() {
        engine::SceneObject* object = engine::World::Create("button");
        // Centred on the object, so it covers -1 to 1 in x and y: kOn is its middle and kOff lies
        // well outside.
        object->AddComponent<engine::BoxCollider>(Vec3{2, 2, 1});
        return object;
    }
};

constexpr Vec3 kOn{0, 0, 0};
constexpr Vec3 kOff{3, 3, 0};

TEST_F(UButtonTest, HoverForEachPointerStory) {
    Journal journal;
    MakeButtonObject()->AddComponent<JournalButton>(journal);
    // No frame has been stepped, so Initialize must already have run while the component was being
    // added.
    EXPECT_EQ(journal, Journal{"initialize"});
    struct Case {
        const char* story;
        std::vector<Vec3> path;  // press, moves, release
        Journal hover;
    };
    // A hover needs a press that began on the button: passing over it with a press from outside
    // gives nothing. Dragging off gives "out" at once, and the release outside adds no second one;
    // coming back within the same press gives "over" again.
    const Case cases[] = {
        {"tap", {kOn, kOn}, {"over", "out"}},
        {"drag off, release outside", {kOn, kOff, kOff}, {"over", "out"}},
        {"drag off and back, release on it", {kOn, kOff, kOn, kOn}, {"over", "out", "over", "out"}},
        {"press outside, pass over, release outside", {kOff, kOn, kOff, kOff}, {}},
    };
    for (const Case& c : cases) {
        journal.clear();
        Press(c.path.front());
        // Visits only the points between the first, used by the press, and the last, used by the
        // release. A tap has two points and so makes no move.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) MoveTo(c.path[i]);
        Release(c.path.back());
        EXPECT_EQ(journal, c.hover) << c.story;
    }
}

TEST_F(UButtonTest, ScaleButtonGrowsWhilePressedAndReturns) {
    auto* button = MakeButtonObject()->AddComponent<Vantrel::UButtonScale>();
    const engine::Transform& t = button->transform();
    Press(kOn);
    EXPECT_TRUE(button->IsTweening());
    runtime.AdvanceSeconds(0.2);
    EXPECT_TRUE(Vec3::Approximately(t.localScale(), {1.1f, 1.1f, 1.1f}));
    EXPECT_FALSE(button->IsTweening());
    Release(kOn);
    runtime.AdvanceSeconds(0.2);
    EXPECT_TRUE(Vec3::Approximately(t.localScale(), Vec3::One()));
}

TEST_F(UButtonTest, EarlyReleaseShrinksFromTheScaleReached) {
    auto* button = MakeButtonObject()->AddComponent<Vantrel::UButtonScale>();
    const engine::Transform& t = button->transform();
    Press(kOn);
    // Two frames leave the button partly grown. The ASSERTs below stop the test if it is not
    // strictly between 1 and 1.1, because the later comparisons would then prove nothing.
    runtime.StepFrames(2);
    const float reached = t.localScale().x;
    ASSERT_GT(reached, 1.0f);
    ASSERT_LT(reached, 1.1f);

    // Fed straight to the input, so that the single frame stepped next shows the first step of the
    // shrink.
    engine::Input::FeedPointerUp(Screen(kOn));
    runtime.StepFrames(1);
    const float first = t.localScale().x;
    EXPECT_LT(first, reached) << "the grow tween was killed; the shrink starts where it stood";
    EXPECT_GT(first, 1.0f);
    runtime.AdvanceSeconds(0.2);
    EXPECT_TRUE(Vec3::Approximately(t.localScale(), Vec3::One()));
}

TEST_F(UButtonTest, DisablingPutsTheOwnScaleBackAtOnce) {
    engine::SceneObject* object = MakeButtonObject();
    // Set before the component is added and different from 1, so the test can tell the button's
    // own scale from a plain reset to one.
    object->transform().SetLocalScale({2, 2, 2});
    auto* button = object->AddComponent<Vantrel::UButtonScale>();
    Press(kOn);
    runtime.StepFrames(2);
    // Happens in the middle of the grow. The exact comparison without another frame shows that the
    // scale is put back by the disabling itself and not by a tween.
    button->SetEnabled(false);
    EXPECT_EQ(object->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(button->IsTweening());
}

}  // namespace
