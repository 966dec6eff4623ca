/*
 * Tests social sign-in, score and achievement reporting and the Google Play popup against a fake
 * games service, in a headless runtime that the tests step by hand. SocialPlatformContext signs in
 * through the installed service and logs player statistics as events, while SocialInfoReporter
 * either sends a value or keeps it in the preferences for a later sync. Results are read from the
 * fake's counters, the in-memory preferences, the recorded events and the captured log. The fake
 * and the preferences must be in place before Start, because activation already uses them.
 * World::Reset drops the components but neither of those two, which is how a restart is played.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "framework/Context.h"
#include "framework/Debugger.h"
#include "online/GooglePlayPopupHandler.h"
#include "online/SocialInfoReporter.h"
#include "online/SocialOnline.h"
#include "online/SocialPlatformContext.h"
#include "gameplay/ResultPopupServices.h"
#include "gameplay/TavlorServices.h"
#include "shell/AdsShellServices.h"
#include "shell/Scene.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/online/FakeGamesService.h"

namespace Vantrel::testing {
namespace {

constexpr const char* kBoardId = "com.vantrel.ap.zentilor.highscore";
constexpr const char* kBoardKey = "CgkBoard";
// A waiting score is stored under "sync_lb_" and the service's key for the board, not the board
// id, so this has to change together with kBoardKey.
constexpr const char* kQueueKey = "sync_lb_CgkBoard";
// The value is 1099511627777. A float would round it to 2^40 and a 32-bit integer cannot hold it,
// but a double keeps it exactly, so a loss on the way shows up.
constexpr std::int64_t kBigScore = (std::int64_t{1} << 40) + 1;  // far above 2^24

class SocialFixture : public ::testing::Test {
protected:
    SocialFixture() {
        engine::Preferences::OpenInMemory();
        engine::GamesService::Install(service);
        AdsShellServices::Hooks hooks;
        // Records an event as name:first|last, or as the bare name if it has no values. Values in
        // between are not kept, and a single value would appear twice.
        hooks.logEvent = [this](const std::string& name, const AdsShellServices::Values& values) {
            events.push_back(name + (values.empty() ? "" : ":" + values.front() + "|" + values.back()));
        };
        AdsShellServices::Install(std::move(hooks));
    }
    // These are global and outlive the fixture. The logEvent hook holds a pointer to it, so it
    // must be gone before the members are destroyed.
    ~SocialFixture() override {
        engine::GamesService::Install(nullptr);
        AdsShellServices::Reset();
        ResultPopupServices::Reset();
        TavlorServices::Reset();
        engine::Network::ForceReachable(std::nullopt);
        engine::World::Reset();
    }

    // A fresh start: a new social platform component as the framework template makes it.
    SocialPlatformContext* Start() {
        // The world owns the component; the returned pointer is good until World::Reset.
        auto* social = engine::World::Create("framework")->AddComponent<SocialPlatformContext>();
        social->leaderboards = {{kBoardId, "", "High", "", "", kBoardKey}};
        social->achievements = SocialPlatformContext::DefaultAchievements();
        // Activation configures the service and, if the stored flag is 1, signs in silently before
        // it returns, so fields it reads must be set earlier.
        social->Activate();
        return social;
    }

    // rfind from position 0 can match only at the start, so this counts events by prefix; each
    // comparison adds 0 or 1.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : events) n += e.rfind(prefix, 0) == 0;
        return n;
    }
    bool Logged(const std::string& part) const {
        for (const auto& line : log.lines())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }

    // Declared before the runtime, so it is created first and destroyed last and is there for what
    // the runtime logs in between.
    engine::testing::LogCapture log;
    engine::HeadlessRuntime runtime;
    // The same object that is installed, so a change made here takes effect on the next call to
    // the service.
    std::shared_ptr<FakeGamesService> service = std::make_shared<FakeGamesService>();
    std::vector<std::string> events;
};

// Sign-in at start and on request, with what is stored and what is logged.
TEST_F(SocialFixture, SignInTable) {
    // storedAuto is the automatic sign-in flag before the start, empty for no key at all;
    // expectAuto is the flag afterwards. expectRequests counts the silent try and the interactive
    // one together.
    struct Case {
        const char* name;
        std::optional<int> storedAuto;
        bool allowSilent, refuse, interactive, signedOutElsewhere;
        bool expectSignedIn;
        int expectAuto;
        int expectStats;
        int expectRequests;
    };
    // A silent sign-in logs no statistics, an interactive one does. A failed try sets the flag
    // from 1 to 0, so the next start would ask nothing. In the last row the start signs in
    // silently (request 1), the service then loses the sign-in, and Authenticate asks again
    // (request 2), which gives one statistics event and leaves the flag at 1.
    const Case cases[] = {
        {"first start asks nothing", std::nullopt, true, false, false, false, false, 0, 0, 0},
        {"silent at start", 1, true, false, false, false, true, 1, 0, 1},
        {"silent not allowed", 1, false, false, false, false, false, 0, 0, 1},
        {"interactive", std::nullopt, true, false, true, false, true, 1, 1, 1},
        {"interactive refused", 1, false, true, true, false, false, 0, 0, 2},
        {"signed out elsewhere, then again", 1, true, false, true, true, true, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one fixture, so stored values and the fake are reset here. The assignment
        // overwrites the installed object in place, so it need not be installed again.
        engine::Preferences::DeleteAll();
        *service = FakeGamesService{};
        service->allowSilent = c.allowSilent;
        service->refuseSignIn = c.refuse;
        events.clear();
        // Must come before Start, which reads the flag.
        if (c.storedAuto) engine::Preferences::SetInt(SocialPlatformContext::kAutoSocialAuthKey, *c.storedAuto);
        SocialPlatformContext* social = Start();
        if (c.signedOutElsewhere) service->signedIn = false;
        std::optional<bool> answer;
        if (c.interactive) social->Authenticate([&](bool ok) { answer = ok; });
        EXPECT_EQ(Count("PLAYER_STAT"), 0) << "statistics come one frame later";
        runtime.StepFrames(3);
        if (c.interactive) {
            // An answer that never came is an empty optional and fails here, whether true or false
            // was expected.
            EXPECT_EQ(answer, c.expectSignedIn);
        }
        EXPECT_EQ(social->Authenticated(), c.expectSignedIn);
        EXPECT_EQ(engine::Preferences::GetInt(SocialPlatformContext::kAutoSocialAuthKey, 0), c.expectAuto);
        EXPECT_EQ(Count("PLAYER_STAT"), c.expectStats);
        EXPECT_EQ(service->signInRequests, c.expectRequests);
        // Drops this row's component before the next row creates its own.
        engine::World::Reset();
    }
}

TEST_F(SocialFixture, EverySuccessfulSignInLogsStatistics) {
    SocialPlatformContext* social = Start();
    social->Authenticate({});
    runtime.StepFrames(2);
    social->Authenticate({});
    runtime.StepFrames(2);
    // The second call comes while already signed in and still logs once more. Comparing the whole
    // list also shows that no other event was logged.
    EXPECT_EQ(events, (std::vector<std::string>(2, "PLAYER_STAT:player-1|1.5|0.25|2|0|9|0.5|0")));
}

TEST_F(SocialFixture, ActivationLogsRegistersAndConfiguresSavedGamesAsSet) {
    Diagnostics::Debugger::SetEnableLocalLog(true);
    for (const bool savedGames : {false, true}) {
        *service = FakeGamesService{};
        log.Clear();
        auto* social = engine::World::Create("framework")->AddComponent<SocialPlatformContext>();
        // Has to be set before Activate, which passes it to the service's configuration. Trying
        // both values shows that it is passed on and not fixed.
        social->GpgsEnableSavedGames = savedGames;
        social->Activate();
        EXPECT_TRUE(Logged("SocialPlatformContext.Awake"));
        EXPECT_EQ(Context::SocialPlatformBase(), social);
        EXPECT_EQ(service->config().enableSavedGames, savedGames);
        engine::World::Reset();
    }
}

TEST_F(SocialFixture, FailedStatisticsOnlyLogFail) {
    // The sign-in goes through and only the statistics request fails, which must leave a log line
    // and no event.
    service->statsStatus = 3;
    Start()->Authenticate({});
    runtime.StepFrames(2);
    EXPECT_EQ(Count("PLAYER_STAT"), 0);
    EXPECT_TRUE(Logged("SocialPlatformContext.SendPlayerStatData : Fail"));
}

TEST_F(SocialFixture, ServiceThatNeverAnswersIsGivenUp) {
    engine::Settings::Set(SocialPlatformContext::kTimeoutSetting, 0.5);
    service->neverAnswer = true;
    SocialPlatformContext* social = Start();
    int answers = 0;
    std::optional<bool> answer;
    social->Authenticate([&](bool ok) { ++answers; answer = ok; });
    // 0.2 seconds is still inside the limit of 0.5; the next step makes it 0.7, so the component
    // answers false by itself.
    runtime.AdvanceSeconds(0.2);
    EXPECT_FALSE(answer.has_value());
    runtime.AdvanceSeconds(0.5);
    EXPECT_EQ(answer, false);
    service->ReleaseHeld();  // the late answer is not passed on again
    runtime.StepFrames(2);
    // The held answer must neither call back a second time nor count as a sign-in that logs
    // statistics.
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(Count("PLAYER_STAT"), 0);
    // The fixture does not restore settings, so the default is put back here for the tests that
    // follow.
    engine::Settings::Set(SocialPlatformContext::kTimeoutSetting, SocialPlatformContext::kDefaultTimeoutSeconds);
}

TEST_F(SocialFixture, KeysAndBoards) {
    SocialPlatformContext* social = Start();
    social->leaderboards.push_back({"shared", "", "", "", "", "board-key"});
    social->achievements.push_back({"shared", "", "", "", false, 0, "", "ach-key"});
    // The id is in both lists, and the achievement's key wins over the leaderboard's.
    EXPECT_EQ(social->GetSocialKey("shared"), "ach-key");
    EXPECT_EQ(social->GetSocialKey(kBoardId), kBoardKey);
    EXPECT_EQ(social->GetSocialKey("unknown"), "");
    EXPECT_EQ(social->ToGooglePlayGamesID(kBoardKey), kBoardId);
    social->GetLeaderboards();
    EXPECT_EQ(social->GetBoardIndexByID("shared"), 1);
    // An unknown id gives 0, which is also the index of the first board, so the result alone does
    // not show that a board was found.
    EXPECT_EQ(social->GetBoardIndexByID("unknown"), 0);
    // There are two boards, so 2 is the first index past the end.
    EXPECT_EQ(social->GetBoardByIndex(2), nullptr);
    EXPECT_EQ(social->GetBoardByIndex(-1), nullptr);
}

TEST_F(SocialFixture, OtherPlatformsConfigureNothing) {
    for (auto id : {SocialPlatformContext::PlatformID::PreferenceStore, SocialPlatformContext::PlatformID::AppleGameCenter,
                    SocialPlatformContext::PlatformID::Facebook, SocialPlatformContext::PlatformID::AmazonGameCircle}) {
        // With this flag the Google Play platform would sign in silently at activation, so the
        // zero requests at the end are due to the platform chosen.
        engine::Preferences::SetInt(SocialPlatformContext::kAutoSocialAuthKey, 1);
        auto* social = engine::World::Create("framework")->AddComponent<SocialPlatformContext>();
        social->platform = id;
        social->Activate();
        EXPECT_FALSE(social->Configured());
        // The component still registers itself as the current platform, even though it configured
        // nothing.
        EXPECT_EQ(Context::SocialPlatformBase(), social);
    }
    EXPECT_EQ(service->signInRequests, 0);
}

// The queue through offline, back online and a restart.
TEST_F(SocialFixture, ReporterQueueSurvivesOfflineAndRestart) {
    Start();
    std::optional<bool> answer;
    // Nobody is signed in, so both reports are queued. A board has one slot, and the 7 gives way
    // to the later, larger score.
    SocialInfoReporter::ReportScore(7, kBoardKey, {});
    SocialInfoReporter::ReportScore(kBigScore, kBoardKey, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer.has_value()) << "an offline report answers one frame later";
    runtime.StepFrames(2);
    EXPECT_EQ(answer, false);
    // The score is kept as decimal text, which holds all 64 bits.
    EXPECT_EQ(engine::Preferences::GetString(kQueueKey), std::to_string(kBigScore));

    engine::World::Reset();  // a restart: only the preference store remains
    SocialPlatformContext* social = Start();
    // Signing in does not send the queue by itself: the score is still stored until
    // SyncLeaderBoard is called.
    social->Authenticate({});
    service->failReports = true;
    SocialInfoReporter::SyncLeaderBoard();
    EXPECT_EQ(engine::Preferences::GetString(kQueueKey), std::to_string(kBigScore)) << "a refused re-send stays";
    EXPECT_TRUE(Logged("LeaderBoard Report sync_lb_CgkBoard Fail."));

    service->failReports = false;
    // Only an accepted score loses its key, so the third call finds nothing and sends no
    // duplicate.
    SocialInfoReporter::SyncLeaderBoard();
    ASSERT_EQ(service->scores.size(), 1u);
    EXPECT_EQ(service->scores[0].key, kBoardKey);
    EXPECT_EQ(service->lastScore, kBigScore);
    EXPECT_FALSE(engine::Preferences::HasKey(kQueueKey));
    EXPECT_TRUE(Logged("LeaderBoard Report sync_lb_CgkBoard Success."));
    SocialInfoReporter::SyncLeaderBoard();
    EXPECT_EQ(service->scores.size(), 1u) << "nothing left to re-send";
}

TEST_F(SocialFixture, AchievementQueueResendsWholePercent) {
    const std::string key = "com.vantrel.ap.zentilor.achievement.rookie";
    Start();
    SocialInfoReporter::ReportProgress(62.5f, key, {});
    // The queue keeps the fraction, but the re-send below drops it: 62.5 goes out as 62, not 63.
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("sync_ac_" + key), 62.5f);
    // Set on the fake directly, so the sync runs as signed in without a sign-in request.
    service->signedIn = true;
    SocialInfoReporter::SyncAchievements();
    ASSERT_EQ(service->progress.size(), 1u);
    EXPECT_EQ(service->progress[0].value, 62.0);
    EXPECT_FALSE(engine::Preferences::HasKey("sync_ac_" + key));
}

// The result popup's and the controller's hooks reach the service with 64-bit scores.
TEST_F(SocialFixture, GameHooksReportStraightToTheBoard) {
    // Fills the hooks of both ResultPopupServices and TavlorServices, so it has to run before any
    // of the calls below.
    SocialOnline::InstallHooks();
    Start();
    EXPECT_FALSE(ResultPopupServices::IsSocialSignedIn());
    bool ok = false;
    ResultPopupServices::SocialSignIn([&](bool result) { ok = result; });
    // The fake answers inside the call, so no frame has to be stepped first.
    EXPECT_TRUE(ok);
    EXPECT_TRUE(ResultPopupServices::IsSocialSignedIn());
    TavlorServices::ReportLeaderboard(kBoardId, kBigScore);
    ResultPopupServices::ReportLeaderboardScore(kBoardId, 1234);
    ResultPopupServices::ShowLeaderboardUI();
    ASSERT_EQ(service->scores.size(), 2u);
    // The callers pass the board id, and the service receives the key it was translated to.
    EXPECT_EQ(service->scores[0].key, kBoardKey);
    EXPECT_EQ(service->scores[0].value, static_cast<double>(kBigScore));
    EXPECT_EQ(service->scores[1].value, 1234.0);
    EXPECT_EQ(service->leaderboardScreens, 1);
    // Once signed out, a score reported through the hook is lost, whereas
    // SocialInfoReporter::ReportScore would store it for later.
    service->signedIn = false;
    ResultPopupServices::ReportLeaderboardScore(kBoardId, 99);
    EXPECT_FALSE(engine::Preferences::HasKey(kQueueKey)) << "a direct report is never queued";
}

class PopupFixture : public SocialFixture {
protected:
    // The base fixture is already built, so the world is ready. Each part is an object of its own,
    // which lets Look read its visibility separately.
    PopupFixture() {
        root = engine::World::Create("GooglePlayPopup");
        popup = root->AddComponent<GooglePlayPopupHandler>();
        auto part = [this](const char* name) { return engine::Handle<engine::SceneObject>(engine::World::Create(name)); };
        popup->signIn = part("signIn");
        popup->signOut = part("signOut");
        popup->achievement = part("achievement");
        popup->achievementOff = part("achievementOff");
        popup->Leaderboard = part("Leaderboard");
        popup->LeaderboardOff = part("LeaderboardOff");
    }
    // Which of the six parts are shown, in the order signIn, signOut, achievement,
    // achievementOff, Leaderboard, LeaderboardOff.
    std::string Look() const {
        std::string look;
        for (const auto& p : {popup->signIn, popup->signOut, popup->achievement, popup->achievementOff,
                              popup->Leaderboard, popup->LeaderboardOff})
            look += p->activeSelf() ? '1' : '0';
        return look;
    }
    // Both belong to the world and go with the World::Reset in the base destructor.
    engine::SceneObject* root = nullptr;
    GooglePlayPopupHandler* popup = nullptr;
};

TEST_F(PopupFixture, LookFollowsSignInAndNetwork) {
    struct Case {
        bool network, signedIn;
        const char* look;
    };
    // "011010" shows signOut, achievement and Leaderboard; "100101" shows signIn and the two Off
    // parts. Being signed in without a network looks the same as being signed out.
    const Case cases[] = {{true, true, "011010"}, {true, false, "100101"}, {false, true, "100101"}};
    Start();
    for (const Case& c : cases) {
        engine::Network::ForceReachable(c.network);
        service->signedIn = c.signedIn;
        popup->OnEnterPopup({});
        EXPECT_EQ(Look(), c.look) << c.network << c.signedIn;
    }
    engine::Network::ForceReachable(true);
    popup->OnClickSignOut();
    EXPECT_EQ(Look(), "100101");
    // The fallback is 1, so a missing key would fail: signing out has to write the 0.
    EXPECT_EQ(engine::Preferences::GetInt(SocialPlatformContext::kAutoSocialAuthKey, 1), 0);
    popup->OnClickSignIn();
    EXPECT_EQ(Look(), "011010");
}

TEST_F(PopupFixture, LeaderboardButtonSignsInReportsAndOpens) {
    engine::Network::ForceReachable(true);
    engine::Preferences::SetInt("HIGHSCORE_AMOUNT", 4321);
    Start();
    // One click signs in, sends the stored high score, opens the board and signs in once more. All
    // but the statistics is done when the call returns, so the frames are stepped only for those.
    popup->OnClickLeaderboard();
    EXPECT_FALSE(Scene::IsLocked());
    EXPECT_EQ(Look(), "011010");
    ASSERT_EQ(service->scores.size(), 1u);
    EXPECT_EQ(service->scores[0].value, 4321.0);
    EXPECT_EQ(service->leaderboardScreens, 1);
    EXPECT_EQ(service->signInRequests, 2) << "a second sign-in follows";
    runtime.StepFrames(2);
    EXPECT_EQ(Count("PLAYER_STAT"), 2) << "each sign-in logs the statistics";
    EXPECT_EQ(Count("Leaderboard:Click|GooglePlayPopup"), 1);
}

TEST_F(PopupFixture, RefusedOrSilentSignInOpensNothing) {
    engine::Network::ForceReachable(true);
    engine::Settings::Set(SocialPlatformContext::kTimeoutSetting, 0.5);
    Start();
    service->refuseSignIn = true;
    // The refusal comes at once, so the scene is already unlocked when the click returns.
    popup->OnClickLeaderboard();
    EXPECT_FALSE(Scene::IsLocked());
    EXPECT_TRUE(Logged("SocialInit Fail"));
    service->refuseSignIn = false;
    service->neverAnswer = true;
    // With no answer the scene stays locked until the 0.5 second limit passes, which the full
    // second below is enough for.
    popup->OnClickLeaderboard();
    EXPECT_TRUE(Scene::IsLocked());
    runtime.AdvanceSeconds(1.0);
    EXPECT_FALSE(Scene::IsLocked()) << "the lock is released after the time-out";
    // Counts both clicks: neither the refusal nor the time-out may open the board.
    EXPECT_EQ(service->leaderboardScreens, 0);
    EXPECT_EQ(Look(), "100101");
    // Settings outlive the fixture, so the shortened limit is undone here.
    engine::Settings::Set(SocialPlatformContext::kTimeoutSetting, SocialPlatformContext::kDefaultTimeoutSeconds);
}

TEST_F(PopupFixture, AchievementLaddersReportedAtTheirSteps) {
    struct Case {
        const char* key;
        int value;
        std::vector<std::string> words;
    };
    // Reaching a step also reports those below it, in the order listed: 2 days give only
    // "promising", 3 days add "blocklover". A score of 4999 passes four steps at once.
    const Case cases[] = {
        {"HIGHSCORE_AMOUNT", 4999, {"rookie", "risingstar", "mania", "superstar"}},
        {"TOTAL_GAINED_STAR", 300, {"twinklelittlestar", "shootingstar"}},
        {"remove_4line", 1, {"specialist"}},
        {"continuous_return_day", 2, {"promising"}},
        {"continuous_return_day", 3, {"promising", "blocklover"}},
    };
    Start();
    service->signedIn = true;
    for (const Case& c : cases) {
        // Removes the counters and also the marks of achievements already reported; otherwise the
        // row for 3 days would leave out "promising", which the row for 2 days had marked.
        engine::Preferences::DeleteAll();
        service->progress.clear();
        engine::Preferences::SetInt(c.key, c.value);
        popup->ReportAchievement();
        std::vector<std::string> reported;
        for (const auto& p : service->progress) {
            EXPECT_EQ(p.value, 100.0);
            // Cuts off the common prefix, so the table needs only the last word of each key.
            reported.push_back(p.key.substr(std::string(GooglePlayPopupHandler::kAchievementPrefix).size()));
        }
        EXPECT_EQ(reported, c.words) << c.key << "=" << c.value;
    }
    // A marked achievement is not reported again; a failed one is queued, not marked.
    service->progress.clear();
    // The marks of the last row are still stored, so the same counter reports nothing new.
    popup->ReportAchievement();
    EXPECT_TRUE(service->progress.empty());
    engine::Preferences::SetInt("remove_2line", 1);
    service->failReports = true;
    popup->ReportAchievement();
    const std::string id = std::string(GooglePlayPopupHandler::kAchievementPrefix) + "beginnersluck";
    // Without the mark a later ReportAchievement can try again, and the queued value can go out
    // with a sync.
    EXPECT_EQ(engine::Preferences::GetInt("is_achieved_" + id, 0), 0);
    EXPECT_TRUE(engine::Preferences::HasKey("sync_ac_" + id));
}

}  // namespace
}  // namespace Vantrel::testing
