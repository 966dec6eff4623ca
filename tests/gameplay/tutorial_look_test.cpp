// The tutorial drawn as the game draws itself: blue-grey cells under its masks, bare seats, and
// a finger and instruction only while they still have something to show.
#include <cstdlib>

#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "gameplay/EffectSprites.h"
#include "engine/render/Window.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tests/support/LayoutChecks.h"
#include "tutorial_fixture.h"

using Vantrel::TutorialManager;
using namespace playscenetest;

namespace {

// Opens a headless window for each test, so the tutorial is really drawn and its pixels can be
// read back.
class TutorialLook : public TutorialFixture {
protected:
    TutorialLook() {
        engine::WindowOptions window;
        window.headless = true;
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(engine::Window::Open(window));
    }
    ~TutorialLook() override { engine::Window::Close(); }

    static engine::Rgba8 PixelAt(engine::Vec3 world) {
        const engine::Vec2 at = Screen(world);
        const engine::Image& frame = engine::Window::frame();
        // Screen positions count y from the bottom and image rows from the top, so y is flipped:
        // in a frame 100 high, y = 0 reads row 99.
        return frame.GetPixel(static_cast<int>(at.x), frame.height() - 1 - static_cast<int>(at.y));
    }
    static bool Tipped(int step) {
        // A step without a tip child counts as not tipped, and so does a tip whose parent page is
        // hidden.
        engine::Transform* tip = Page()->steps[static_cast<std::size_t>(step)]->transform().Find(TutorialManager::kTip);
        return tip && tip->sceneObject()->activeInHierarchy();
    }
};

TEST_F(TutorialLook, MaskedCellsStayBlueGreyAndEmptySeatsShowTheSceneBehind) {
    StartTutorial();
    runtime.StepFrames(2);
    ASSERT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/tutorial_step0.png"));
    // Step 0 lights row 4: row 0 lies under the mask.
    for (int column : {0, 7}) {
        const engine::Rgba8 cell = PixelAt(Board().TileAt(column, 0)->transform().position());
        // The channels are promoted to int, so adding 20 cannot wrap around. Blue must clearly
        // lead red, and the next check rules out a cell that is nearly black.
        EXPECT_GT(cell.b, cell.r + 20) << "column " << column;
        EXPECT_GT(cell.b, 45) << "column " << column;
    }
    for (const auto& mask : Page()->bottomMaskPositions) {
        const engine::Vec3 seat = mask->transform().position();
        const engine::Rgba8 inside = PixelAt(seat);
        // Compares the seat with a point 2.5 units to its right. Blue and red may differ by 8 in
        // total, so a seat drawn with its own backing would stand out.
        const engine::Rgba8 beside = PixelAt({seat.x + 2.5f, seat.y, seat.z});
        EXPECT_LE(std::abs(inside.b - beside.b) + std::abs(inside.r - beside.r), 8) << "seat at " << seat.x;
    }
}

TEST_F(TutorialLook, AfterALessonsLinesClearTheReleaseBringsNoFingerBack) {
    StartTutorial();
    for (int step : {0, 1, 2}) {
        ShowStep(step);
        // Clearing lines moves the page to the next step. After step 0 that is step 1, where a
        // release normally shows the hand again, so the release has to respect the finished lesson
        // too.
        Vantrel::Tavlor::OnGetRemoveableLines.Invoke();
        puzzle::Block::OnMouseUpEvent.Invoke();
        EXPECT_FALSE(HandShown()) << "step " << step;
    }
    // The next step brings it back.
    ShowStep(1);
    Page()->SetActiveStep();
    EXPECT_TRUE(HandShown());
}

TEST_F(TutorialLook, TheTurnInstructionGoesWhileThePieceFitsAndComesBackWhenItNoLongerDoes) {
    StartTutorial();
    ShowStep(TutorialManager::kRotateStep);
    Page()->SetActiveStep();
    runtime.StepFrames(1);
    ASSERT_TRUE(Tipped(TutorialManager::kRotateStep));
    // The instruction is hidden after rotations 2 and 6, when the count is 2 mod 4, and shown
    // after the others. This is the reverse of the drag hand, which appears at just those counts.
    const std::vector<bool> expected{true, false, true, true, true, false};
    std::vector<bool> tipped;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Raises the event directly, so the count goes up without tapping a piece.
        puzzle::Block::OnRotateEvent.Invoke();
        tipped.push_back(Tipped(TutorialManager::kRotateStep));
    }
    EXPECT_EQ(tipped, expected);
}

// The booster lesson points with the same finger as the drag lessons, on the screen, its tip
// readable inside the view.
TEST_F(TutorialLook, TheBoosterLessonPointsWithTheGamesFinger) {
    StartTutorial();
    ShowStep(kBoosterStep);
    Page()->showPropsTip(1);
    // Lets the tip and pointer be drawn before the frame is saved and their bounds are measured.
    runtime.StepFrames(2);
    ASSERT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/tutorial_booster_step.png"));
    const engine::Rect view = Vantrel::Scene::SceneCamera()->viewRect();
    engine::SceneObject* pointer = Tip("Canvas/Arrow");
    ASSERT_TRUE(pointer->activeInHierarchy());
    std::vector<std::string> parts;
    for (auto* sprite : pointer->GetComponentsInChildren<engine::SpriteRenderer>()) {
        parts.push_back(sprite->spriteName());
        EXPECT_TRUE(testsupport::Inside(sprite->worldBounds(), view)) << sprite->spriteName();
    }
    // The order counts: the ring has to be found before the hand sprite, and any additional sprite
    // under the pointer fails the comparison.
    const std::vector<std::string> finger{"ring", Vantrel::EffectSprites::kHand};
    EXPECT_EQ(parts, finger);
    auto* tip = Tip("Canvas/Tip1")->GetComponent<engine::TextRenderer>();
    EXPECT_TRUE(testsupport::Inside(tip->worldBounds(), view));
}

}  // namespace
