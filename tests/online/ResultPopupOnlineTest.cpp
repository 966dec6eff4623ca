/*
 * Opens the real result popup over a bare scene and checks the requests it sends and what it
 * leaves in the score store. The score is uploaded, after a device login if the player is logged
 * out, and today's ranking is asked for once the upload is answered, even with a failure. A best
 * above the server's is sent again at that point, and a running competition is ended and reported.
 * Settle runs extra frames, so surplus requests show up as well as missing ones. The total score
 * is kept without a server too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/native/NativeRegistry.h"
#include "engine/native/Toasts.h"
#include "engine/net/Network.h"
#include "gameplay/ResultPopupLayout.h"
#include "gameplay/ResultPopupParam.h"
#include "gameplay/ScoreUtil.h"
#include "online/AccountServerTool.h"
#include "online/CompetitionManager.h"
#include "online/CompetitionServerTool.h"
#include "online/GameplayHooks.h"
#include "online/LeaderBoardCache.h"
#include "online/LeaderBoardServerTool.h"
#include "online/ResultPopupOnline.h"
#include "shell/PlaceholderSceneHandler.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"
#include "tests/online/OnlineFixture.h"
#include "tests/support/PopupMotionSteps.h"

namespace Vantrel::testing {
namespace {

using json = nlohmann::json;

constexpr const char* kUploadPath = LeaderBoardServerTool::kUploadScorePath;
constexpr const char* kRankingPath = LeaderBoardServerTool::kRankingPath;
constexpr const char* kLoginPath = AccountServerTool::kDeviceLoginPath;
constexpr const char* kReportPath = CompetitionServerTool::kReportPath;
// 2025-03-01 12:34:56 UTC; the re-sent best is dated 14 days back, rounded to 128 s.
constexpr std::int64_t kNowSeconds = 1740832496;
// 1740832496 - 14 * 86400 = 1739622896, which lies 112 above one multiple of 128 and 16 below the
// next, 1739622912. Single-precision floats of this size are spaced 128 apart.
constexpr std::int64_t kBackDatedSeconds = 1739622912;
constexpr int kSettleFrames = 120;
// A held reply goes out at the latest after this, so a failing test cannot hang the server.
constexpr int kMaxHeldReplyMs = 5000;

// The real result popup over a bare scene, with the online installer in place.
class ResultPopupOnlineTest : public OnlineFixture {
protected:
    ResultPopupOnlineTest()
    {
        engine::NativeRegistry::Register(engine::Toasts::CreateClass());
        ResultPopupOnline::Install();
        ScreenCatalog::Add(ScreenKind::Scene, "Stage",
            [](engine::SceneObject& root) { root.AddComponent<PlaceholderSceneHandler>(); });
        // Stage and the popup both have to be in the catalog before BuildContainers runs, and the
        // scene change needs the result.
        ResultPopupLayout::Register();
        ScreenCatalog::BuildContainers();
        Scene::ChangeTo("Stage");
        runtime.AdvanceSeconds(1.2);
        // Set last, so the 1.2 seconds above cannot count towards it: the first test expects
        // exactly kNowSeconds in the upload.
        runtime.clock().SetUtcNow(std::chrono::system_clock::time_point(std::chrono::seconds(kNowSeconds)));
    }

    void Open(int score, int best)
    {
        // The callback runs when the popup closes. any_cast on a pointer gives null for another
        // type instead of throwing, and such a result is kept as "?" so that a comparison with
        // closed shows it.
        Scene::ShowPopup(ResultPopupParam::kPopupName, std::any(ResultPopupParam { score, best, false }),
            [this](const std::any& result) {
                const auto* text = std::any_cast<std::string>(&result);
                closed.push_back(text ? *text : "?");
            });
        runtime.StepFrames(1);
    }

    // Frames enough for any reply that is coming to have been handled.
    void Settle() { StepUntil([] { return false; }, kSettleFrames); }

    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const CapturedRequest& request : server.requests())
            paths.push_back(request.method + " " + request.path);
        return paths;
    }

    void ReplyUploadAndRanking(int serverMax)
    {
        // serverMax is the best the server says it holds. Below the popup's best, as with 800
        // against 900, it calls for a second upload.
        server.SetReply(kUploadPath, FakeReply::Envelope(1000, json { { "max_score", serverMax } }));
        server.SetReply(kRankingPath,
            FakeReply::Envelope(1000, json { { "my", { { "max_score", 345 }, { "ranking", 5 } } }, { "list", json::array() } }));
    }

    // One entry per closed popup, in closing order.
    std::vector<std::string> closed;
};

TEST_F(ResultPopupOnlineTest, UploadsTheScoreResendsTheBestTheServerLacksAndRefreshesTodaysRanking)
{
    LogIn();
    ReplyUploadAndRanking(800);
    Open(345, 900);
    // Read right after the popup's first frame: the cache holds the local best of 900, not the 800
    // the server will answer.
    EXPECT_EQ(LeaderBoardCache::INSTANCE().getTargetMyRank("total", "global")->score, 900);
    // A request reaching the server does not mean its answer has been handled, so the next wait is
    // for the ranking's 345 to show in the score store.
    StepUntilRequests(3);
    StepUntil([] { return ScoreUtil::INSTANCE().ObtainTotayBestScore() == 345; });
    Settle();

    // The re-upload and the ranking query leave in the same frame, so they may arrive in any order.
    EXPECT_THAT(Paths(), ::testing::UnorderedElementsAre("POST " + std::string(kUploadPath),
                             "POST " + std::string(kUploadPath), "GET " + std::string(kRankingPath)));
    ASSERT_FALSE(Paths().empty());
    // The unordered match above does not say which request came first; the upload of the new score
    // has to.
    EXPECT_EQ(Paths().front(), "POST " + std::string(kUploadPath));
    std::vector<json> uploads;
    for (const CapturedRequest& request : server.requestsTo(kUploadPath))
        uploads.push_back(json::parse(request.body));
    // Order counts here: the new 345 goes out with the current time, then the older best of 900
    // with the back-dated one.
    EXPECT_THAT(uploads, ::testing::ElementsAre(json { { "score", 345 }, { "timestamp", kNowSeconds } },
                             json { { "score", 900 }, { "timestamp", kBackDatedSeconds } }));
    const CapturedRequest ranking = server.requestsTo(kRankingPath).front();
    EXPECT_EQ(ranking.target, std::string(kRankingPath) + "?rankingType=global&periodType=daily");
    // The header holds kToken as it stands, with nothing put in front.
    EXPECT_EQ(ranking.Header("Authorization"), kToken);
    // Today's best of the reply reached the score store through the installed hook.
    EXPECT_EQ(ScoreUtil::INSTANCE().ObtainTotayBestScore(), 345);
    EXPECT_EQ(engine::Preferences::GetInt(ScoreUtil::kTodayBestScoreKey), 345);
    // The total grows by the popup's score once, although 900 was uploaded as well.
    EXPECT_EQ(engine::Preferences::GetInt(ScoreUtil::kTotalScoreKey), 345);
    EXPECT_TRUE(engine::Toasts::History().empty());
}

TEST_F(ResultPopupOnlineTest, WhatTheServerAnswersDecidesTheFollowUps)
{
    // The paths are compared in order, which works because no case has two requests leaving
    // together: the best of 900 is not sent again when the server holds 900 or when the upload
    // failed.
    struct Case {
        const char* label;
        bool loggedIn;
        FakeReply login;
        FakeReply upload;
        std::vector<std::string> expected;
    };
    const std::string upload = "POST " + std::string(kUploadPath);
    const std::string ranking = "GET " + std::string(kRankingPath);
    const std::string login = "POST " + std::string(kLoginPath);
    const json account { { "sid", 5 }, { "username", "New" }, { "token", "tok-new" }, { "country", "KR" } };
    const Case cases[] = {
        { "the server holds the best already", true, {}, FakeReply::Envelope(1000, json { { "max_score", 900 } }),
            { upload, ranking } },
        { "a failed upload still refreshes today", true, {}, FakeReply::Envelope(4001, std::nullopt, "busy"),
            { upload, ranking } },
        { "logged out: the device logs in first", false, FakeReply::Envelope(1000, account),
            FakeReply::Envelope(1000, json { { "max_score", 900 } }), { login, upload, ranking } },
        { "a failed login sends nothing more", false, FakeReply::Envelope(5002, std::nullopt, "no"), {}, { login } },
    };
    for (const Case& c : cases) {
        // A server per case keeps other cases' requests out of the list. It goes away at the end
        // of the round, so the popup is closed before that.
        FakeGameServer fresh { authority.trusted() };
        engine::Settings::Set("server.gameHost", fresh.origin());
        PlayerInfoCache::INSTANCE().clearLoginStatus();
        if (c.loggedIn)
            LogIn();
        fresh.SetReply(kLoginPath, c.login);
        fresh.SetReply(kUploadPath, c.upload);
        fresh.SetReply(kRankingPath, FakeReply::Envelope(1000, json::object()));
        Open(345, 900);
        // Waits for the expected number first and then settles, so one request too many is
        // recorded before the lists are compared.
        StepUntil([&] { return fresh.requestCount() >= c.expected.size(); });
        Settle();
        std::vector<std::string> paths;
        for (const CapturedRequest& request : fresh.requests())
            paths.push_back(request.method + " " + request.path);
        EXPECT_EQ(paths, c.expected) << c.label;
        Scene::Escape();
        // Gives the popup time to close before the next one opens; the count of 4 after the loop
        // needs a close in each round.
        runtime.AdvanceSeconds(1.1);
    }
    EXPECT_EQ(closed.size(), 4u);
}

TEST_F(ResultPopupOnlineTest, ARunningCompetitionIsEndedAndReportedWithItsRanking)
{
    struct Case {
        int score;
        int ranking;
    };
    // A tie goes to the player: 500 against the opponent's 500 is rank 1, 499 is rank 2.
    for (const Case& c : { Case { 500, 1 }, Case { 499, 2 } }) {
        server.SetReply(kUploadPath, FakeReply::Envelope(1000, json { { "max_score", 900 } }));
        server.SetReply(kRankingPath, FakeReply::Envelope(1000, json::object()));
        server.SetReply(kReportPath, FakeReply::Envelope(1000));
        LogIn();
        // The score is copied into the lambda, so the source stays valid after the round that set
        // it.
        GameplayHooks::SetCurrentScoreSource([score = c.score] { return score; });
        CompetitionBean competition;
        competition.competition_id = 4242;
        CompetitionPlayerBean opponent;
        opponent.score = 500;
        opponent.play_time = 90;
        competition.list = { opponent };
        CompetitionManager::INSTANCE().StartCompetition(competition);
        // Both rounds share the server, so the wait is for a report beyond those counted here, and
        // back() is then this round's.
        const std::size_t before = server.requestsTo(kReportPath).size();

        Open(c.score, 900);
        StepUntil([&] { return server.requestsTo(kReportPath).size() > before; });
        const json report = json::parse(server.requestsTo(kReportPath).back().body);
        EXPECT_EQ(report["score"], c.score);
        EXPECT_EQ(report["ranking"], c.ranking);
        EXPECT_EQ(report["competition_id"], 4242);
        EXPECT_EQ(report["play_time"], 0);
        const std::vector<CompetitionBean> stored = CompetitionManager::INSTANCE().GetCompetitionList();
        ASSERT_FALSE(stored.empty());
        EXPECT_TRUE(stored.front().is_me_finished);
        ASSERT_FALSE(stored.front().list.empty());
        // At 499 the player ranks second and is still at the front of the stored list, so a place
        // in the list does not tell the rank.
        EXPECT_EQ(stored.front().list.front().score, c.score);
        Scene::Escape();
        runtime.AdvanceSeconds(1.1);
        // Cleared by hand, so the next round starts without a current competition.
        CompetitionManager::INSTANCE().setCurrentCompetitionBean(nullptr);
    }
}

TEST_F(ResultPopupOnlineTest, WithoutAServerThePopupStillWorksAndOnlyAMissingNetworkIsToldOf)
{
    struct Case {
        const char* label;
        std::string host;
        bool reachable;
        bool told;
    };
    // The host text "server" just marks a filled address; the loop puts the fake server's origin
    // in its place. A missing address passes without a toast, a missing network brings one.
    const Case cases[] = {
        { "no game server address", "", true, false },
        { "no network", "server", false, true },
    };
    // Expected running total: 120 after the first popup, 240 after the second, both counted with
    // nothing sent.
    int total = 0;
    for (const Case& c : cases) {
        engine::Settings::Set("server.gameHost", c.host.empty() ? json("") : json(server.origin()));
        engine::Network::ForceReachable(c.reachable);
        // The stored toast time is removed before each round, so the toast count does not depend
        // on what an earlier round stored.
        engine::Preferences::DeleteKey("toast_last_show_time");
        // The history grows over the rounds, so the check is on what this round adds.
        const std::size_t toasts = engine::Toasts::History().size();
        Open(120, 300);
        total += 120;
        Settle();
        EXPECT_EQ(engine::Toasts::History().size(), toasts + (c.told ? 1 : 0)) << c.label;
        if (c.told) {
            EXPECT_EQ(engine::Toasts::History().back(), "TURN ON network for getting Online competition.") << c.label;
        }
        EXPECT_EQ(engine::Preferences::GetInt(ScoreUtil::kTotalScoreKey), total) << c.label;
        runtime.AdvanceSeconds(1.5);
        // The message stands in for a press on the retry button; closed then has to end in
        // "RETRY", so the popup still closes with its result while offline.
        engine::World::Find(ResultPopupParam::kPopupName, true)->SendMessage("OnClickRetry");
        Settle();
        ASSERT_FALSE(closed.empty());
        EXPECT_EQ(closed.back(), "RETRY") << c.label;
    }
    engine::Network::ForceReachable(std::nullopt);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ResultPopupOnlineTest, AFollowUpNeverGoesOutOnceThePopupHasClosed)
{
    LogIn();
    ReplyUploadAndRanking(0);
    // The upload's answer is held until the popup has closed: it stands only after its show.
    std::atomic<bool> popupClosed { false };
    // Takes over from the upload reply set just before. The handler waits while the test goes on
    // stepping frames, hence the atomic flag. Its max_score of 0 lies below 900, so a popup still
    // open would send the best again.
    server.SetHandler(kUploadPath, [&popupClosed](const CapturedRequest&) {
        for (int wait = 0; wait < kMaxHeldReplyMs && !popupClosed; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return FakeReply::Envelope(1000, json { { "max_score", 0 } });
    });
    Open(345, 900);
    testsupport::StepThroughPopupMotion(runtime);
    // Closes the popup while the upload is still unanswered; the flag is set after the closing
    // motion, so the answer arrives with the popup gone.
    Scene::Escape();
    testsupport::StepThroughPopupMotion(runtime);
    popupClosed = true;
    Settle();
    Settle();
    // Escape closes the popup with the same result as the retry button.
    EXPECT_EQ(closed, (std::vector<std::string> { "RETRY" }));
    // The first upload at most: a second one would be the best sent again after the close.
    EXPECT_LE(server.requestsTo(kUploadPath).size(), 1u);
    EXPECT_TRUE(server.requestsTo(kRankingPath).empty());
    // The score still counts towards the total, although the follow-ups were dropped.
    EXPECT_EQ(engine::Preferences::GetInt(ScoreUtil::kTotalScoreKey), 345);
}

} // namespace
} // namespace Vantrel::testing
