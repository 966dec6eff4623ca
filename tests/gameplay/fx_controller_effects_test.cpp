// The game controller's effects over the board: score labels and praise words after clears,
// the new-best picture and badge, the gauge ring's eased fill with its particles and badge
// text, the rotate toggle, the rewarded-video call and the magic-block lesson hand.
#include "controller_fixture.h"

#include <set>
#include <string>

#include "framework/VTPool.h"
#include "gameplay/DashBound.h"
#include "gameplay/HandManager.h"
#include "gameplay/NewBestScore.h"
#include "gameplay/PlayScreens.h"
#include "gameplay/RotateToggle.h"
#include "gameplay/ScoreFeedback.h"
#include "gameplay/WordEffect.h"
#include "engine/input/BoxCollider.h"
#include "shell/AngleAnimation.h"
#include "shell/NetworkAlertPopHandler.h"
#include "shell/Scene.h"

namespace controller_test {
namespace {

using Vantrel::VTPool;

// Adds to the controller fixture the scene objects that the effects write to: feedback container,
// gauge ring, badge, particle emitters, new-best picture and rotate button. The tests drive the
// controller and then read these objects or the pool's lent effects.
class FxControllerEffects : public ControllerFixture {
public:
    // The base set-up has to come first, because it provides the controller and the hand that are
    // wired up here. Templates are registered before a test can cause an effect to be lent.
    void SetUp() override
    {
        ControllerFixture::SetUp();
        Vantrel::PlayScreens::RegisterEffectTemplates();
        container = engine::World::Create("scoreFeedbackContainer");
        // The container sits away from the origin, so a position local to it differs from a world
        // position and the tests can tell the two apart.
        container->transform().SetPosition({4, 6, 0});
        tavlor->scoreFeedbackContainer = container;

        engine::SceneObject* ring = engine::World::Create("ring");
        tavlor->progress = ring->AddComponent<engine::MeshRenderer>();
        engine::SceneObject* badge = engine::World::Create("badge");
        tavlor->badge = badge;
        tavlor->chargeCount = engine::World::Create("chargeCount", badge)->AddComponent<engine::TextRenderer>("");
        tavlor->charging = Burst("charging");
        tavlor->fullCharging = Burst("fullCharging");
        tavlor->readyLooping = engine::World::Create("readyLooping");
        tavlor->newBestImage = engine::World::Create("newBestImage");
        // Starts hidden, so a later active state can only come from the controller.
        tavlor->newBestImage->SetActive(false);

        engine::SceneObject* button = engine::World::Create("rotateButton");
        button->AddComponent<engine::BoxCollider>(engine::Vec3{1, 1, 0.1f});
        toggle = button->AddComponent<Vantrel::RotateToggle>();
        toggle->blockManager = hand;
        // One object serves as both the button and its active look, so the collider, the toggle
        // and the visibility are all read from the same place.
        tavlor->rotateButton = button;
        tavlor->rotateButtonActive = button;
    }

    // Makes an emitter that is stopped and does not loop, so finding it playing later means that
    // the controller started it.
    engine::ParticleEmitter* Burst(const char* name) const
    {
        auto* burst = engine::World::Create(name)->AddComponent<engine::ParticleEmitter>();
        burst->Stop();
        burst->SetLoop(false);
        return burst;
    }

    // Returns the effects of one template that are on show. Items are filtered by the occupied
    // flag, so one already given back to the pool is not counted.
    template <class Effect>
    std::vector<Effect*> Shown(const char* templateName) const
    {
        std::vector<Effect*> shown;
        for (engine::SceneObject* item : VTPool::GetUsingItems<Effect>(templateName)) {
            if (VTPool::IsOccupied(item)) {
                shown.push_back(item->GetComponent<Effect>());
            }
        }
        return shown;
    }

    // Raises the board's star event once per star, as if each had just reached the gauge, without
    // playing any flight animation.
    void Stars(int count) const
    {
        for (int i = 0; i < count; ++i) {
            Board::OnArrivedStarPoint.Invoke();
        }
    }

    // Reads the fill that the ring is drawn with at this moment, which lags behind the gauge's
    // target while it eases.
    float DrawnFill() const { return tavlor->progress->GetFloat(Vantrel::AngleAnimation::kAngleName); }
    bool ColliderOn() const { return tavlor->rotateButton->GetComponent<engine::BoxCollider>()->enabled(); }

    engine::SceneObject* container = nullptr;
    Vantrel::RotateToggle* toggle = nullptr;
};

// Row 0 lacks column 2, column 2 lacks row 0 only when two lines are wanted; a single cell at
// (2, 0) then clears one or two lines. A cell at (5, 5) keeps the board from emptying.
TEST_F(FxControllerEffects, ClearsShowTheLineBonusAtThePieceAndAWordFromTwoLines)
{
    // The label shows the line bonus alone, without the point for the placed cell: 10 for one
    // line, 30 for two. An empty word set means that no praise word may appear.
    const struct {
        int lines;
        const char* label;
        std::set<std::string> words;
    } rows[] = {
        {1, "+10", {}},
        {2, "+30", {"txt_good", "txt_cool", "txt_nice"}},
    };
    for (const auto& row : rows) {
        tavlor->NewGame(8, 8);
        // Gives the effects of the previous row time to go back to the pool, so the counts below
        // belong to this row only.
        runtime.AdvanceSeconds(2.0);
        FillRow(0, {2});
        if (row.lines == 2) {
            // Starts at row 1 because (2, 0) must stay free: it is the shared gap that completes
            // both lines at once.
            for (int r = 1; r < 8; ++r) {
                Fill(2, r);
            }
        }
        Fill(5, 5);
        Deal({Shape::T1_1, Shape::T1_1, Shape::T1_1});
        DragOnto(*Seat(0), 2, 0);
        runtime.AdvanceSeconds(0.3);

        const auto labels = Shown<Vantrel::ScoreFeedback>(Vantrel::ScoreFeedback::kTemplateName);
        ASSERT_EQ(labels.size(), 1u) << row.lines;
        EXPECT_EQ(labels[0]->label->text(), row.label);
        EXPECT_NEAR(labels[0]->transform().position().y, Cell(2, 0).transform().position().y, 0.3f);
        const auto words = Shown<Vantrel::WordEffect>(Vantrel::WordEffect::kTemplateName);
        ASSERT_EQ(words.size(), row.words.size() ? 1u : 0u) << row.lines;
        if (!words.empty()) {
            EXPECT_TRUE(row.words.count(words[0]->CurrentSprite())) << words[0]->CurrentSprite();
            // The word stands one unit above the label, so the two do not cover each other.
            EXPECT_NEAR(words[0]->transform().position().y - labels[0]->transform().position().y, 1.0f, 0.01f);
        }
    }
}

TEST_F(FxControllerEffects, AnEmptiedBoardShowsThePerfectBonusAndWordAboveTheBoard)
{
    // The pair fills both gaps of row 0, and nothing else is on the board, so the clear empties
    // it.
    FillRow(0, {6, 7});
    Deal({Shape::T2_2, Shape::T1_1, Shape::T1_1});
    DragOnto(*Seat(0), 6, 0);
    // The word lives 1.4 s, so after 1.0 s it is still on show.
    runtime.AdvanceSeconds(1.0);

    Vantrel::ScoreFeedback* perfect = nullptr;
    // The ordinary line bonus can have a label of its own at this time, so the perfect one is
    // picked out by its text.
    for (auto* label : Shown<Vantrel::ScoreFeedback>(Vantrel::ScoreFeedback::kTemplateName)) {
        if (label->label->text() == "+200") {
            perfect = label;
        }
    }
    ASSERT_NE(perfect, nullptr);
    EXPECT_EQ(perfect->transform().localPosition(), (engine::Vec3{0, 1, 0}));
    const auto words = Shown<Vantrel::WordEffect>(Vantrel::WordEffect::kTemplateName);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0]->CurrentSprite(), "txt_perfect");
    // Label and word share the container, at heights 1 and 2.5, which keeps 1.5 units between
    // them.
    EXPECT_EQ(words[0]->transform().localPosition(), (engine::Vec3{0, 2.5f, 0}));
}

TEST_F(FxControllerEffects, PassingTheBestShowsThePictureOnceThenTheBadge)
{
    // With a stored best of 10, a score of 11 is the first to pass it.
    engine::Preferences::SetInt(Tavlor::HIGHSCORE_KEY, 10);
    engine::Preferences::SetInt(Tavlor::PLAYED_GAME_COUNT_KEY, 3);
    tavlor->UpdateScore(11, 0.3f);
    // The picture is delayed by 0.5 s: at 0.4 s there is none, and after the next step, at 0.6 s,
    // there is one.
    runtime.AdvanceSeconds(0.4);
    EXPECT_TRUE(Shown<Vantrel::NewBestScore>(Vantrel::NewBestScore::kTemplateName).empty()) << "0.5 s later";
    runtime.AdvanceSeconds(0.2);
    const auto pictures = Shown<Vantrel::NewBestScore>(Vantrel::NewBestScore::kTemplateName);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->transform().localPosition(), (engine::Vec3{0, 6, 0}));
    EXPECT_EQ(pictures[0]->sceneObject()->transform().parent(), &container->transform());

    // Shown 0.5 s after the score; gone 2.4 s after that.
    tavlor->UpdateScore(50, 0.3f);
    runtime.AdvanceSeconds(2.2);
    EXPECT_FALSE(tavlor->newBestImage->activeSelf());
    EXPECT_EQ(Shown<Vantrel::NewBestScore>(Vantrel::NewBestScore::kTemplateName).size(), 1u);
    runtime.AdvanceSeconds(0.2);
    EXPECT_TRUE(Shown<Vantrel::NewBestScore>(Vantrel::NewBestScore::kTemplateName).empty());
    // The lasting badge appears only once the large picture has gone, then grows to full size.
    EXPECT_TRUE(tavlor->newBestImage->activeSelf());
    runtime.AdvanceSeconds(0.6);
    EXPECT_NEAR(tavlor->newBestImage->transform().localScale().x, 1.0f, 0.001f);
}

// Each row adds stars up to `stars`; the ring eases to its fill in 0.5 s.
TEST_F(FxControllerEffects, StarsEaseTheRingAndDriveBadgeAndParticles)
{
    // Six stars make one full charge, and a single star gives 100 / 6, cut to 16. The badge agrees
    // with (stars - 1) / 6 in whole numbers: 6 stars still read 0, 7 and 12 read 1. So a charge is
    // counted there only when the next one begins.
    const struct {
        int stars;
        float fill;
        const char* badgeText;
        bool badgeShown;
        bool fullBurst;
    } rows[] = {
        {1, 16, "0", false, false}, {6, 100, "0", false, true}, {7, 16, "1", true, false}, {12, 100, "1", true, true},
    };
    int arrived = 0;
    for (const auto& row : rows) {
        // Both emitters are stopped before each row, so a burst left over from the previous row
        // cannot pass for a new one.
        tavlor->fullCharging->Stop();
        tavlor->charging->Stop();
        const float before = DrawnFill();
        // The rows hold running totals, so only the difference is sent: 1, 5, 1 and 5 stars.
        Stars(row.stars - arrived);
        arrived = row.stars;
        EXPECT_TRUE(tavlor->charging->isPlaying()) << row.stars;
        EXPECT_EQ(tavlor->fullCharging->isPlaying(), row.fullBurst) << row.stars;
        EXPECT_EQ(tavlor->chargeCount->text(), row.badgeText) << row.stars;
        EXPECT_EQ(tavlor->badge->activeSelf(), row.badgeShown) << row.stars;
        runtime.AdvanceSeconds(0.1);
        // Going from 6 to 7 stars the fill falls from 100 to 16. Easing straight down would still
        // be above 16 after 0.1 s; a value below it shows that the ring was emptied first and is
        // filling again.
        if (row.fill < before) {
            EXPECT_LT(DrawnFill(), row.fill) << "the ring restarts from empty at " << row.stars;
        } else {
            EXPECT_GT(DrawnFill(), before) << row.stars;
        }
        // Together with the 0.1 s above this makes 0.55 s, just past the 0.5 s easing, so the fill
        // must have settled exactly.
        runtime.AdvanceSeconds(0.45);
        EXPECT_FLOAT_EQ(DrawnFill(), row.fill) << row.stars;
    }
}

TEST_F(FxControllerEffects, TheToggleArmsARotationThatThePlacementSpends)
{
    Deal({Shape::T1_1, Shape::T1_1, Shape::T1_1});
    Stars(6);
    ASSERT_TRUE(tavlor->rotateButton->activeSelf());
    // Filling the gauge started this burst; stopping it ties the one checked below to the tap.
    tavlor->fullCharging->Stop();

    // The handler is called directly and so does not pass through the collider. That is how the
    // second call below can reach the toggle although the collider is already off.
    toggle->OnClick();
    EXPECT_TRUE(hand->IsRotateMode());
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FALSE(ColliderOn());
    EXPECT_EQ(tavlor->UsedRotateCount(), 1);
    EXPECT_TRUE(tavlor->fullCharging->isPlaying());
    EXPECT_FALSE(tavlor->readyLooping->activeSelf());
    toggle->OnClick();
    EXPECT_EQ(tavlor->UsedRotateCount(), 1) << "a second tap while on arms nothing";

    // Placing a piece ends the rotation: the toggle and its collider return to their idle state
    // and the six stars are used up.
    DragOnto(*Seat(0), 3, 3);
    runtime.AdvanceSeconds(1.0);
    EXPECT_FALSE(hand->IsRotateMode());
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(ColliderOn());
    EXPECT_EQ(tavlor->GaugeCount(), 0);
}

TEST_F(FxControllerEffects, ARewardedRotationSwitchesTheToggleOnWithoutASecondArming)
{
    // No stars are sent here, as the reward grants the rotation by itself. The count of 1 shows
    // that switching the toggle on did not run the arming a second time, which would have made it
    // 2.
    tavlor->GainRewardRotate();
    EXPECT_TRUE(tavlor->rotateButton->activeSelf());
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FALSE(ColliderOn());
    EXPECT_TRUE(hand->IsRotateMode());
    EXPECT_EQ(tavlor->UsedRotateCount(), 1);
}

TEST_F(FxControllerEffects, TheVideoCallLocksUntilCloseAndNeedsTheNetwork)
{
    std::function<void()> earned;
    std::function<void()> closed;
    std::string event;
    bool online = false;
    Vantrel::TavlorServices::Hooks hooks;
    hooks.isOnline = [&online] { return online; };
    hooks.showRewardAd = [&](std::function<void()> onEarned, std::function<void()> onClosed, const std::string& name) {
        earned = std::move(onEarned);
        closed = std::move(onClosed);
        event = name;
    };
    Vantrel::TavlorServices::Install(std::move(hooks));
    std::vector<bool> answers;
    const auto callback = [&answers](bool ok) { answers.push_back(ok); };

    // Set to a different value first, so the 2 read afterwards must come from the offline call.
    Vantrel::NetworkAlertPopHandler::mode = 1;
    tavlor->ShowVideoAdRotate("Rotate", callback, "ad_rotate_reward_earned");
    EXPECT_EQ(Vantrel::NetworkAlertPopHandler::mode, 2);
    EXPECT_FALSE(earned) << "offline: no video";
    EXPECT_FALSE(Vantrel::Scene::IsLocked());

    online = true;
    tavlor->ShowVideoAdRotate("Rotate", callback, "ad_rotate_reward_earned");
    ASSERT_TRUE(earned && closed);
    EXPECT_EQ(event, "ad_rotate_reward_earned");
    EXPECT_TRUE(Vantrel::Scene::IsLocked());
    // Earning the reward answers the caller but keeps the scene locked, since the video is still
    // open; only its closing unlocks.
    earned();
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_TRUE(Vantrel::Scene::IsLocked());
    closed();
    EXPECT_FALSE(Vantrel::Scene::IsLocked());
}

// The lesson hand shows only for the first magic block ever (the counter then reads 1).
TEST_F(FxControllerEffects, TheFirstMagicBlockShowsTheLessonHandUntilTheNextGame)
{
    const struct {
        int shownBefore;
        bool lesson;
    } rows[] = {{1, true}, {2, false}};
    for (const auto& row : rows) {
        tavlor->NewGame(8, 8);
        runtime.AdvanceSeconds(0.5);
        Fill(4, 4);
        Deal({Shape::T9_1, Shape::T1_1, Shape::T1_1});
        // Written just before the reward, so the controller finds exactly this count whatever the
        // previous row left behind.
        engine::Preferences::SetInt(Tavlor::REWARD_VIDEO_MAGIC_BLOCK_SHOW_COUNT_KEY, row.shownBefore);
        tavlor->GainRewardMagicBlock(Seat(0));
        Vantrel::HandManager* lesson = tavlor->MagicBlockHand();
        ASSERT_EQ(lesson != nullptr, row.lesson) << row.shownBefore;
        if (!lesson) {
            continue;
        }
        EXPECT_TRUE(lesson->IsAnimating());
        // Nine tiles are indexed 0 to 8, so index 4 is the middle one.
        const BoardTile* centre = board->GetMaxSquare3X3Tiles().at(4).get();
        const engine::Vec3 outline = lesson->dashBound->transform().position() - centre->transform().position();
        // The outline's origin lies at a corner, 1.48 to the left of and below the middle tile's
        // centre, and 4 units lower in z, toward the camera.
        EXPECT_TRUE(engine::Vec3::Approximately(outline, {-1.48f, -1.48f, -4.0f}, 0.001f));
        EXPECT_NEAR(lesson->bg->transform().position().z, tavlor->transform().position().z - 3.0f, 0.001f);

        // The object is remembered before the new game, because the controller drops its pointer
        // to the lesson there and the pool could no longer be asked about it.
        engine::SceneObject* object = lesson->sceneObject();
        tavlor->NewGame(8, 8);
        EXPECT_EQ(tavlor->MagicBlockHand(), nullptr);
        EXPECT_FALSE(VTPool::IsOccupied(object));
    }
}


// In rotate mode each piece of the hand wears a ring that goes round the whole piece: the
// tiles of a five-long piece, turned either way, stay inside the ring's line.
TEST_F(FxControllerEffects, TheRotateRingGoesRoundAFiveLongPiece)
{
    // Both turns of the long piece are dealt beside the square one, so the ring is tested against
    // wide, tall and compact shapes.
    Deal({Shape::T5_1, Shape::T5_2, Shape::T9_1});
    hand->OnToggleRotate(true, nullptr);
    // One frame: the ring has barely begun to turn, so its bounds are its own square.
    runtime.StepFrames(1);
    for (int seat = 0; seat < 3; ++seat) {
        Block* piece = Seat(seat);
        ASSERT_TRUE(piece->indicator && piece->indicator->sceneObject()->activeInHierarchy()) << seat;
        const engine::Rect ring = piece->indicator->worldBounds();
        const engine::Vec2 centre = ring.center();
        // The ring's line lies in its outer twelfth: everything within 92 % of its radius is clear.
        const float clear = 0.92f * ring.width * 0.5f;
        for (const auto& tile : piece->Tiles()) {
            const engine::Rect cell = tile->bg->worldBounds();
            // The point of a rectangle farthest from the ring's centre is one of its corners, so
            // four corners inside the clear radius put the whole tile inside.
            for (engine::Vec2 corner : {engine::Vec2{cell.xMin(), cell.yMin()}, engine::Vec2{cell.xMax(), cell.yMax()},
                                        engine::Vec2{cell.xMin(), cell.yMax()}, engine::Vec2{cell.xMax(), cell.yMin()}}) {
                EXPECT_LT(engine::Vec2::Distance(corner, centre), clear) << "seat " << seat;
            }
        }
    }
}


// The magic-block offer on a dimmed piece is a video mark wider than one of the piece's cells.
TEST_F(FxControllerEffects, TheMagicBlockOfferIsAMarkWiderThanACell)
{
    Deal({Shape::T9_1, Shape::T1_1, Shape::T1_1});
    Block* piece = Seat(0);
    piece->SetIsEnabledVideoButton(true);
    runtime.StepFrames(1);
    engine::SpriteRenderer* mark = piece->giftImage1.get();
    ASSERT_NE(mark, nullptr);
    ASSERT_TRUE(mark->sceneObject()->activeInHierarchy());
    // Measured in world units on the piece itself, so any scaling of pieces in the hand affects
    // the cell and the mark alike.
    const float cell = piece->Tiles().front()->bg->worldBounds().width;
    EXPECT_GT(mark->worldBounds().width, 1.5f * cell);
}

} // namespace
} // namespace controller_test
