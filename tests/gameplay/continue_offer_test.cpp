/*
 * Follows the offer to continue a lost game for a rewarded video, from the rules that allow it to
 * the ways it can end. PlaceTheLastPiece leaves the game without a move, the offer opens after a
 * wait, AnswerTheOffer closes it, and FinishTheVideo hands back the outcome of the video. The
 * flags online and videoReady steer the scripted host and must be set before the step that asks
 * for them. A granted video puts the game back in play; otherwise the result popup follows.
 */
#include "continue_fixture.h"

#include <set>

#include "engine/storage/Preferences.h"

namespace controller_test {
namespace {

using State = Tavlor::GAME_STATE;

class ContinueOffer : public ContinueFixture {
protected:
    std::set<int> Indices(const Board::TileList& tiles) const
    {
        std::set<int> indices;
        for (const auto& tile : tiles) {
            indices.insert(tile->Index());
        }
        return indices;
    }
    int Score() const { return tavlor->CurrentScore(); }
};

TEST_F(ContinueOffer, TheOfferNeedsTwentyPointsFirstAndComesOnceMoreAfterwards)
{
    struct Case {
        int score;
        bool didContinued;
        int continuesB;
        bool possible;
        bool possibleB;
    };
    // Without an earlier continue 20 points are needed: 19 is refused and 20 accepted. After one
    // the score no longer matters, so even 0 passes, but a stored B count of 1 then refuses. That
    // count has no effect on a first offer.
    const Case cases[] = {
        {19, false, 0, false, false}, {20, false, 0, true, false}, {0, true, 0, true, true},
        {500, true, 1, false, false}, {500, false, 1, true, false},
    };
    for (const Case& c : cases) {
        tavlor->NewGame(8, 8);
        tavlor->UpdateScore(c.score, 0.0f);
        root->instantSaveData->didContinued = c.didContinued;
        engine::Preferences::SetInt(Tavlor::SHOW_CONTINUE_B_KEY, c.continuesB);
        EXPECT_EQ(tavlor->IsPossibleContinue(), c.possible) << c.score << " " << c.didContinued << " " << c.continuesB;
        EXPECT_EQ(tavlor->IsPossibleContinueB(), c.possibleB) << c.score << " " << c.didContinued << " " << c.continuesB;
    }
}

TEST_F(ContinueOffer, TheBBonusIsAThirdOfTheStoredBestPlusOne)
{
    struct Case {
        int best;
        int bonus;
    };
    // The cases work out as three tenths of the best, rounded down, plus one: 199 gives 59 + 1 =
    // 60 and 250 gives 75 + 1 = 76. A negative best counts as 0, leaving 1.
    const Case cases[] = {{250, 76}, {0, 1}, {10, 4}, {199, 60}, {1000, 301}, {-40, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(Tavlor::ContinueBBonus(c.best), c.bonus) << c.best;
    }
}

// A game that keeps running out of moves: continue A, continue B with its bonus, then the end.
TEST_F(ContinueOffer, AFirstAndASecondContinueThenTheGameEnds)
{
    engine::Preferences::SetInt(Tavlor::HIGHSCORE_KEY, 250);
    engine::Preferences::SetInt(Tavlor::PLAYED_GAME_COUNT_KEY, 3);
    tavlor->UpdateScore(30, 0.0f);
    PlaceTheLastPiece(0, 0);
    EXPECT_EQ(tavlor->GameState(), State::CONTINUE);
    WaitForTheOffer();
    ASSERT_TRUE(IsOpen(Vantrel::ContinuePopupHandler::kPopupName));
    EXPECT_EQ(ContinueHandler()->continueType, "Continue");

    // The squares have to be noted before the offer is answered, since the grant clears these same
    // ones.
    const std::set<int> fullest = Indices(board->GetMaxSquareTiles());
    ASSERT_FALSE(fullest.empty());
    AnswerTheOffer(true);
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0].earnedEvent, "ad_continue_reward_earned");
    EXPECT_TRUE(Vantrel::Scene::IsLocked()) << "no input while the video plays";
    FinishTheVideo(true);
    EXPECT_EQ(tavlor->GameState(), State::PLAY);
    EXPECT_TRUE(root->instantSaveData->didContinued);
    runtime.AdvanceSeconds(1.2);
    for (int index : fullest) {
        EXPECT_FALSE(board->Tiles()[static_cast<std::size_t>(index)]->HasBlock()) << index;
    }
    EXPECT_FALSE(Vantrel::Scene::IsLocked());
    EXPECT_EQ(Only("stats:"), (Trace{"stats:game_continue"}));

    // The second offer comes whatever the score and adds the bonus 1.5 s after the grant.
    PlaceTheLastPiece(2, 2);
    WaitForTheOffer();
    ASSERT_TRUE(IsOpen(Vantrel::ContinuePopupHandler::kPopupName));
    EXPECT_EQ(ContinueHandler()->continueType, "ContinueB");
    AnswerTheOffer(true);
    FinishTheVideo(true);
    EXPECT_EQ(engine::Preferences::GetInt(Tavlor::SHOW_CONTINUE_B_KEY, 0), 1);
    const int before = Score();
    // The two steps lie on either side of the delay: after 1.4 s the score is unchanged, after 1.6
    // s it has grown by the 76 that a best of 250 gives.
    runtime.AdvanceSeconds(1.4);
    EXPECT_EQ(Score(), before);
    runtime.AdvanceSeconds(0.2);
    EXPECT_EQ(Score(), before + 76);

    // No third offer.
    runtime.AdvanceSeconds(1.0);
    // Each round drops its cell on another diagonal square, (0, 0), (2, 2) and now (4, 4), which
    // BlockTheBoard leaves open.
    PlaceTheLastPiece(4, 4);
    EXPECT_EQ(tavlor->GameState(), State::OVER);
    runtime.AdvanceSeconds(3.0);
    EXPECT_FALSE(IsOpen(Vantrel::ContinuePopupHandler::kPopupName));
    EXPECT_TRUE(IsOpen(Vantrel::ResultPopupParam::kPopupName));
    EXPECT_EQ(videos.size(), 2u);
}

TEST_F(ContinueOffer, EveryWayOfNotWatchingEndsTheGame)
{
    struct Case {
        const char* what;
        bool online;
        bool ready;
        int answer;        // -1 no offer, 0 declined, 1 play on
        bool onlineAtVideo;
        bool earned;
        Trace videoAds;    // the continue's "VideoAds" entries
    };
    const Case cases[] = {
        {"offline at the offer", false, true, -1, false, false, {}},
        {"no video ready", true, false, -1, true, false, {"event:VideoAds|RequestFail|Continue"}},
        {"declined", true, true, 0, true, false, {"event:VideoAds|Show|Continue", "event:VideoAds|Hide|Continue"}},
        {"offline when the video starts", true, true, 1, false, false, {"event:VideoAds|Show|Continue"}},
        {"closed without a reward", true, true, 1, true, false, {"event:VideoAds|Show|Continue"}},
    };
    for (const Case& c : cases) {
        tavlor->NewGame(8, 8);
        runtime.StepFrames(2);
        trace.clear();
        videos.clear();
        online = c.online;
        videoReady = c.ready;
        // 41 points against a best of 1000 make no new best, so no trophy holds up the result
        // popup.
        engine::Preferences::SetInt(Tavlor::HIGHSCORE_KEY, 1000);
        tavlor->UpdateScore(40, 0.0f);
        PlaceTheLastPiece(0, 0);
        if (c.answer >= 0) {
            WaitForTheOffer();
            // Switched once the offer is open, so the connection can drop between the offer and
            // the video.
            online = c.onlineAtVideo;
            AnswerTheOffer(c.answer == 1);
            runtime.StepFrames(2);
            // The declined and offline cases ask for no video, and FinishTheVideo needs one to be
            // waiting.
            if (!videos.empty()) {
                FinishTheVideo(c.earned);
            }
        }
        runtime.AdvanceSeconds(3.0);
        EXPECT_EQ(tavlor->GameState(), State::OVER) << c.what;
        EXPECT_TRUE(IsOpen(Vantrel::ResultPopupParam::kPopupName)) << c.what;
        EXPECT_FALSE(Vantrel::Scene::IsLocked()) << c.what;
        EXPECT_EQ(Only("event:VideoAds"), c.videoAds) << c.what;
        if (c.online && !c.ready) {
            // Reported once the end of game has run, after the result popup opened.
            const Trace& t = trace;
            const auto result = std::find_if(t.begin(), t.end(), [](const auto& l) { return l.rfind("result(", 0) == 0; });
            const auto failed = std::find(t.begin(), t.end(), "event:VideoAds|RequestFail|Continue");
            // Were the popup entry missing, result would be the end of the trace and the
            // comparison would fail; the presence of the failure entry is checked above.
            EXPECT_LT(result, failed) << c.what;
        }
        Vantrel::Scene::ClosePopup(Vantrel::ResultPopupParam::kPopupName, std::string("CLOSE"));
        runtime.AdvanceSeconds(kPastPopupAnimation);
    }
}

TEST_F(ContinueOffer, AResumedGameWithoutAMoveEndsWithoutAnOffer)
{
    Tavlor::Plan plan(64, std::vector<int>{1, 0, 0, 0});
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // Leaves the same band of two cells per row as BlockTheBoard, in row 7 columns 7 and
            // 0. A 3 by 3 piece needs three free cells side by side, so none of the three dealt
            // below fits.
            if (column != row && column != (row + 1) % 8) {
                plan[static_cast<std::size_t>(column + 8 * row)] = {1, 3, 1, 0};
            }
        }
    }
    const int square = static_cast<int>(Shape::T9_1);
    tavlor->NewGameForSave(8, 8, plan, {{square, 0}, {square, 0}, {square, 0}}, 500, 3, 60, 11);
    EXPECT_EQ(tavlor->GameState(), State::OVER);
    runtime.AdvanceSeconds(3.0);
    EXPECT_TRUE(IsOpen(Vantrel::ResultPopupParam::kPopupName));
    // Both host flags keep their default of true in this test, so neither the connection nor an
    // unready video accounts for the absent offer.
    EXPECT_TRUE(videos.empty());
    EXPECT_TRUE(Only("event:VideoAds").empty());
}

} // namespace
} // namespace controller_test
