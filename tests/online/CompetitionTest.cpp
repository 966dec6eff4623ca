/*
 * Takes competitions through a whole round: a match is fetched or handed in, opponents are ranked,
 * the round is saved in the preferences, ended with the player's own entry and reported to the
 * server. The fixture sets a fixed UTC time and a nine-hour offset, so start times, play times and
 * timestamps can be compared exactly. The manager is one shared instance, and its current
 * competition is separate from the stored list, so several tests check both. Server answers are
 * awaited by stepping frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Preferences.h"
#include "online/CompetitionManager.h"
#include "online/CompetitionServerTool.h"
#include "online/GameplayHooks.h"
#include "online/PlayerInfoCache.h"
#include "tests/online/OnlineFixture.h"

namespace Vantrel::testing {
namespace {

using ::testing::ElementsAre;
using json = nlohmann::json;
using engine::Preferences;

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr const char* kMatchPath = CompetitionServerTool::kMatchPath;
constexpr const char* kReportPath = CompetitionServerTool::kReportPath;
// 2025-03-01 12:00:00 UTC; the device runs nine hours ahead.
constexpr std::int64_t kNowSeconds = 1740830400;
constexpr std::chrono::hours kZoneOffset { 9 };

// The name follows from the score, so Opponent(100, 60) is "p100"; the expected stored text
// further down relies on that.
CompetitionPlayerBean Opponent(int score, int playTime, int ranking = 0)
{
    CompetitionPlayerBean bean;
    bean.username = "p" + std::to_string(score);
    bean.score = score;
    bean.play_time = playTime;
    bean.ranking = ranking;
    return bean;
}

// Leaves top_score and max_play_time at their defaults despite the opponent in the list.
// AddCompetition does not derive them either, which is why the stored text below shows 0 for both.
CompetitionBean Competition(std::int64_t id, bool finished = false)
{
    CompetitionBean bean;
    bean.competition_id = id;
    bean.is_me_finished = finished;
    bean.list = { Opponent(100, 60) };
    return bean;
}

std::vector<std::int64_t> IdsOf(const std::vector<CompetitionBean>& list)
{
    std::vector<std::int64_t> ids;
    for (const CompetitionBean& bean : list)
        ids.push_back(bean.competition_id);
    return ids;
}

class CompetitionTest : public OnlineFixture {
protected:
    CompetitionTest()
    {
        // The clock must be set before a competition starts, because start_time is written from it
        // in local time: 12:00:00 UTC becomes 21:00:00.
        runtime.clock().SetUtcNow(std::chrono::system_clock::time_point(std::chrono::seconds(kNowSeconds)));
        runtime.clock().SetUtcOffset(kZoneOffset);
    }

    // Returns nothing if the tool has not called back when StepUntil gives up. A comparison with
    // true or false then fails, so a lost callback cannot pass for a refusal.
    std::optional<bool> StartPlay()
    {
        std::optional<bool> answer;
        MakeTool<CompetitionServerTool>()->StartPlay([&answer](bool ok) { answer = ok; });
        StepUntil([&] { return answer.has_value(); });
        return answer;
    }

    CompetitionManager& manager = CompetitionManager::INSTANCE();
};

// The ranking picks the curve. Rank 1 earns 5 a second up to second 120, then follows a straight
// line to its final score: with 1000 points in 220 seconds, second 170 is halfway along, so 600 +
// 400 / 2 = 800. Ranks 2 and 3 earn 4 and 3 a second and change over at second 60. Ranks 4 and 0
// rise evenly from 0.
TEST_F(CompetitionTest, OpponentsFollowTheirScoreCurves)
{
    struct Case {
        const char* label;
        int score;
        int playTime;
        int ranking;
        int second;
        int expected;
    };
    // Rank 2 with 840 points in 160 seconds has 240 + 600 * 50 / 100 = 540 at second 110; rank 3
    // at second 61 has 180 + 820 / 140, cut to 185. From play_time on the final score holds, so
    // the 40-second game jumps from 156 to 500. Negative seconds extend the slope, results beyond
    // int are clamped, and a zero divisor gives 0.
    const Case cases[] = {
        { "best: 5 a second", 1000, 220, 1, 100, 500 },
        { "best: 600 at the knee", 1000, 220, 1, 120, 600 },
        { "best: then a straight line", 1000, 220, 1, 170, 800 },
        { "best: final score at its play time", 1000, 220, 1, 220, 1000 },
        { "best: final score after it", 1000, 220, 1, 500, 1000 },
        { "best below 600 climbs to 600", 400, 220, 1, 120, 600 },
        { "best below 600 then falls", 400, 220, 1, 170, 500 },
        { "second: 4 a second", 2000, 300, 2, 39, 156 },
        { "second: short game shows its final score", 500, 40, 2, 39, 156 },
        { "second: short game at its play time", 500, 40, 2, 40, 500 },
        { "second: after the knee", 840, 160, 2, 110, 540 },
        { "third: 3 a second", 900, 300, 3, 60, 180 },
        { "third: after the knee, truncated", 1000, 200, 3, 61, 185 },
        { "fourth: straight from 0", 500, 250, 4, 100, 200 },
        { "own entry: straight from 0", 500, 250, 0, 125, 250 },
        { "at second 0", 500, 250, 4, 0, 0 },
        { "negative second, best", 1000, 220, 1, -10, -50 },
        { "zero play time", 500, 0, 4, 0, 500 },
        { "negative play time", 500, -5, 4, -10, 1000 },
        { "huge score does not overflow", kIntMax, kIntMax, 4, kIntMax - 1, kIntMax - 1 },
        { "huge negative second is clamped", 1000, 220, 1, kIntMin, kIntMin },
        { "divisor 0 for a negative second", 500, 0, 4, -10, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CompetitionManager::GetCurrentCompetitionScore(Opponent(c.score, c.playTime, c.ranking), c.second),
            c.expected);
    }
}

TEST_F(CompetitionTest, StartCompetitionRanksOpponentsAndStoresItUnfinished)
{
    // The finished flag and the top score disagree with a fresh round on purpose: starting must
    // overwrite them with false and with 1200, the best score in the list.
    CompetitionBean matched;
    matched.competition_id = 31;
    matched.is_me_finished = true;
    matched.top_score = 99999;
    matched.list = { Opponent(900, 200), Opponent(300, 260), Opponent(1200, 180), Opponent(300, 90) };
    manager.StartCompetition(matched);

    const auto& current = manager.currentCompetitionBean();
    ASSERT_TRUE(current);
    std::vector<int> scores;
    std::vector<int> rankings;
    for (const CompetitionPlayerBean& player : current->list) {
        scores.push_back(player.score);
        rankings.push_back(player.ranking);
    }
    // Ranking must not reorder the list; the place goes into each entry's ranking instead.
    EXPECT_THAT(scores, ElementsAre(900, 300, 1200, 300));
    ASSERT_FALSE(rankings.empty());
    EXPECT_EQ(rankings[0], 2);
    EXPECT_EQ(rankings[2], 1);
    // Two opponents tie on 300, so either may come third, but they must not share a place.
    EXPECT_TRUE((rankings[1] == 3 && rankings[3] == 4) || (rankings[1] == 4 && rankings[3] == 3));
    EXPECT_EQ(current->top_score, 1200);
    // Comes from the longest game, not the best one: a 300-point opponent plays 260 seconds, the
    // 1200-point one only 180.
    EXPECT_EQ(current->max_play_time, 260);
    EXPECT_FALSE(current->is_me_finished);
    EXPECT_EQ(current->start_time, "2025-03-01 21:00:00");

    const std::vector<CompetitionBean> stored = manager.GetCompetitionList();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].competition_id, 31);
    EXPECT_EQ(stored[0].list[2].ranking, 1);
    EXPECT_FALSE(stored[0].is_me_finished);
}

TEST_F(CompetitionTest, TheStoredListKeepsTheTenNewestInItsCompactForm)
{
    // New entries go in front and the list is cut at ten, so the eleventh add pushes out id 1.
    for (int id = 1; id <= 11; ++id)
        manager.AddCompetition(Competition(id));
    EXPECT_THAT(IdsOf(manager.GetCompetitionList()), ElementsAre(11, 10, 9, 8, 7, 6, 5, 4, 3, 2));

    Preferences::DeleteKey(CompetitionManager::kStoreKey);
    CompetitionBean one = Competition(5, true);
    one.start_time = "2025-03-01 21:00:00";
    one.list[0].country = "KR";
    one.list[0].sid = 8;
    manager.AddCompetition(one);
    // Pins the saved text byte for byte, so a change to a member name, the member order or the
    // spacing shows here even if the new form could still be read back.
    EXPECT_EQ(Preferences::GetString(CompetitionManager::kStoreKey),
        R"({"target":[{"competition_id":5,"start_time":"2025-03-01 21:00:00","max_play_time":0,"is_me_finished":true,)"
        R"("top_score":0,"list":[{"sid":8,"username":"p100","score":100,"play_time":60,"country":"KR","is_me":false,)"
        R"("ranking":0}]}]})");
}

TEST_F(CompetitionTest, AStoredListThatCannotBeReadIsEmpty)
{
    // The texts fail at different stages: syntax, a target that is no list, an id of the wrong
    // type, a score beyond int, nesting 40 levels deep, and one byte over the size limit. A single
    // bad member discards the whole list, not just its entry.
    const std::string unreadable[] = {
        "",
        "not json",
        R"({"target": 5})",
        R"({"target": [{"competition_id": "x"}]})",
        R"({"target": [{"list": [{"score": 99999999999}]}]})",
        std::string(40, '[') + std::string(40, ']'),
        std::string(CompetitionManager::kMaxStoredTextBytes + 1, ' '),
    };
    for (const std::string& text : unreadable) {
        SCOPED_TRACE(text.substr(0, 60));
        Preferences::SetString(CompetitionManager::kStoreKey, text);
        EXPECT_TRUE(manager.GetCompetitionList().empty());
    }
    // Entries that carry nothing but an id are still readable, and their stored order is kept.
    Preferences::SetString(CompetitionManager::kStoreKey, R"({"target": [{"competition_id": 4}, {"competition_id": 3}]})");
    EXPECT_THAT(IdsOf(manager.GetCompetitionList()), ElementsAre(4, 3));
}

TEST_F(CompetitionTest, EndCompetitionWithoutOneReturnsNothingAndStoresNothing)
{
    // Null is the answer when no competition is current, and the store key is not even created.
    EXPECT_EQ(manager.EndCompetition(500), nullptr);
    EXPECT_FALSE(Preferences::HasKey(CompetitionManager::kStoreKey));
}

TEST_F(CompetitionTest, EndCompetitionAddsThePlayersEntryAndStoresItUnderItsId)
{
    LogIn();
    // Ids 40 and 42 surround the current 41, so the order check below shows that ending updates
    // the stored entry in place instead of moving it to the front.
    manager.AddCompetition(Competition(40));
    CompetitionBean matched;
    matched.competition_id = 41;
    matched.list = { Opponent(700, 80), Opponent(200, 300) };
    manager.StartCompetition(matched);
    manager.AddCompetition(Competition(42));

    // The play time must come out as 96 whole seconds, not cut to 95.
    runtime.clock().Advance(95.6);
    GameplayHooks::SetCurrentScoreSource([] { return 850; });
    const std::shared_ptr<CompetitionBean> ended = manager.EndCompetition(850);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended, manager.currentCompetitionBean());
    EXPECT_TRUE(ended->is_me_finished);
    EXPECT_EQ(ended->max_play_time, 300);
    // The totals remain those of the opponents: the player's 850 beats 700, yet top_score does not
    // change.
    EXPECT_EQ(ended->top_score, 700);
    ASSERT_EQ(ended->list.size(), 3u);
    // The player's entry goes in front of the opponents and keeps ranking 0, while theirs start at
    // 1.
    const CompetitionPlayerBean& me = ended->list[0];
    EXPECT_TRUE(me.is_me);
    EXPECT_EQ(me.username, "Me");
    EXPECT_EQ(me.sid, 77);
    EXPECT_EQ(me.country, "KR");
    EXPECT_EQ(me.score, 850);
    EXPECT_EQ(me.play_time, 96);
    EXPECT_EQ(me.ranking, 0);

    const std::vector<CompetitionBean> stored = manager.GetCompetitionList();
    EXPECT_THAT(IdsOf(stored), ElementsAre(42, 41, 40));
    EXPECT_TRUE(stored[1].is_me_finished);
    EXPECT_EQ(stored[1].list.size(), 3u);
    ASSERT_FALSE(stored.empty());
    EXPECT_FALSE(stored[0].is_me_finished);
}

TEST_F(CompetitionTest, ThePlayersEntryTakesTheLongerPlayTimeAndZeroForAnUnreadableStart)
{
    CompetitionBean competition = Competition(1);
    competition.start_time = "2025-03-01 20:55:00";
    // The local time is 21:00:00, five minutes after the start, hence 5 * 60 = 300.
    EXPECT_EQ(manager.GetMeCompetitionPlayerBean(competition).play_time, 300);
    EXPECT_EQ(manager.GetMeCompetitionPlayerBean(competition).score, 0);
    competition.start_time = "yesterday";
    EXPECT_EQ(manager.GetMeCompetitionPlayerBean(competition).play_time, 0);
    // Some 125 years are about 3.9 billion seconds, more than an int can hold, so the play time
    // stops at the largest int.
    competition.start_time = "1900-01-01 00:00:00";
    EXPECT_EQ(manager.GetMeCompetitionPlayerBean(competition).play_time, kIntMax);
}

TEST_F(CompetitionTest, ClearErrorCompetitionDropsUnfinishedOnesButTheCurrent)
{
    manager.AddCompetition(Competition(1, true));
    manager.AddCompetition(Competition(2, false));
    manager.AddCompetition(Competition(3, true));
    manager.AddCompetition(Competition(4, false));
    // This is a separate object with id 2, so the stored entry can be spared only by comparing
    // ids. Entry 4 is unfinished too, but not current, and is dropped.
    manager.setCurrentCompetitionBean(std::make_shared<CompetitionBean>(Competition(2)));
    manager.ClearErrorCompetition();
    EXPECT_THAT(IdsOf(manager.GetCompetitionList()), ElementsAre(3, 2, 1));

    manager.RemoveCompetition(2);
    EXPECT_THAT(IdsOf(manager.GetCompetitionList()), ElementsAre(3, 1));
}

TEST_F(CompetitionTest, StartPlayMatchesAndReplacesAnUnfinishedStoredCompetition)
{
    LogIn();
    // A new match drops the unfinished 8, keeps the finished 7 and goes in front, which leaves 9,
    // 7.
    manager.AddCompetition(Competition(7, true));
    manager.AddCompetition(Competition(8, false));
    const json result = {
        { "competition_id", 9 },
        { "list", json::array({
                      { { "sid", 11 }, { "username", "Kai" }, { "score", 400 }, { "play_time", 150 }, { "country", "JP" } },
                      { { "sid", 12 }, { "username", "Lu" }, { "score", 650 }, { "play_time", 210 }, { "country", "../x" } },
                  }) },
        { "unknown_member", true },
    };
    server.SetReply(kMatchPath, FakeReply::Envelope(1000, result));
    EXPECT_EQ(StartPlay(), true);

    const CapturedRequest request = server.requests().back();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, kMatchPath);
    EXPECT_EQ(request.Header("Authorization"), kToken);
    EXPECT_EQ(request.Header("Content-Type"), "application/json;charset=utf-8");

    const auto& current = manager.currentCompetitionBean();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->competition_id, 9);
    EXPECT_EQ(current->top_score, 650);
    EXPECT_EQ(current->max_play_time, 210);
    ASSERT_EQ(current->list.size(), 2u);
    EXPECT_EQ(current->list[0].ranking, 2);
    EXPECT_EQ(current->list[1].ranking, 1);
    // The country is kept as received; CountryFlag is where a code that is not two or three
    // letters gets refused.
    EXPECT_EQ(current->list[1].country, "../x");
    EXPECT_THAT(IdsOf(manager.GetCompetitionList()), ElementsAre(9, 7));
}

TEST_F(CompetitionTest, AFailedOrUnreadableMatchLeavesEverythingAsItWas)
{
    struct Case {
        const char* label;
        bool loggedIn;
        FakeReply reply;
    };
    // The rows stop at different steps: before the match because there is no login, on the
    // server's error code, on a missing or wrongly typed result, and on a score of 1e11 that does
    // not fit an int.
    const Case cases[] = {
        { "logged out", false, FakeReply::Envelope(1000, json { { "competition_id", 1 } }) },
        { "server failure", true, FakeReply::Envelope(4001, std::nullopt, "busy") },
        { "no result object", true, FakeReply::Envelope(1000) },
        { "result is not an object", true, FakeReply::Envelope(1000, json::array({ 1, 2 })) },
        { "a score out of range", true,
            FakeReply::Envelope(1000, json { { "competition_id", 1 }, { "list", json::array({ { { "score", 1e11 } } }) } }) },
    };
    const auto keep = std::make_shared<CompetitionBean>(Competition(99, true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The store, the current competition and the login carry over from row to row, so each row
        // sets all three again.
        Preferences::DeleteKey(CompetitionManager::kStoreKey);
        manager.AddCompetition(*keep);
        manager.setCurrentCompetitionBean(keep);
        if (c.loggedIn)
            LogIn();
        else
            PlayerInfoCache::INSTANCE().clearLoginStatus();
        server.SetReply(kMatchPath, c.reply);
        EXPECT_EQ(StartPlay(), false);
        // Compares pointers, so replacing the current competition with an equal copy would fail as
        // well.
        EXPECT_EQ(manager.currentCompetitionBean(), keep);
        EXPECT_THAT(IdsOf(manager.GetCompetitionList()), ElementsAre(99));
    }
}

TEST_F(CompetitionTest, AMatchKeepsAtMostFiftyCompetitors)
{
    LogIn();
    // Sends 80 competitors, more than the limit; the match must succeed with a shortened list, not
    // be refused.
    json list = json::array();
    for (int i = 0; i < 80; ++i)
        list.push_back({ { "sid", i }, { "score", i } });
    server.SetReply(kMatchPath, FakeReply::Envelope(1000, json { { "competition_id", 3 }, { "list", list } }));
    EXPECT_EQ(StartPlay(), true);
    EXPECT_EQ(manager.currentCompetitionBean()->list.size(), CompetitionManager::kMaxCompetitors);
}

TEST_F(CompetitionTest, ReportPlaySendsTheResultWithTheLocalWallClockTimestamp)
{
    EXPECT_EQ(CompetitionServerTool::ReportTimestamp(), kNowSeconds + 9 * 3600);

    // Without a login the report is dropped: 20 frames pass and no request goes out.
    MakeTool<CompetitionServerTool>()->ReportPlay(41, 850, 1, 96);
    runtime.StepFrames(20);
    EXPECT_EQ(server.requestCount(), 0u);

    LogIn();
    server.SetReply(kReportPath, FakeReply { 500, "", false });
    // The extra 600 milliseconds show the rounding: 1740830400.6 plus 32400 becomes 1740862801 in
    // the body.
    runtime.clock().SetUtcNow(std::chrono::system_clock::time_point(std::chrono::seconds(kNowSeconds))
        + std::chrono::milliseconds(600));
    // This id is 2^53 + 1, which a double cannot hold; passing through one would turn the last
    // digit into a 2.
    MakeTool<CompetitionServerTool>()->ReportPlay(9007199254740993LL, 850, 1, 96);
    StepUntilRequests(1);
    const CapturedRequest request = server.requests().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body,
        R"({"score":850,"timestamp":1740862801,"ranking":1,"competition_id":9007199254740993,"play_time":96})");
    EXPECT_EQ(request.Header("Authorization"), kToken);
    EXPECT_EQ(request.Header("Content-Type"), "application/json;charset=utf-8");
}

} // namespace
} // namespace Vantrel::testing
