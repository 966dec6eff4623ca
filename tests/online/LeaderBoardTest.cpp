/*
 * Drives the ranking and upload calls against the local server and checks what they leave in the
 * leaderboard cache. A ranking reply is stored under the period and area it was asked for, its
 * own-row score for today also goes to the today's-best hook, and the caller gets a success flag.
 * An upload answers with the server's best score. Most tests log in first, since without a login
 * both calls answer false and send nothing. The clock is set to a known moment so that upload
 * timestamps can be compared exactly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "online/GameplayHooks.h"
#include "online/LeaderBoardCache.h"
#include "online/LeaderBoardContants.h"
#include "online/LeaderBoardServerTool.h"
#include "online/PlayerInfoCache.h"
#include "tests/online/OnlineFixture.h"

namespace Vantrel::testing {
namespace {

using ::testing::ElementsAre;
using json = nlohmann::json;

// Numbers in a reply that do not fit an int end up at one of these two limits.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
// 2025-03-01 12:34:56 UTC.
constexpr std::int64_t kNowSeconds = 1740832496;

// A comparable copy of the four cached fields the tests look at, rank before score. Being a copy,
// it does not change when the cache does.
struct Row {
    int ranking;
    int score;
    std::string username;
    std::string countryIso;

    bool operator==(const Row&) const = default;
};

Row RowOf(const UserRankEntity& entity) { return { entity.ranking, entity.score, entity.username, entity.countryIso }; }

// Keeps a missing list apart from an empty one: null gives nullopt, while a list without entries
// gives an empty vector.
std::optional<std::vector<Row>> RowsOf(const LeaderBoardCache::RankList* list)
{
    if (!list)
        return std::nullopt;
    std::vector<Row> rows;
    for (const UserRankEntity& entity : *list)
        rows.push_back(RowOf(entity));
    return rows;
}

// Found by GoogleTest through the type's namespace, so a failed comparison prints the fields
// instead of raw bytes.
void PrintTo(const Row& row, std::ostream* os)
{
    *os << "{" << row.ranking << ", " << row.score << ", " << row.username << ", " << row.countryIso << "}";
}

class LeaderBoardTest : public OnlineFixture {
protected:
    // The sink records today's best scores in the order the ranking replies report them. It
    // captures this fixture and must not be called after it.
    LeaderBoardTest()
    {
        GameplayHooks::SetTodayBestScoreSink([this](int score) { todayBest.push_back(score); });
        SetClockToNow();
    }

    // A moment with a fraction of a second, which the timestamps cut off.
    void SetClockToNow()
    {
        runtime.clock().SetUtcNow(std::chrono::system_clock::time_point(std::chrono::seconds(kNowSeconds))
            + std::chrono::milliseconds(789));
    }

    // Asks for one view and steps frames until the callback has run. It gives nullopt if no answer
    // came, which differs from an answer of false, and checks that the callback names the view
    // that was asked for.
    std::optional<bool> GetRanking(const std::string& dateType, const std::string& locateType)
    {
        std::optional<bool> answer;
        MakeTool<LeaderBoardServerTool>()->GetRanking(dateType, locateType,
            [&answer, dateType, locateType](const std::string& date, const std::string& locate, bool ok) {
                EXPECT_EQ(date, dateType);
                EXPECT_EQ(locate, locateType);
                answer = ok;
            });
        StepUntil([&] { return answer.has_value(); });
        return answer;
    }

    // Returns the success flag and the best score from the callback, or nullopt if it never ran.
    std::optional<std::pair<bool, int>> Upload(bool originMaxScore, int score)
    {
        std::optional<std::pair<bool, int>> answer;
        MakeTool<LeaderBoardServerTool>()->UploadScore(originMaxScore, score,
            [&answer](bool ok, int maxScore) { answer = std::make_pair(ok, maxScore); });
        StepUntil([&] { return answer.has_value(); });
        return answer;
    }

    std::vector<int> todayBest;
};

// Both answers are read right after the call with no frame stepped, so the callbacks must run
// inside it. A failed upload gives -1 as its best score. The ten frames at the end would let a
// stray request through to the server.
TEST_F(LeaderBoardTest, LoggedOutQueriesAndUploadsAnswerFalseAtOnce)
{
    std::optional<bool> ranking;
    MakeTool<LeaderBoardServerTool>()->GetRanking("daily", "global",
        [&ranking](const std::string&, const std::string&, bool ok) { ranking = ok; });
    EXPECT_EQ(ranking, false);

    std::optional<std::pair<bool, int>> upload;
    MakeTool<LeaderBoardServerTool>()->UploadScore(false, 10,
        [&upload](bool ok, int maxScore) { upload = std::make_pair(ok, maxScore); });
    EXPECT_EQ(upload, std::make_pair(false, -1));
    runtime.StepFrames(10);
    EXPECT_EQ(server.requestCount(), 0u);
}

// The steps share one login and one cache, so their order matters: several expect a list or a name
// left by an earlier step.
TEST_F(LeaderBoardTest, RankingRepliesFillTheCacheViewTheyWereAskedFor)
{
    struct Step {
        const char* label;
        std::string dateType;
        std::string locateType;
        FakeReply reply;
        std::optional<std::string> renameTo;
        bool ok;
        // Nullopt means that the view never received a list.
        std::optional<std::vector<Row>> list;
        Row own;
    };
    const json twoRows = json::array({
        { { "username", "Ada" }, { "score", 900 }, { "ranking", 1 }, { "country", "US" } },
        { { "username", "Bo" }, { "score", 800 }, { "ranking", 2 }, { "country", "KR" } },
    });
    const std::vector<Row> adaAndBo = { { 1, 900, "Ada", "US" }, { 2, 800, "Bo", "KR" } };
    // The own row takes its name from the player's data, so "FromReply" is ignored, and a view
    // without one shows rank 999 and score 0. In the last step 1e12 and -5e12 stop at the int
    // limits, "77" is read as 77, 3.9 is cut to 3, and the entry 42, not being an object, becomes
    // a blank row.
    const Step steps[] = {
        { "today, world: country, own row and list", "daily", "global",
            FakeReply::Envelope(1000,
                json { { "country", { { "code", "KR" }, { "name", "Korea" } } },
                    { "my", { { "max_score", 350 }, { "ranking", 12 }, { "username", "FromReply" } } },
                    { "list", twoRows } }),
            std::nullopt, true, adaAndBo, { 12, 350, "Tester", "" } },
        { "all time, country: an empty list is present", "total", "country",
            FakeReply::Envelope(1000, json { { "list", json::array() } }), std::nullopt, true, std::vector<Row> {},
            { 999, 0, "", "" } },
        { "today, country: no list stays absent; own row takes the current name", "daily", "country",
            FakeReply::Envelope(1000, json { { "my", { { "max_score", 10 }, { "ranking", 3 } } } }), "Renamed", true,
            std::nullopt, { 3, 10, "Renamed", "" } },
        { "an unknown period is the all-time view", "weekly", "global",
            FakeReply::Envelope(1000, json { { "list", json::array({ { { "username", "W" }, { "score", 5 }, { "ranking", 1 } } }) } }),
            std::nullopt, true, std::vector<Row> { { 1, 5, "W", "" } }, { 999, 0, "", "" } },
        { "a failed reply leaves the view as it was", "daily", "global",
            FakeReply::Envelope(4001, json { { "list", json::array() }, { "my", { { "max_score", 1 } } } }, "no"),
            std::nullopt, false, adaAndBo, { 12, 350, "Tester", "" } },
        { "a lower today's best still replaces the stored one", "daily", "global",
            FakeReply::Envelope(1000, json { { "my", { { "max_score", 100 }, { "ranking", 40 } } } }), std::nullopt, true,
            adaAndBo, { 40, 100, "Renamed", "" } },
        { "hostile numbers are clamped, numeric texts read", "daily", "global",
            FakeReply::Envelope(1000,
                json { { "my", { { "max_score", 1e12 }, { "ranking", -5e12 } } },
                    { "list", json::array({ { { "score", "77" }, { "ranking", 3.9 } }, 42 }) } }),
            std::nullopt, true, std::vector<Row> { { 3, 77, "", "" }, { 0, 0, "", "" } },
            { kIntMin, kIntMax, "Renamed", "" } },
    };
    LogIn();
    LeaderBoardCache& cache = LeaderBoardCache::INSTANCE();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        // The new name stays for the later steps, but own rows stored earlier keep the old one:
        // the failed reply still finds "Tester".
        if (step.renameTo)
            PlayerInfoCache::INSTANCE().SetUserName(*step.renameTo);
        server.SetReply("/game-app/kestavo/ranking", step.reply);
        EXPECT_EQ(GetRanking(step.dateType, step.locateType), step.ok);
        EXPECT_EQ(RowsOf(cache.getTargetUserRanks(step.dateType, step.locateType)), step.list);
        EXPECT_EQ(RowOf(*cache.getTargetMyRank(step.dateType, step.locateType)), step.own);
        ASSERT_FALSE(server.requests().empty());
        // The period goes out as given, even "weekly", though its reply is stored as all time.
        EXPECT_EQ(server.requests().back().target,
            "/game-app/kestavo/ranking?rankingType=" + step.locateType + "&periodType=" + step.dateType);
    }
    // Only the first reply carried a country, so the later ones must have left it alone.
    EXPECT_EQ(cache.getCountryName(), "Korea");
    EXPECT_EQ(cache.GetMyCountryIso(), "KR");
    EXPECT_THAT(RowsOf(cache.getGlobalRankList()).value_or(std::vector<Row> {}), ElementsAre(Row { 1, 5, "W", "" }));
    EXPECT_EQ(cache.getTodayLocalRankList(), nullptr);
    // One entry for each successful reply for today with an own row. The 1 in the failed reply is
    // not among them, and the huge score arrives already clamped.
    EXPECT_THAT(todayBest, ElementsAre(350, 10, 100, kIntMax));
}

TEST_F(LeaderBoardTest, RankingRequestsCarryTheRawTokenAndTheJsonContentType)
{
    LogIn();
    server.SetReply("/game-app/kestavo/ranking", FakeReply::Envelope(1000));
    GetRanking(LeaderBoardContants::DateType::TOTAL, LeaderBoardContants::LocateType::COUNTRY);
    const CapturedRequest request = server.requests().back();
    EXPECT_EQ(request.method, "GET");
    // The header is the token itself, with no scheme word in front.
    EXPECT_EQ(request.Header("Authorization"), kToken);
    EXPECT_EQ(request.Header("Content-Type"), "application/json;charset=utf-8");
}

// An own row is handed out as a shared object, so a change made through it is seen by the next
// reader. An update puts a new object in its place, and the old one keeps its 4242.
TEST_F(LeaderBoardTest, TheCacheHandsOutItsOwnRowsAndReplacesOwnRowsWhole)
{
    LeaderBoardCache cache;
    LeaderBoardCache::RankRow before = cache.getMyGlobalRank();
    before->score = 4242;
    EXPECT_EQ(cache.getMyGlobalRank()->score, 4242);
    cache.updateMyGlobalRank(10, 2);
    EXPECT_EQ(before->score, 4242);
    EXPECT_EQ(cache.getMyGlobalRank()->score, 10);

    const LeaderBoardCache::RankList rows = { UserRankEntity { 1, 5, "x", "" } };
    cache.updateTodayLocalRankList(nullptr);
    EXPECT_EQ(cache.getTodayLocalRankList(), nullptr);
    cache.updateTodayLocalRankList(&rows);
    LeaderBoardCache::RankList* list = cache.getTodayLocalRankList();
    ASSERT_NE(list, nullptr);
    (*list)[0].score = 6;
    // An area other than "global" is read as the country view, and the change made through the
    // list pointer shows here.
    EXPECT_EQ(cache.getTargetUserRanks("daily", "elsewhere")->at(0).score, 6);
}

TEST_F(LeaderBoardTest, UploadTimestampIsTheExactSecondOrFourteenDaysEarlierThroughAFloat)
{
    EXPECT_EQ(LeaderBoardServerTool::UploadTimestamp(false), kNowSeconds);
    const std::int64_t resent = LeaderBoardServerTool::UploadTimestamp(true);
    // Fourteen days are 1209600 seconds, which gives 1739622896. A float of this size holds only
    // multiples of 128, and the nearest is 1739622912, 16 seconds later.
    EXPECT_EQ(resent, 1739622912);
    EXPECT_EQ(resent % 128, 0);
}

TEST_F(LeaderBoardTest, UploadScoreSendsScoreAndTimestampAndAnswersTheServersBest)
{
    struct Case {
        const char* label;
        bool originMaxScore;
        FakeReply reply;
        std::string body;
        std::pair<bool, int> answer;
    };
    // The first case sends 4321 and gets 5000 back, so the answer is the server's value and not
    // the one sent. A success without `max_score` counts as 0, while a failure gives -1.
    const Case cases[] = {
        { "new score", false, FakeReply::Envelope(1000, json { { "max_score", 5000 } }),
            R"({"score":4321,"timestamp":1740832496})", { true, 5000 } },
        { "re-sent best", true, FakeReply::Envelope(1000, json { { "max_score", 4321 } }),
            R"({"score":4321,"timestamp":1739622912})", { true, 4321 } },
        { "no max_score", false, FakeReply::Envelope(1000), R"({"score":4321,"timestamp":1740832496})", { true, 0 } },
        { "failure", false, FakeReply { 500, "", false }, R"({"score":4321,"timestamp":1740832496})", { false, -1 } },
    };
    LogIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        server.SetReply("/game-app/kestavo/upload-score", c.reply);
        // Waiting for the previous answer steps frames, so the clock is set again to get the same
        // timestamp in each case.
        SetClockToNow();
        EXPECT_EQ(Upload(c.originMaxScore, 4321), c.answer);
        const CapturedRequest request = server.requests().back();
        EXPECT_EQ(request.method, "POST");
        // Compared as text, so the order of the keys and the lack of spaces count too.
        EXPECT_EQ(request.body, c.body);
        EXPECT_EQ(request.Header("Authorization"), kToken);
        EXPECT_EQ(request.Header("Content-Type"), "application/json;charset=utf-8");
    }
}

} // namespace
} // namespace Vantrel::testing
