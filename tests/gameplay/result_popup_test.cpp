/*
 * Plays the end of a game against the result popup and checks what the player sees, what is stored
 * and which services are called. Most tests set the fake answers and preferences, open the popup,
 * move the manual clock forward, and then compare labels, the close result or the trace. Since the
 * fakes answer at once, a trace is complete as soon as the call that caused it returns.
 * Table-driven tests reuse one fixture for their rows, so they clear the trace or reset the total
 * between rows, and those that open the popup per row close it again.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/native/ShareSheet.h"
#include "engine/render/UIText.h"
#include "engine/storage/Settings.h"
#include "gameplay/ScoreUtil.h"
#include "result_fixture.h"
#include "shell/VTSoundHelper.h"

using namespace resulttest;
using Vantrel::ResultPopupHandler;
using Vantrel::Scene;

namespace {

class ResultPopupTest : public ResultPopupFixture {
protected:
    // A label may be drawn by either of two components, so the scene text is tried first and the
    // UI text second. The path must exist and carry one of them.
    static std::string LabelText(const std::string& path) {
        engine::SceneObject* at = Child(path);
        if (auto* text = at->GetComponent<engine::TextRenderer>()) return text->text();
        return at->GetComponent<engine::UIText>()->text();
    }
};

// The stored total is 1000 + 345 = 1345 after a single frame, while the labels take their time, so
// leaving early cannot lose points.
TEST_F(ResultPopupTest, EntryAddsTheScoreToTheTotalAtOnceAndCountsBothLabelsUp) {
    engine::Preferences::SetInt("total_score", 1000);
    Open(345, 900, true);
    EXPECT_EQ(engine::Preferences::GetInt("total_score"), 1345);
    EXPECT_EQ(LabelText("highScoreLabel"), "900");
    EXPECT_TRUE(Child("ribbonTitle")->activeSelf());
    // One frame in, the count must not have arrived yet; this catches a label that is simply set
    // to its end value.
    EXPECT_NE(LabelText("currentScoreLabel"), "345");

    // Long enough for both counts to end and for the quest banner to come to rest in its place.
    runtime.AdvanceSeconds(1.6);
    EXPECT_EQ(LabelText("currentScoreLabel"), "345");
    EXPECT_EQ(LabelText("totalCanvas/totalScoreLabel"), "1345");
    EXPECT_EQ(Child("questAnchor/questBanner")->transform().localPosition(), (engine::Vec3{0, -5.2f, 0}));
    EXPECT_TRUE(closed.empty());
}

TEST_F(ResultPopupTest, TheTotalFollowsTheStoreOnceCounted) {
    engine::Preferences::SetInt("total_score", 1000);
    Open(345, 900);
    // Spent while it still counts: the count ends on the total it began with, then follows.
    Vantrel::ScoreUtil::INSTANCE().DecreaseTotalScore(100);
    runtime.AdvanceSeconds(1.6);
    EXPECT_EQ(LabelText("totalCanvas/totalScoreLabel"), "1245");
    struct Step {
        const char* what;
        int change;
        const char* shown;
    };
    // Carries on from 1245: 1245 - 500 = 745, then 745 + 30 = 775.
    const Step steps[] = {{"cards bought for 500", -500, "745"}, {"a check-in reward of 30", 30, "775"}};
    for (const Step& step : steps) {
        // The sign picks the call, because the decrease takes a positive amount.
        if (step.change < 0) {
            Vantrel::ScoreUtil::INSTANCE().DecreaseTotalScore(-step.change);
        } else {
            Vantrel::ScoreUtil::INSTANCE().IncreaseTotalScore(step.change);
        }
        // A single frame is enough: after the first count the label jumps to a new total instead
        // of counting again.
        runtime.StepFrames(1);
        EXPECT_EQ(LabelText("totalCanvas/totalScoreLabel"), step.shown) << step.what;
    }
}

TEST_F(ResultPopupTest, ClosingAtOnceKeepsTheTotalAndClosesWithRetry) {
    engine::Preferences::SetInt("total_score", 50);
    // A score of 0 leaves the total at 50 and, not being a new best, shows no ribbon.
    Open(0, 0);
    EXPECT_FALSE(Child("ribbonTitle")->activeSelf());
    StepThroughPopupMotion();  // as soon as it stands, long before the count ends
    Scene::Escape();
    StepThroughPopupMotion();
    // The back key reports the same result as the retry button, so the game restarts either way.
    EXPECT_EQ(closed, (std::vector<std::string>{"RETRY"}));
    // The total is read from the store and through ScoreUtil, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(engine::Preferences::GetInt("total_score"), 50);
    EXPECT_EQ(Vantrel::ScoreUtil::INSTANCE().ObtainTotalScore(), 50);

    // The same again with points: 50 + 70 = 120, even though the popup closes before its count
    // ends.
    Open(70, 70);
    StepThroughPopupMotion();
    Scene::Escape();
    StepThroughPopupMotion();
    EXPECT_EQ(engine::Preferences::GetInt("total_score"), 120);
}

TEST_F(ResultPopupTest, TheRetryButtonTakesTouchesOnlyAfterItsDelay) {
    Open(10, 20);
    // Still short of the delay, so the button is hidden and a tap on its place must close nothing.
    runtime.AdvanceSeconds(1.0);
    EXPECT_FALSE(Child("retryButton")->activeSelf());
    TapOn("retryButton");
    EXPECT_TRUE(closed.empty());

    // About 1.55 seconds in all, just after the button appears. A longer step would let the tilt
    // die down before it can be measured.
    runtime.AdvanceSeconds(0.55);
    EXPECT_TRUE(Child("retryButton")->activeSelf());
    EXPECT_GT(Child("retryButton")->transform().localEulerAngles().z, 2.0f);  // tilted on show
    // One more second brings the button upright, to within a tenth of a degree.
    runtime.AdvanceSeconds(1.0);
    EXPECT_NEAR(Child("retryButton")->transform().localEulerAngles().z, 0.0f, 0.1f);
    TapOn("retryButton");
    StepThroughPopupMotion();
    EXPECT_EQ(closed, (std::vector<std::string>{"RETRY"}));
    EXPECT_TRUE(Vantrel::VTSoundHelper::IsPlaying("button"));
}

TEST_F(ResultPopupTest, RetryAsksForAnInterstitialAndTheBackKeyDoesNot) {
    struct Case {
        const char* label;
        bool backKey;
        bool ready;
        Trace after;
    };
    // The third row has an ad ready and still expects no calls, so it is the way of closing that
    // decides, not the ad.
    const Case cases[] = {
        {"retry, ad ready", false, true, {"interstitial", "stats:ad_restart_insert"}},
        {"retry, no ad", false, false, {}},
        {"back key, ad ready", true, true, {}},
    };
    for (const Case& c : cases) {
        answers.interstitialReady = c.ready;
        Open(10, 20);
        runtime.AdvanceSeconds(kPastRetryDelay);
        // Drops what opening the popup wrote, so the comparison covers the closing alone.
        TakeTrace();
        if (c.backKey) {
            Scene::Escape();
        } else {
            Popup()->SendMessage("OnClickRetry");
        }
        StepThroughPopupMotion();
        EXPECT_EQ(TakeTrace(), c.after) << c.label;
        // The distance from the start of the table is the row's index, so row 1 expects two
        // results. Each popup must close exactly once, ad or no ad.
        EXPECT_EQ(closed.size(), static_cast<std::size_t>(&c - cases + 1)) << c.label;
        ASSERT_FALSE(closed.empty());
        EXPECT_EQ(closed.back(), "RETRY") << c.label;
        EXPECT_FALSE(Scene::IsPopupOpen()) << c.label;
        runtime.AdvanceSeconds(1.1);  // the back key answers once a second
    }
}

TEST_F(ResultPopupTest, TheServerFlowFollowsLoginUploadAndCompetition) {
    using Competition = ResultPopupServices::FinishedCompetition;
    struct Case {
        const char* label;
        int score;
        int best;
        bool loggedIn;
        bool uploadOk;
        int serverMax;
        std::optional<Competition> competition;
        Trace expected;
    };
    // A failed login ends the flow, even with a competition waiting. The best is sent again only
    // when a successful upload reports less: 899 against 900 does, 900 does not, and a failed
    // upload does not either, although it hands over -1. The ranking refresh and the end of the
    // competition follow in both cases. In the last two rows the competition holds its id, top
    // score and play time: 500 against a top of 500 reports rank 1, and 499 reports rank 2.
    const Case cases[] = {
        {"login failed: nothing goes out", 345, 900, false, true, 0, Competition{7, 100, 33},
         {"ownScore(900)", "todayScore(345)", "login"}},
        {"server holds less: the best goes again", 345, 900, true, true, 899, std::nullopt,
         {"ownScore(900)", "todayScore(345)", "login", "upload(false,345)", "upload(true,900)", "ranking", "endCompetition(345)"}},
        {"server holds the best: no re-upload", 345, 900, true, true, 900, std::nullopt,
         {"ownScore(900)", "todayScore(345)", "login", "upload(false,345)", "ranking", "endCompetition(345)"}},
        {"upload failed: still today's ranking", 345, 900, true, false, 0, std::nullopt,
         {"ownScore(900)", "todayScore(345)", "login", "upload(false,345)", "ranking", "endCompetition(345)"}},
        {"score 0 is uploaded", 0, 0, true, true, 0, std::nullopt,
         {"ownScore(0)", "todayScore(0)", "login", "upload(false,0)", "ranking", "endCompetition(0)"}},
        {"equal to the top score ranks first", 500, 900, true, true, 900, Competition{7, 500, 33},
         {"ownScore(900)", "todayScore(500)", "login", "upload(false,500)", "ranking", "endCompetition(500)", "report(7,500,1,33)"}},
        {"below the top score ranks second", 499, 900, true, true, 900, Competition{8, 500, 41},
         {"ownScore(900)", "todayScore(499)", "login", "upload(false,499)", "ranking", "endCompetition(499)", "report(8,499,2,41)"}},
    };
    for (const Case& c : cases) {
        answers.loggedIn = c.loggedIn;
        answers.uploadOk = c.uploadOk;
        answers.serverMax = c.serverMax;
        answers.competition = c.competition;
        // Clears the entries of the previous row's closing before this row opens.
        TakeTrace();
        Open(c.score, c.best);
        EXPECT_EQ(TakeTrace(), c.expected) << c.label;
        Retry();
    }
}

// A driver sends the result as JSON: read as the values the end of game hands over, or, when
// it cannot be read, refused with a warning and nothing counted, stored or uploaded.
TEST_F(ResultPopupTest, AResultSentAsJsonIsReadAsTheGamesOwnOrRefused) {
    struct Case {
        const char* param;
        bool read;
    };
    // The one accepted form is an array of exactly three: two whole numbers and a boolean, for
    // score, best and new best. 120.5 is no whole number, 3000000000 does not fit a 32-bit int,
    // and an object is refused even with fitting names.
    const Case cases[] = {
        {"[120, 500, true]", true},
        {"null", false},
        {"\"120\"", false},
        {"[120, 500]", false},
        {"[120, 500, false, 1]", false},
        {"[120, 500, \"no\"]", false},
        {"[120.5, 500, false]", false},
        {"[3000000000, 500, false]", false},
        {"{\"score\": 120, \"best\": 500, \"isNewBest\": false}", false},
    };
    answers.serverMax = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        // Set anew for each row, so 1120 or 1000 does not depend on the rows before.
        engine::Preferences::SetInt("total_score", 1000);
        TakeTrace();
        warnings.clear();
        Vantrel::Scene::ShowPopup(Vantrel::ResultPopupParam::kPopupName, std::any(nlohmann::json::parse(c.param)));
        // Waits out the count even for refused input, so a late change to the total or a late
        // upload would show up too.
        runtime.AdvanceSeconds(1.6);
        if (c.read) {
            EXPECT_EQ(TakeTrace(), (Trace{"ownScore(500)", "todayScore(120)", "login", "upload(false,120)", "ranking",
                                          "endCompetition(120)"}));
            EXPECT_EQ(LabelText("currentScoreLabel"), "120");
            EXPECT_EQ(LabelText("highScoreLabel"), "500");
            // The ribbon depends on the third element, which shows that the flag is read and not
            // just checked for its type.
            EXPECT_TRUE(Child("ribbonTitle")->activeSelf());
            EXPECT_EQ(engine::Preferences::GetInt("total_score"), 1120);
            EXPECT_TRUE(warnings.empty());
        } else {
            EXPECT_EQ(TakeTrace(), Trace{});
            EXPECT_EQ(engine::Preferences::GetInt("total_score"), 1000);
            // Exactly one warning, quoting the value as the JSON library prints it: "[120, 500]"
            // appears there as "[120,500]", hence the parse and dump instead of the raw text.
            EXPECT_EQ(warnings, std::vector<std::string>{
                "ResultPopupHandler: refused an entry parameter it cannot read: " + nlohmann::json::parse(c.param).dump()});
        }
        // A refused entry still leaves a popup standing, so it is closed like the others before
        // the next row.
        Retry();
    }
}

TEST_F(ResultPopupTest, TheFirstSlotShowsRateUntilTheHavingFunFlagIsSet) {
    struct Case {
        int havingFun;
        bool rate;
        bool help;
    };
    // The two buttons share one slot, so exactly one of them is showing for either value.
    for (const Case& c : {Case{0, true, false}, Case{1, false, true}}) {
        engine::Preferences::SetInt("HAVINGFUN_SHOW_COUNT", c.havingFun);
        Open(1, 1);
        EXPECT_EQ(Child("button1Rate")->activeSelf(), c.rate) << c.havingFun;
        EXPECT_EQ(Child("button1Help")->activeSelf(), c.help) << c.havingFun;
        EXPECT_TRUE(Child("button2Leaderboard")->activeSelf());
        Retry();
    }
}

TEST_F(ResultPopupTest, OfflineTheToastSaysSoAtMostOnceInEightMinutes) {
    answers.online = false;
    answers.loggedIn = false;
    Open(10, 20);
    EXPECT_EQ(engine::Toasts::History(), (std::vector<std::string>{ResultPopupHandler::kOfflineToast}));
    Retry();

    // Hardly any time has passed, so the second opening adds no toast.
    Open(10, 20);
    EXPECT_EQ(engine::Toasts::History().size(), 1u);
    Retry();

    // Eight minutes are 480 seconds; 481 lands just past them. Only the UTC time is moved, with no
    // frames run in between.
    runtime.clock().SetUtcNow(runtime.clock().UtcNow() + std::chrono::seconds(481));
    Open(10, 20);
    EXPECT_EQ(engine::Toasts::History().size(), 2u);
    Retry();

    // The wait is over once more, so it is the connection and not the time limit that keeps the
    // third toast away.
    answers.online = true;
    runtime.clock().SetUtcNow(runtime.clock().UtcNow() + std::chrono::seconds(481));
    Open(10, 20);
    EXPECT_EQ(engine::Toasts::History().size(), 2u);
}

TEST_F(ResultPopupTest, TheLeaderboardButtonSignsInFirstWhenNeeded) {
    struct Case {
        const char* label;
        bool signedIn;
        bool signInOk;
        Trace expected;
    };
    // The best score of 640 is reported, not the 10 points of the game just played.
    const std::string report = "reportScore(com.vantrel.ap.zentilor.highscore,640)";
    // A failed sign-in stops after the attempt. A successful one goes on to the same three calls
    // as a player already signed in, and ends with a sign-in whose answer nobody awaits.
    const Case cases[] = {
        {"signed in", true, false, {"event:Leaderboard|Click|ResultPopup", report, "sync", "showLeaderboard"}},
        {"sign-in fails", false, false, {"event:Leaderboard|Click|ResultPopup", "signIn"}},
        {"sign-in works", false, true,
         {"event:Leaderboard|Click|ResultPopup", "signIn", report, "sync", "showLeaderboard", "signIn(quiet)"}},
    };
    engine::Preferences::SetInt("HIGHSCORE_AMOUNT", 640);
    // The popup stays open through the table, so each row is another press of the same button.
    Open(10, 640);
    for (const Case& c : cases) {
        answers.socialSignedIn = c.signedIn;
        answers.socialSignInOk = c.signInOk;
        warnings.clear();
        TakeTrace();
        Popup()->SendMessage("OnClickLeaderboard");
        EXPECT_EQ(TakeTrace(), c.expected) << c.label;
        // No lock may be left behind on either outcome, or the player could not touch the popup
        // again.
        EXPECT_FALSE(Scene::IsLocked()) << c.label;
        // A warning is due only when a sign-in was tried and failed. The first row also has
        // signInOk off but never signs in, so it must stay silent.
        const bool warned = std::find(warnings.begin(), warnings.end(), "SocialInit Fail") != warnings.end();
        EXPECT_EQ(warned, !c.signedIn && !c.signInOk) << c.label;
    }
}

TEST_F(ResultPopupTest, TheOtherButtonsReachTheirServices) {
    // Keeps the shared text instead of the desktop's clipboard and folders.
    struct RecordingSheet : engine::ShareSheet {
        std::vector<std::string> posts;
        // Grants exactly the permissions asked for, and at once, so the click runs through to the
        // post without a dialog.
        void Authorize(const Permissions& asked, GrantAnswer answer) override { answer(asked); }
        void Post(const std::string& text, const std::vector<std::uint8_t>&, PostAnswer answer) override {
            posts.push_back(text);
            answer("post");
        }
        void LikePage(const std::string&, LikeAnswer answer) override { answer(true); }
    };
    // The test keeps its own share of the sheet, so it can read the posts after installing it.
    auto sheet = std::make_shared<RecordingSheet>();
    engine::ShareSheet::Install(sheet);
    engine::Preferences::SetInt("HIGHSCORE_AMOUNT", 20);
    Open(10, 20);
    TakeTrace();
    Popup()->SendMessage("OnClickQuestBanner");
    Popup()->SendMessage("OnClickCardCollectionBtn");
    EXPECT_EQ(TakeTrace(), (Trace{"quests", "cards"}));
    Popup()->SendMessage("OnClickShare");
    ASSERT_EQ(sheet->posts.size(), 1u);
    EXPECT_EQ(sheet->posts[0], ResultPopupHandler::ShareMessage("20"));
    // The camera must be off once sharing is done, while the popup itself stays open.
    EXPECT_FALSE(Child("renderTextureCamera")->activeSelf());
    EXPECT_TRUE(Scene::IsPopupOpen());
}

TEST_F(ResultPopupTest, TheShareMessageNamesTheBestScoreAndTheStoreOfTheBuild) {
    struct Case {
        const char* label;
        bool google;
        std::string expected;
    };
    const std::string start = "I scored 1200 points with Block Puzzle! Can you beat this? Join this game and score high! #BlockPuzzle ";
    const Case cases[] = {
        {"Google store", true, start + "https://play.example/app"},
        {"any other store", false, start + "https://amazon.example/app"},
    };
    // The two stores get different links, so the text shows which setting was read.
    engine::Settings::Set("share.googlePlayLink", "https://play.example/app");
    engine::Settings::Set("share.amazonLink", "https://amazon.example/app");
    for (const Case& c : cases) {
        // These hooks replace the fixture's own set. That does no harm here, since the test opens
        // no popup and needs a single answer.
        ResultPopupServices::Hooks hooks;
        // Copies the flag, because the installed hook outlives this pass of the loop.
        hooks.isGoogleStore = [google = c.google] { return google; };
        ResultPopupServices::Install(std::move(hooks));
        // The score may come as a whole label text or as a bare number; the words and spaces
        // before the digits must not reach the message.
        EXPECT_EQ(ResultPopupHandler::ShareMessage("Best  1200"), c.expected) << c.label;
        EXPECT_EQ(ResultPopupHandler::ShareMessage("1200"), c.expected) << c.label;
    }
}

}  // namespace
