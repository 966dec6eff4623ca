// The play scene's competition strip with its runner icons, the banner's shift of the form,
// and the rotate buttons reached by touch in the real scene.
#include "playscene_fixture.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/PlaySceneLayout.h"
#include "puzzle/VTTool.h"
#include "puzzle/board/Board.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/BlockTile.h"

namespace playscenetest {
namespace {

using Vantrel::PlaySceneHandler;
using Vantrel::PlaySceneServices;
using Vantrel::Scene;

// Drives the real play scene on the headless runtime and checks what the competition strip, the
// form and the rotate rings end up doing. InstallCompetition puts in hooks that answer from the
// fixture's own fields: `top` feeds the view handed to the scene and takes back a raised top
// score, while `drawn` logs the icon updates. A competition counts only for a game started after
// its hooks are in, so the tests install it, invoke OnNewGame and then advance the clock.
// Positions are read back from the icons' transforms through RunnerAt, and button tests go through
// scripted taps at screen points.
class FxPlaySceneStrip : public PlaySceneFixture {
protected:
    struct Drawn {
        // Index in the handler's competitionObjects, or -1 for an object that is not among them.
        int icon;
        std::string country;
        bool isMe;
    };

    // A competition whose runners score `perSecond` points each second, capped by the top.
    void InstallCompetition(std::vector<int> perSecond, int topScore) {
        top = topScore;
        PlaySceneServices::Hooks hooks;
        // Login and start both answer within the call, so the strip is already running when
        // OnNewGame.Invoke returns and no frame is needed before the first checks.
        hooks.autoLogin = [](std::function<void(bool)> done) { done(true); };
        hooks.startCompetition = [](std::function<void(bool)> done) { done(true); };
        // The view is built afresh on each call and reads `top` at that moment, so a raised top
        // reaches the next view. A runner with 10 points a second stands at 20 in second 2.
        // `perSecond` is copied into the hook because it outlives this call.
        hooks.competitionView = [this, perSecond](int second) {
            PlaySceneServices::CompetitionView view;
            view.topScore = top;
            view.playerCountry = "SE";
            for (std::size_t i = 0; i < perSecond.size(); ++i) {
                view.runners.push_back({"C" + std::to_string(i), perSecond[i] * second});
            }
            return std::optional<PlaySceneServices::CompetitionView>(view);
        };
        hooks.raiseCompetitionTopScore = [this](int score) { top = score; };
        hooks.updateCompetitionIcon = [this](engine::SceneObject& icon, const std::string& country, bool isMe) {
            drawn.push_back({IconIndex(icon), country, isMe});
        };
        PlaySceneServices::Install(std::move(hooks));
    }

    // Icons are matched by address, not by name or country. An unknown object gives -1, which no
    // expected icon list contains, so the comparison fails visibly.
    int IconIndex(const engine::SceneObject& icon) const {
        const auto& icons = Handler()->competitionObjects;
        for (std::size_t i = 0; i < icons.size(); ++i) {
            if (icons[i].get() == &icon) return static_cast<int>(i);
        }
        return -1;
    }

    // Anchored x along the track, back from the icon's local position.
    int RunnerAt(std::size_t icon) const {
        const float x = Handler()->competitionObjects.at(icon)->transform().localPosition().x;
        // Undoes the scaling from track units to local length. Rounding to the nearest whole
        // number, rather than truncating, keeps a float such as 79.9999 from being read as 79.
        return static_cast<int>(std::lround(x * PlaySceneHandler::kRunnerTrackEnd / Vantrel::PlaySceneLayout::kRunnerTrackLength));
    }

    // Input is installed and reset before the scene is entered, so no touch left from earlier
    // reaches it. A failed assertion here leaves only this helper, not the calling test.
    void EnterGame() {
        engine::Input::Install();
        engine::Input::Reset();
        FinishTutorial();
        Enter();
        runtime.AdvanceSeconds(kPastTransition);
        ASSERT_NE(Controller(), nullptr);
    }

    engine::Vec2 ScreenOf(const engine::SceneObject& object) const {
        const engine::Vec3 at = Handler()->cam->WorldToScreenPoint(object.transform().position());
        return {at.x, at.y};
    }

    void TapOn(const engine::SceneObject& object) {
        engine::ScriptedInput::Tap(ScreenOf(object));
        // The tap is only scripted at this point; the frames let the scene take in the press and
        // the release before the caller looks at the result.
        runtime.StepFrames(4);
    }

    // Input and its script are static state shared by the tests of the process, so both are
    // cleared here.
    void TearDown() override {
        engine::Input::Reset();
        engine::ScriptedInput::Clear();
    }

    int top = 0;
    std::vector<Drawn> drawn;
};

// Runners score their points each second; the top score is 1000 and the player has 0.
TEST_F(FxPlaySceneStrip, RunnersAreDrawnAndMovedAlongTheTrackBySecond) {
    // With the top at 1000, a position equals the score: 40 points a second give 80 after two
    // seconds. Icon 4 belongs to the player, whatever the number of runners. Two runners leave
    // icons 2 and 3 undrawn and at 0; of six runners only the first four get an icon.
    const struct {
        std::vector<int> perSecond;
        std::vector<int> drawnIcons;  // the player's icon last
        std::vector<int> xAfterTwoSeconds;
    } rows[] = {
        {{10, 20, 30, 40}, {0, 1, 2, 3, 4}, {20, 40, 60, 80, 0}},
        {{50, 100}, {0, 1, 4}, {100, 200, 0, 0, 0}},
        {{10, 10, 10, 10, 10, 10}, {0, 1, 2, 3, 4}, {20, 20, 20, 20, 0}},
    };
    EnterGame();
    for (const auto& row : rows) {
        drawn.clear();
        InstallCompetition(row.perSecond, 1000);
        // The rows share one scene. Without this, icons 2 and 3 would still stand at 60 and 80
        // from the first row when the second expects them untouched at 0.
        for (const auto& icon : Handler()->competitionObjects) icon->transform().SetLocalPosition({0, 0, 0});
        Vantrel::Tavlor::OnNewGame.Invoke();
        ASSERT_EQ(Handler()->competitionObjects.size(), 5u);
        EXPECT_TRUE(Handler()->competitionObject->activeSelf());

        std::vector<int> icons;
        for (const Drawn& d : drawn) icons.push_back(d.icon);
        EXPECT_EQ(icons, row.drawnIcons);
        ASSERT_FALSE(drawn.empty());
        EXPECT_TRUE(drawn.back().isMe);
        EXPECT_EQ(drawn.back().country, "SE");
        EXPECT_EQ(drawn.front().country, "C0");
        EXPECT_FALSE(drawn.front().isMe);

        // The mover ran at once (second 1) and runs again each second.
        EXPECT_EQ(Handler()->competitionSecond, 1);
        // Slightly over one second, so that exactly one further tick falls inside it.
        runtime.AdvanceSeconds(1.05);
        EXPECT_EQ(Handler()->competitionSecond, 2);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(RunnerAt(i), row.xAfterTwoSeconds[i]) << "icon " << i << " of " << row.perSecond.size();
        }
    }
}

TEST_F(FxPlaySceneStrip, APlayerPastTheTopRaisesItAndRunsAtTheTrackEnd) {
    EnterGame();
    InstallCompetition({10}, 100);
    Vantrel::Tavlor::OnNewGame.Invoke();
    Controller()->UpdateScore(250, 0.3f);
    runtime.AdvanceSeconds(1.05);
    EXPECT_EQ(top, 250);
    EXPECT_EQ(RunnerAt(4), 1000);
    // The runner has 20 points in second 2 and is measured against the raised top: 20 * 1000 / 250
    // = 80. Against the old top of 100 it would stand at 200.
    EXPECT_EQ(RunnerAt(0), 20 * 1000 / 250);
}

TEST_F(FxPlaySceneStrip, RunnerPositionsAreWholeShareOfTheTop) {
    // Score, top and expected position. A top of 0 gives 0 instead of a division by zero, 1 of 3
    // is cut down to 333, and two thousand million times 1000 needs more than 32 bits. A score
    // above the top is not capped here: 300 of 200 gives 1500.
    const std::tuple<int, int, int> cases[] = {
        {0, 0, 0}, {500, 0, 0}, {500, 1000, 500}, {1, 3, 333}, {2000000000, 2000000000, 1000}, {300, 200, 1500}};
    for (const auto& [score, topScore, x] : cases) {
        EXPECT_EQ(PlaySceneHandler::RunnerX(score, topScore), x) << score << "/" << topScore;
    }
}

TEST_F(FxPlaySceneStrip, HidingTheStripStopsTheRunners) {
    EnterGame();
    InstallCompetition({10}, 1000);
    Vantrel::Tavlor::OnNewGame.Invoke();
    ASSERT_TRUE(Handler()->IsMovingCompetitionIcons());
    Handler()->HideCompetitionStrip();
    EXPECT_FALSE(Handler()->IsMovingCompetitionIcons());
    // Read after hiding, so the two seconds that follow would show as a higher count if the mover
    // still ran.
    const int second = Handler()->competitionSecond;
    runtime.AdvanceSeconds(2.0);
    EXPECT_EQ(Handler()->competitionSecond, second);
    EXPECT_FALSE(Handler()->competitionObject->activeSelf());
}

TEST_F(FxPlaySceneStrip, TheBannerLiftsTheFormByHalfItsHeight) {
    EnterGame();
    const float restY = Handler()->form->transform().localPosition().y;
    // No banner comes first, while the form is still at its rest position. With a banner the
    // expected y is half its world height below zero, not an offset from restY.
    for (int pixels : {0, 50}) {
        PlaySceneServices::Hooks hooks;
        hooks.bannerHeightInPixel = [pixels] { return pixels; };
        PlaySceneServices::Install(std::move(hooks));
        const float height = VTCommon::VTTool::ConvertPixelToWorldLength(Handler()->cam.get(), static_cast<float>(pixels));
        EXPECT_NEAR(Handler()->GetBannerHeightInWorld(*Handler()->sceneObject(), 0), height, 1e-4f);
        Handler()->UpdateUIPosByBannerHieght();
        const float expected = pixels > 0 ? -0.5f * height : restY;
        EXPECT_NEAR(Handler()->form->transform().localPosition().y, expected, 1e-4f) << pixels;
    }
}

// Armed, each piece's rotate ring stays inside its own seat: clear of the neighbouring rings,
// of the booster bar and of its badges; and no ring blinks off while a piece turns.
TEST_F(FxPlaySceneStrip, RotateRingsKeepToTheirSeatsAndShowThroughATurn) {
    PlaySceneServices::Hooks hooks;
    hooks.isOnline = [] { return true; };
    PlaySceneServices::Install(std::move(hooks));
    EnterGame();
    Vantrel::Tavlor* tavlor = Controller();
    // Enough star arrivals to make the rotate button available for the tap.
    for (int i = 0; i < 6; ++i) puzzle::Board::OnArrivedStarPoint.Invoke();
    TapOn(*tavlor->rotateButton);
    ASSERT_TRUE(tavlor->blockManager->IsRotateMode());
    runtime.StepFrames(2);

    // The ring's line reaches the edge of its square but for a sixty-fourth.
    std::vector<engine::Handle<puzzle::Block>> pieces;
    std::vector<std::pair<engine::Vec2, float>> rings;
    for (const auto& piece : tavlor->blockManager->Blocks()) {
        // Empty seats, pieces without a ring and inactive pieces are passed over; the count of
        // three below keeps the test from passing on too few rings.
        if (!piece || !piece->indicator || !piece->sceneObject()->activeInHierarchy()) continue;
        ASSERT_TRUE(piece->indicator->sceneObject()->activeInHierarchy());
        pieces.push_back(piece);
        const engine::Rect square = piece->indicator->worldBounds();
        rings.emplace_back(square.center(), square.width * 0.5f * 63.0f / 64.0f);
    }
    ASSERT_EQ(rings.size(), 3u);
    for (std::size_t i = 1; i < rings.size(); ++i) {
        // Two circles are apart when their centres are further from each other than the sum of
        // their radii; touching already fails.
        const float apart = engine::Vec2::Distance(rings[i - 1].first, rings[i].first);
        EXPECT_GT(apart, rings[i - 1].second + rings[i].second) << "rings " << i - 1 << " and " << i << " overlap";
    }
    for (const auto* drawn : Handler()->propsBar->GetComponentsInChildren<engine::Renderer>()) {
        const engine::Rect box = drawn->worldBounds();
        for (const auto& [centre, radius] : rings) {
            // Clamping the centre to the box gives the box's nearest point to the ring. For a box
            // spanning 0 to 4 by 0 to 1 and a centre at (2, 3) that is (2, 1), at distance 2. A
            // centre inside the box gives distance 0 and fails.
            const engine::Vec2 nearest{std::clamp(centre.x, box.xMin(), box.xMax()), std::clamp(centre.y, box.yMin(), box.yMax())};
            EXPECT_GT(engine::Vec2::Distance(nearest, centre), radius) << drawn->sceneObject()->name() << " under a ring";
        }
    }

    TapOn(*pieces.front()->Tiles().front()->sceneObject());
    // Checked after each frame, since a ring that went off for a single frame would be missed by a
    // look at the end alone.
    for (int frame = 0; frame < 150; ++frame) {
        runtime.StepFrames(1);
        for (const auto& piece : pieces) {
            ASSERT_TRUE(piece);
            EXPECT_TRUE(piece->indicator->sceneObject()->activeInHierarchy()) << "frame " << frame;
        }
    }
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.front()->Rotation(), puzzle::Block::ROTATION::A90);
}

TEST_F(FxPlaySceneStrip, TouchArmsTheRotationAndAsksForTheRotateVideo) {
    // Online for the play scene, so that no network notice covers the scene.
    PlaySceneServices::Hooks hooks;
    hooks.isOnline = [] { return true; };
    PlaySceneServices::Install(std::move(hooks));
    EnterGame();
    // Makes sure that the popup found at the end was opened by the tap on the video button.
    ASSERT_FALSE(Scene::IsPopupOpen());
    Vantrel::Tavlor* tavlor = Controller();
    for (int i = 0; i < 6; ++i) puzzle::Board::OnArrivedStarPoint.Invoke();
    ASSERT_TRUE(tavlor->rotateButton->activeInHierarchy());
    TapOn(*tavlor->rotateButton);
    EXPECT_TRUE(tavlor->blockManager->IsRotateMode());
    EXPECT_EQ(tavlor->UsedRotateCount(), 1);

    // Offline, the rotate video button explains that no video can be had.
    tavlor->rotateVideoButton->SetActive(true);
    TapOn(*tavlor->rotateVideoButton);
    runtime.AdvanceSeconds(kPastTransition);
    EXPECT_TRUE(Scene::IsPopupOpen("WarningPopup"));
    EXPECT_FALSE(tavlor->rotateVideoButton->activeSelf());
}

}  // namespace
}  // namespace playscenetest
