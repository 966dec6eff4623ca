/*
 * Opens the continue popup with a score, steps a headless runtime along its timeline and checks
 * the layout, the countdown ring, the ticking sound, the logged events and the result it closes
 * with. Every close adds a word to `closed`, and the tests compare the whole list, so a missing or
 * doubled close fails as well. Save data and preferences are set before the popup opens. Tests
 * that open it more than once and step with At() must put `elapsed` back to zero each time,
 * because At() advances by the difference from it.
 */
#include "continue_fixture.h"

#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Window.h"
#include "shell/PopupMotionTable.h"
#include "tests/support/LayoutChecks.h"
#include "engine/storage/Preferences.h"
#include "shell/AngleAnimation.h"
#include "shell/VTSoundHelper.h"
#include "tests/support/PopupMotionSteps.h"

namespace controller_test {
namespace {

using Vantrel::ContinuePopupHandler;

class ContinuePopupTest : public ContinueFixture {
protected:
    // Empties `closed` first, so each round of a looping test judges its own result. The frame
    // stepped at the end is not added to `elapsed`, which leaves the popup one frame older than
    // the times given to At(). A failed ASSERT here returns from Open() only, not from the calling
    // test.
    void Open(int score)
    {
        closed.clear();
        ASSERT_TRUE(Vantrel::Scene::ShowPopup(ContinuePopupHandler::kPopupName, score, [this](const std::any& result) {
            // The pointer form of any_cast gives null instead of throwing, so a result that is not
            // a bool is recorded as "?" and fails the comparison.
            const bool* playOn = std::any_cast<bool>(&result);
            closed.push_back(playOn ? (*playOn ? "true" : "false") : "?");
        }));
        runtime.StepFrames(1);
    }
    // Seconds since the popup opened, stepped to.
    void At(double seconds)
    {
        // Times are absolute and must not go down for one popup: At(2.9) followed by At(3.1)
        // advances 2.9 s and then 0.2 s.
        runtime.AdvanceSeconds(seconds - elapsed);
        elapsed = seconds;
    }
    static bool Shown(const engine::Handle<engine::SceneObject>& object)
    {
        // An object under an inactive parent counts as hidden, and so does an empty handle.
        return object && object->activeInHierarchy();
    }
    static float RingAngle() { return ContinueHandler()->progress->GetFloat(Vantrel::AngleAnimation::kAngleName); }

    std::vector<std::string> closed;
    double elapsed = 0.0;
};

TEST_F(ContinuePopupTest, TheLayoutFollowsTheContinuesTaken)
{
    struct Case {
        const char* what;
        bool didContinued;
        int best;
        int score;
        bool layoutB;
        const char* label;
        bool newBestTitle;
    };
    // In the second layout the label is the distance to the best while the score is below it: 200
    // - 120 = 80. A score equal to the best already counts as passed, so 200 against 200 shows the
    // score itself under the plain title. A best of 0 does the same.
    const Case cases[] = {
        {"first continue", false, 200, 120, false, "120", false},
        {"second, best in reach", true, 200, 120, true, "80", true},
        {"second, best passed", true, 200, 200, true, "200", false},
        {"second, no best stored", true, 0, 120, true, "120", false},
    };
    for (const Case& c : cases) {
        root->instantSaveData->didContinued = c.didContinued;
        engine::Preferences::SetInt(Tavlor::HIGHSCORE_KEY, c.best);
        Open(c.score);
        ContinuePopupHandler* handler = ContinueHandler();
        EXPECT_EQ(Shown(handler->body), !c.layoutB) << c.what;
        EXPECT_EQ(Shown(handler->bodyB), c.layoutB) << c.what;
        EXPECT_EQ(handler->continueType, c.layoutB ? "ContinueB" : "Continue") << c.what;
        ASSERT_TRUE(handler->score) << c.what;
        EXPECT_EQ(handler->score->text(), c.label) << c.what;
        if (c.layoutB) {
            EXPECT_EQ(Shown(handler->titleNewBest), c.newBestTitle) << c.what;
            EXPECT_EQ(Shown(handler->titleContinue), !c.newBestTitle) << c.what;
            EXPECT_EQ(handler->chest->currentClip(), ContinuePopupHandler::kChestClip) << c.what;
        }
        // The popup has to stand before it is clicked, since a close is refused while it slides
        // in.
        testsupport::StepThroughPopupMotion(runtime);
        handler->OnClickPlayOn();
        // The result is compared only after the closing animation, which also leaves no open popup
        // behind for the next row.
        runtime.AdvanceSeconds(kPastPopupAnimation);
        EXPECT_EQ(closed, (std::vector<std::string>{"true"})) << c.what;
    }
}

// Left alone, either layout shows the no-thanks button after 3 s and closes with false once
// the ring has emptied at 10 s, without reporting a decline.
TEST_F(ContinuePopupTest, LeftAloneItClosesItselfWhenTheRingIsEmpty)
{
    for (bool layoutB : {false, true}) {
        root->instantSaveData->didContinued = layoutB;
        elapsed = 0.0;
        trace.clear();
        Open(50);
        ContinuePopupHandler* handler = ContinueHandler();
        // Open() has already stepped a frame, so the ring may have begun to shrink; the tolerance
        // allows for that.
        EXPECT_NEAR(RingAngle(), 100.0f, 1.0f);
        EXPECT_TRUE(Vantrel::VTSoundHelper::IsPlaying(ContinuePopupHandler::kTickingSound));
        // Each deadline is bracketed by 0.1 s on both sides, 2.9 and 3.1 around 3 s, 9.9 and 10.1
        // around 10 s, which leaves room for the length of a frame.
        At(2.9);
        EXPECT_FALSE(Shown(handler->nothanks)) << layoutB;
        At(3.1);
        EXPECT_TRUE(Shown(handler->nothanks)) << layoutB;
        At(9.9);
        EXPECT_TRUE(closed.empty()) << layoutB;
        EXPECT_GT(RingAngle(), 0.0f);
        At(10.1);
        EXPECT_NEAR(RingAngle(), 0.0f, 0.01f);
        At(10.1 + kPastPopupAnimation);
        EXPECT_EQ(closed, (std::vector<std::string>{"false"})) << layoutB;
        EXPECT_FALSE(Vantrel::VTSoundHelper::IsPlaying(ContinuePopupHandler::kTickingSound));
        const std::string type = layoutB ? "ContinueB" : "Continue";
        // A decline would add a Hide entry here, so the lone Show tells a timeout from a refusal.
        EXPECT_EQ(Only("event:VideoAds"), (Trace{"event:VideoAds|Show|" + type})) << layoutB;
    }
}

// While the popup still slides in, the back key reaches it but its close is refused; the
// decline is logged all the same. Once it stands, the key declines at any time.
TEST_F(ContinuePopupTest, TheBackKeyDeclinesAtAnyTimeOnceThePopupStands)
{
    // Both times lie after the slide-in, one before the no-thanks button appears at 3 s and one
    // after it, so the key is shown not to depend on that button.
    for (double at : {0.8, 5.0}) {
        elapsed = 0.0;
        trace.clear();
        Open(50);
        At(0.3);
        Vantrel::Scene::Escape();
        EXPECT_TRUE(IsOpen(ContinuePopupHandler::kPopupName)) << at;
        EXPECT_EQ(Only("event:VideoAds"), (Trace{"event:VideoAds|Show|Continue", "event:VideoAds|Hide|Continue"})) << at;
        At(at);
        Vantrel::Scene::Escape();
        runtime.AdvanceSeconds(kPastPopupAnimation);
        EXPECT_EQ(closed, (std::vector<std::string>{"false"})) << at;
        // Two Hide entries stand against a single "false" in `closed`: the refused press at 0.3 s
        // logged one, the accepted press the other.
        EXPECT_EQ(Only("event:VideoAds"), (Trace{"event:VideoAds|Show|Continue", "event:VideoAds|Hide|Continue",
                                                 "event:VideoAds|Hide|Continue"}))
            << at;
    }
}

} // namespace
namespace {

// The offer is drawn with its video mark on PLAY ON, the label clear of the mark and inside the
// button, every text on the screen.
TEST_F(ContinuePopupTest, PlayOnCarriesAVisibleVideoMark)
{
    engine::WindowOptions window;
    window.headless = true;
    ASSERT_TRUE(engine::Window::Open(window));
    Open(120);
    // At 1 s the popup has stopped moving and the no-thanks button is not yet out, so the picture
    // shows the offer alone.
    At(1.0);
    ASSERT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/continue_popup.png"));
    engine::SceneObject* popup = engine::World::Find(ContinuePopupHandler::kPopupName, true);
    engine::SceneObject* contents = Vantrel::PopupMotionTable::Contents(popup);
    // The count must be above zero, so that a check which found nothing to look at does not pass.
    EXPECT_GT(testsupport::ExpectTidy(*contents, *Vantrel::Scene::GetCamera(popup), "ContinuePopup"), 0u);
    engine::Transform* mark = contents->transform().Find("playOn/videoMark");
    ASSERT_NE(mark, nullptr);
    const engine::Rect badge = mark->sceneObject()->GetComponent<engine::SpriteRenderer>()->worldBounds();
    // At 100 pixels a unit, a mark of more than 0.6 units reads at a glance.
    EXPECT_GT(badge.width, 0.6f);
    const engine::Rect label = testsupport::LabelOf(*contents->transform().Find("playOn")->sceneObject())->worldBounds();
    EXPECT_FALSE(label.Overlaps(badge));
    engine::Window::Close();
}

}  // namespace

} // namespace controller_test
