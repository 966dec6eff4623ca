// The leaderboard popup against the local game server: the four views (today or all time,
// world or country) from recorded replies with the player's own row first, the tabs' events
// and requests, the rank texts and flags, the offline and failed views, and the name editor.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/InputField.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/Toasts.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/tween/Tween.h"
#include "gameplay/PlaySceneServices.h"
#include "online/AccountServerTool.h"
#include "online/LeaderBoardCache.h"
#include "online/LeaderBoardInnerPanel.h"
#include "online/LeaderBoardItem.h"
#include "online/LeaderBoardLoading.h"
#include "online/LeaderBoardPopupHandler.h"
#include "online/LeaderBoardPopupLayout.h"
#include "online/LeaderBoardServerTool.h"
#include "online/PlayerInfoCache.h"
#include "tests/online/OnlineFixture.h"

namespace Vantrel::testing {
namespace {

using json = nlohmann::json;
using Strings = std::vector<std::string>;

// The keys are those of one element in the `list` array of a ranking reply; `score` and `rank` are
// sent as numbers.
json Entry(const std::string& name, int score, int rank, const std::string& country)
{
    return { { "username", name }, { "score", score }, { "ranking", rank }, { "country", country } };
}

// One recorded reply per view: the own row's score and rank, and the list.
FakeReply ViewReply(const std::string& target)
{
    // The view is read back from the request's own query, so one handler serves all four views,
    // and a panel that asked for the wrong view would show the wrong rows. Any other period counts
    // as all time, and any other ranking type as country.
    const bool today = target.find("periodType=daily") != std::string::npos;
    const bool world = target.find("rankingType=global") != std::string::npos;
    // "Tester" stands in today's world list at rank 2 while the own row below says rank 12, so the
    // first view proves that the panel adds the own row without looking for the player in the
    // list.
    json list = json::array();
    if (world && today)
        list = { Entry("Ada", 900, 1, "US"), Entry("Tester", 350, 2, "KR") };
    else if (world)
        list = { Entry("Ada", 9000, 1, "US"), Entry("Bo", 8000, 2, "KR"), Entry("Cy", 7000, 3, "DE") };
    else if (today)
        list = json::array();
    else
        list = { Entry("Bo", 8000, 1, "KR") };
    // The own score depends on the period alone and the own rank on the area alone, so each view
    // has its own pair: 350 and 12, 1200 and 12, 1200 and 4, 350 and 4.
    const int ownScore = today ? 350 : 1200;
    return FakeReply::Envelope(1000,
        json { { "country", { { "code", "KR" }, { "name", "Korea" } } },
            { "my", { { "max_score", ownScore }, { "ranking", world ? 12 : 4 } } }, { "list", list } });
}

// Holds one popup for a whole test, along with the statistics events it sent. Tests open and close
// that popup, step frames until the server or the log shows progress, then read the texts and
// active flags of the panel.
class LeaderBoardScreenTest : public OnlineFixture {
protected:
    // The base fixture is built first, so `server` is ready to take a handler here. A test that
    // needs other replies puts its own handler on the same path.
    LeaderBoardScreenTest()
    {
        engine::NativeRegistry::Register(engine::Toasts::CreateClass());
        PlaySceneServices::Hooks hooks;
        // The hook keeps a pointer to this fixture, so it must not be called once the fixture is
        // gone.
        hooks.statsEvent = [this](const std::string& name) { events.push_back(name); };
        PlaySceneServices::Install(std::move(hooks));
        server.SetHandler(LeaderBoardServerTool::kRankingPath,
            [](const CapturedRequest& request) { return ViewReply(request.target); });
    }

    // With the name flag set, opening the popup goes straight to loading the ranking; with it
    // cleared, the name editor comes up instead.
    void LogInNamed()
    {
        LogIn();
        PlayerInfoCache::INSTANCE().SetHasEditUserName(true);
    }

    // Builds the popup on the first call only. Later calls enter the same objects again, so a
    // panel pointer from an earlier call stays usable, and whatever the panel kept, such as pooled
    // rows, is carried over.
    LeaderBoardInnerPanel* Open()
    {
        if (!root) {
            // The scope closes at the end of this block, so the whole tree is built before
            // OnEnterPopup runs on it.
            engine::World::BuildScope scope;
            root = engine::World::Create(LeaderBoardInnerPanel::kPopupName);
            LeaderBoardPopupLayout::Build(*root);
        }
        auto* handler = root->GetComponent<LeaderBoardPopupHandler>();
        handler->OnEnterPopup({});
        return handler->innerPanel->GetComponent<LeaderBoardInnerPanel>();
    }
    // Leaves the popup but keeps its objects for the next Open. It needs an earlier Open, as
    // `root` is null until then.
    void Close() { root->GetComponent<LeaderBoardPopupHandler>()->OnLeavePopup(); }

    // Steps until the rows show, and a few frames more.
    Strings RowsAfterReply(LeaderBoardInnerPanel& panel, std::size_t requests)
    {
        // `requests` is the total since the test began, so callers pass a running count. It is
        // waited for first because rows alone do not prove that the new view was asked for.
        StepUntilRequests(requests);
        StepUntil([&] { return !panel.rowViews.empty(); });
        runtime.StepFrames(3);
        return Rows(panel);
    }
    // Gives each row as "rank name score" in the order of `rowViews`, for example "12 Me 350". The
    // rank text is filled in even where a medal covers for it, so first place reads "1 Ada 900".
    static Strings Rows(const LeaderBoardInnerPanel& panel)
    {
        Strings rows;
        for (const auto& row : panel.rowViews)
            rows.push_back(row->orderTv->text() + " " + row->userNameTv->text() + " " + row->scoreTv->text());
        return rows;
    }

    // Counts over the whole log so far, so a caller takes a count before the action and waits for
    // it to grow. This marks the end of an attempt that leaves no rows to wait for.
    std::size_t LogCount(const std::string& part) const
    {
        std::size_t count = 0;
        for (const auto& line : log.lines())
            count += line.text.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    // Null until the first Open, then the same popup to the end of the test.
    engine::SceneObject* root = nullptr;
    Strings events;
};

// Each step changes one of the two choices, so the panel has to keep the other: the country tab,
// for instance, stays on all time. The steps run on one panel and each sends one request.
TEST_F(LeaderBoardScreenTest, FourViewsShowTheirRowsWithTheOwnRowFirst)
{
    LogInNamed();
    LeaderBoardInnerPanel* panel = Open();
    struct Step {
        const char* view;
        // Null for the first view, which Open loads by itself.
        void (LeaderBoardInnerPanel::*tap)();
        const char* event;
        Strings rows;
    };
    const Step steps[] = {
        { "today, world: the player in the list too", nullptr, "lb_func_btn_click",
            { "12 Me 350", "1 Ada 900", "2 Tester 350" } },
        { "all time, world", &LeaderBoardInnerPanel::onClickTotal, "lb_world_total_query",
            { "12 Me 1200", "1 Ada 9000", "2 Bo 8000", "3 Cy 7000" } },
        { "all time, country", &LeaderBoardInnerPanel::onClickLocateCountry, "lb_local_total_query",
            { "4 Me 1200", "1 Bo 8000" } },
        { "today, country: an empty list leaves the own row", &LeaderBoardInnerPanel::onClickDaliy,
            "lb_local_today_query", { "4 Me 350" } },
    };
    std::size_t requests = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.view);
        if (step.tap)
            (panel->*step.tap)();
        // The expected total goes up by one with each step, from 1 to 4.
        EXPECT_EQ(RowsAfterReply(*panel, ++requests), step.rows);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), step.event);
        EXPECT_TRUE(panel->rankPanel->activeSelf());
        EXPECT_FALSE(panel->errorText->activeSelf());
    }
    // The last step leaves the panel on today and country, so the name from the reply shows in
    // place of the world label.
    EXPECT_EQ(panel->countryText->text(), "Korea");
    EXPECT_TRUE(panel->countryText->sceneObject()->activeSelf());
    EXPECT_FALSE(panel->worldText->sceneObject()->activeSelf());
    EXPECT_EQ(panel->todayBtn->transform().localScale().x, 1.0f);
    EXPECT_EQ(panel->totalBtn->transform().localScale().x, 1.0f) << "unselected, not mirrored";

    // The tab of the current view does nothing.
    const std::size_t eventsBefore = events.size();
    panel->onClickDaliy();
    panel->onClickLocateCountry();
    // Twenty frames give a request sent by mistake the time to reach the server, where the count
    // must still be 4.
    runtime.StepFrames(20);
    EXPECT_EQ(events.size(), eventsBefore);
    EXPECT_EQ(server.requestCount(), requests);

    // Reopened, the popup shows the cached view at once, then refreshes it.
    Close();
    Open();
    // No frame is stepped between Open and this check, so the row cannot have come from a new
    // reply.
    EXPECT_EQ(Rows(*panel), (Strings { "4 Me 350" }));
    EXPECT_FALSE(panel->loadingImg->activeSelf());
}

// The request for today's view gets no reply and stays open while another tab is tapped. It must
// neither block the second request nor keep its rows from showing.
TEST_F(LeaderBoardScreenTest, AReplyForAViewLeftBehindIsDropped)
{
    LogInNamed();
    server.SetHandler(LeaderBoardServerTool::kRankingPath, [](const CapturedRequest&) { return FakeReply::Hang(); });
    LeaderBoardInnerPanel* panel = Open();
    // The handler is swapped only after the first request has arrived, so that one hangs and the
    // next one is answered.
    StepUntilRequests(1);
    server.SetHandler(LeaderBoardServerTool::kRankingPath,
        [](const CapturedRequest& request) { return ViewReply(request.target); });
    panel->onClickTotal();
    EXPECT_EQ(RowsAfterReply(*panel, 2), (Strings { "12 Me 1200", "1 Ada 9000", "2 Bo 8000", "3 Cy 7000" }));
}

// A reply that hangs holds the panel in its loading state for as long as the test needs to watch
// the spinner.
TEST_F(LeaderBoardScreenTest, TheSpinnerTurnsWhileLoadingAndItsTweenEndsWhenHidden)
{
    LogInNamed();
    server.SetHandler(LeaderBoardServerTool::kRankingPath, [](const CapturedRequest&) { return FakeReply::Hang(); });
    LeaderBoardInnerPanel* panel = Open();
    StepUntilRequests(1);
    ASSERT_TRUE(panel->loadingImg->activeSelf());
    EXPECT_FALSE(panel->loadingText->activeSelf());
    ASSERT_NE(panel->loadingImg->GetComponent<LeaderBoardLoading>(), nullptr);
    auto* image = panel->loadingImg->GetComponent<engine::SpriteRenderer>();
    const std::string before = image->spriteName();
    // Half a loop moves the ring two of its four frames on, such as from 1 to 3. A whole loop
    // would come back to the same frame and prove nothing.
    runtime.AdvanceSeconds(LeaderBoardLoading::kLoopSeconds / 2);
    EXPECT_NE(image->spriteName(), before) << "half a loop later, another frame";

    const engine::Vec3 end { 0.5f, 0.25f, 0.0f };
    // The tween is set to last sixty seconds, so finding the image at `end` as soon as the rows
    // are there means that hiding it completed the tween, not that the tween ran its course.
    engine::Tween::LocalMove(*panel->loadingImg, end, 60.0f);
    server.SetHandler(LeaderBoardServerTool::kRankingPath,
        [](const CapturedRequest& request) { return ViewReply(request.target); });
    panel->onClickTotal();
    // The own row and the three of the all-time world list.
    EXPECT_EQ(RowsAfterReply(*panel, 2).size(), 4u);
    EXPECT_FALSE(panel->loadingImg->activeSelf());
    EXPECT_FALSE(panel->loadingText->activeSelf());
    EXPECT_EQ(panel->loadingImg->transform().localPosition(), end) << "the tween was completed, not left";
}

// The cases run one after the other on the same popup, so each also shows that the panel gets out
// of the state the case before left it in.
TEST_F(LeaderBoardScreenTest, WithoutLoginOrReplyTheErrorShowsUnlessRowsAreCached)
{
    struct Case {
        const char* what;
        FakeReply login;
        FakeReply ranking;
        bool cached;
        bool error;
        Strings rows;
    };
    // The first case stops at the login and the second gets past it but fails on the ranking. The
    // third fails like the first, yet cached rows take the place of the error view.
    const Case cases[] = {
        { "offline: the login fails", FakeReply { 500, "down" }, FakeReply::Envelope(1000), false, true, {} },
        { "a 500 for the ranking", FakeReply::Envelope(1000, json { { "token", kToken } }), FakeReply { 500, "" },
            false, true, {} },
        { "cached rows stay when the login fails", FakeReply { 500, "down" }, FakeReply::Envelope(1000), true,
            false, { "2 Me 5", "1 Zed 9" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cache and player data are singletons that outlive a case. Without this, the token from
        // the second case would still be there in the third, which has to start logged out.
        LeaderBoardCache::ResetInstance();
        PlayerInfoCache::INSTANCE().Save(0, "", "", "", 0, "");
        // Set so that the panel goes for the ranking and not for the name editor.
        PlayerInfoCache::INSTANCE().SetHasEditUserName(true);
        if (c.cached) {
            // The entity takes rank before score, while the update for the own row takes score
            // before rank: 5 and 2 show as "2 Me 5".
            const LeaderBoardCache::RankList list = { UserRankEntity { 1, 9, "Zed", "US" } };
            LeaderBoardCache::INSTANCE().updateTodayGlobalRank(&list);
            LeaderBoardCache::INSTANCE().updateMyTodayGlobalRank(5, 2);
        }
        server.SetReply(AccountServerTool::kDeviceLoginPath, c.login);
        // The reply is copied into the handler, which therefore does not depend on the case table.
        server.SetHandler(LeaderBoardServerTool::kRankingPath, [reply = c.ranking](const CapturedRequest&) { return reply; });
        // An attempt ends with one of two log lines, depending on whether the login or the ranking
        // failed, so both are counted together. The count is taken before Open, or an answer
        // logged during it would be missed.
        const std::size_t answers = LogCount("GetRanking result") + LogCount("autoLogin result false");
        const std::size_t toastsBefore = engine::Toasts::History().size();
        LeaderBoardInnerPanel* panel = Open();
        StepUntil([&] { return LogCount("GetRanking result") + LogCount("autoLogin result false") > answers; });
        runtime.StepFrames(3);
        EXPECT_EQ(panel->errorText->activeSelf(), c.error);
        EXPECT_EQ(panel->retryButton->activeSelf(), c.error);
        EXPECT_FALSE(panel->loadingImg->activeSelf());
        EXPECT_EQ(Rows(*panel), c.rows);
        const std::size_t toasts = engine::Toasts::History().size();
        EXPECT_EQ(toasts, toastsBefore) << "the first failure is told by the error view alone";
        if (c.error) {
            // RETRY failing again says so, so the tap is not taken for one that did nothing.
            const std::size_t retried = LogCount("GetRanking result") + LogCount("autoLogin result false");
            // The tap is sent by method name, so this also fails if the panel no longer answers to
            // that name, which a direct call would not show.
            panel->sceneObject()->SendMessage("onClickRetry");
            StepUntil([&] { return LogCount("GetRanking result") + LogCount("autoLogin result false") > retried; });
            runtime.StepFrames(3);
            EXPECT_TRUE(panel->errorText->activeSelf());
            // Exactly one toast more than after the first failure, which added none.
            ASSERT_EQ(engine::Toasts::History().size(), toasts + 1);
            EXPECT_EQ(engine::Toasts::History().back(), LeaderBoardInnerPanel::kRetryFailedToast);
        }
        Close();
    }
}

// Covers the rank text by itself first, then one row object filled again and again with different
// data.
TEST_F(LeaderBoardScreenTest, RowsShowRanksFlagsAndNamesAsPlainText)
{
    // Ranks up to 10000 are written out. Above that the rank is divided by 1000 without rounding
    // up, so 12345 gives "12K+" and 10001 gives "10K+". Zero shows as a dash, and the last value
    // is too large for 32 bits.
    const std::pair<std::int64_t, const char*> ranks[] = {
        { 0, "-" }, { 37, "37" }, { 10000, "10000" }, { 10001, "10K+" }, { 12345, "12K+" },
        { std::int64_t { 5000000000 }, "5000000K+" },
    };
    for (const auto& [rank, text] : ranks)
        EXPECT_EQ(LeaderBoardItem::RankText(rank), text) << rank;

    // Gives KR a flag picture, borrowed from the star, while ZZ gets none. Get returns a const
    // sprite, hence the cast.
    engine::Sprites::Register("Image/countryflag/KR",
        [] { return std::const_pointer_cast<engine::Sprite>(engine::Sprites::Get("icon_star")); });
    engine::SceneObject* content = engine::World::Create("content");
    // One row serves all the cases, so each must also undo the last: the medal of rank 3 has to go
    // for rank 4, and the KR flag has to go for ZZ.
    LeaderBoardItem* row = LeaderBoardPopupLayout::BuildRow(*content);
    struct Case {
        std::int64_t rank;
        std::string name;
        std::string country;
        bool isMe;
        std::string medal; // empty: the rank shows as text
        bool flag;
        std::string shownName;
        std::string shownRank;
    };
    // Markup in a name stays as typed while the line break is dropped, a country that is not a
    // plain code shows no flag, and the own row reads "Me" whatever name it is given. The last
    // case brings a medal back after rows without one.
    const Case cases[] = {
        { 1, "Ada", "KR", false, "Image/leaderboard/lb_rank_1", true, "Ada", "1" },
        { 2, "Bo", "KR", false, "Image/leaderboard/lb_rank_2", true, "Bo", "2" },
        { 3, "Cy", "KR", false, "Image/leaderboard/lb_rank_3", true, "Cy", "3" },
        { 4, "Di", "KR", false, "", true, "Di", "4" },
        { 37, "Bo", "ZZ", false, "", false, "Bo", "37" },
        { 37, "<b>Cy</b>\nx", "../KR", false, "", false, "<b>Cy</b>x", "37" },
        { 10001, "Tester", "KR", true, "", true, "Me", "10K+" },
        { 2, "Tester", "KR", true, "Image/leaderboard/lb_rank_2", true, "Me", "2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownName + " " + c.shownRank);
        LeaderBoardRowData data;
        data.order = c.rank;
        data.userName = c.name;
        // The largest 64-bit value shows that a score, unlike a rank, is neither shortened nor
        // narrowed to 32 bits.
        data.score = std::numeric_limits<std::int64_t>::max();
        data.countryIso = c.country;
        data.isMe = c.isMe;
        row->initItemData(1, data);
        EXPECT_EQ(row->orderImg->sceneObject()->activeSelf(), !c.medal.empty());
        if (!c.medal.empty()) {
            EXPECT_EQ(row->orderImg->spriteName(), c.medal);
        }
        EXPECT_EQ(row->orderTv->sceneObject()->activeSelf(), c.medal.empty());
        // Checked for medal rows too: the text is set to "1" even though its object is hidden.
        EXPECT_EQ(row->orderTv->text(), c.shownRank);
        EXPECT_EQ(row->countryFlag->sceneObject()->activeSelf(), c.flag);
        EXPECT_EQ(row->userNameTv->text(), c.shownName);
        EXPECT_EQ(row->scoreTv->text(), "9223372036854775807");
    }
}

// The medals are three different pictures, none of them the generic star, and the popup's
// start-up registration leaves them as they are.
TEST_F(LeaderBoardScreenTest, TheThreeMedalsAreTheirOwnPictures)
{
    LeaderBoardPopupLayout::Register();
    // Compares what is drawn and not the sprite's name, so two names for one picture would count
    // as equal. Pixels are taken row by row, each packed into one number with red in the top byte.
    auto pixels = [](const std::string& name) {
        const engine::Image& image = engine::Sprites::Get(name)->image();
        std::vector<std::uint32_t> all;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const engine::Rgba8 p = image.GetPixel(x, y);
                // Red is widened before the shift, because as a plain int a value of 128 or more
                // moved up by 24 bits would run into the sign bit. The other channels stay below
                // it.
                all.push_back((std::uint32_t { p.r } << 24) | (p.g << 16) | (p.b << 8) | p.a);
            }
        return all;
    };
    const auto star = pixels("icon_star");
    std::vector<std::vector<std::uint32_t>> medals;
    for (int rank = 1; rank <= 3; ++rank) {
        medals.push_back(pixels(LeaderBoardItem::kRankSpritePrefix + std::to_string(rank)));
        EXPECT_NE(medals.back(), star) << rank;
    }
    ASSERT_FALSE(medals.empty());
    EXPECT_NE(medals[0], medals[1]);
    EXPECT_NE(medals[1], medals[2]);
    EXPECT_NE(medals[0], medals[2]);
    // Only the first three ranks have a medal; rank 4 falls back to text.
    EXPECT_FALSE(engine::Sprites::Exists(LeaderBoardItem::kRankSpritePrefix + std::string("4")));
}

// Each rebuild (a reply, a tab) takes its rows from the pool: no row object is made while an
// idle one waits, the idle ones are hidden, and the own-row item stays hidden.
TEST_F(LeaderBoardScreenTest, RowsAreReusedAcrossRebuilds)
{
    LogInNamed();
    LeaderBoardInnerPanel* panel = Open();
    // Gathers each row object seen so far. A reused object is already in the set, so the size
    // grows only when a new one was made.
    std::set<engine::SceneObject*> made;
    // Returns the objects now in use, and checks on the way that each is active and sits directly
    // under the scroll content, also after it has been idle.
    auto shown = [&] {
        std::set<engine::SceneObject*> objects;
        for (const auto& row : panel->rowViews) {
            objects.insert(row->sceneObject());
            EXPECT_TRUE(row->sceneObject()->activeSelf());
            EXPECT_EQ(row->sceneObject()->transform().parent(), &panel->scrollContent->transform());
        }
        return objects;
    };
    struct Step {
        const char* view;
        void (LeaderBoardInnerPanel::*tap)();
        std::size_t rows;
        // The highest row count up to this step, since a new object is made only when no idle one
        // is left.
        std::size_t objectsEver;
    };
    // With the own row counted, the views need 3, 4, 2 and 4 rows. The third leaves two objects
    // idle and the fourth takes both back.
    const Step steps[] = {
        { "today, world", nullptr, 3, 3 },
        { "all time, world: one more row is made", &LeaderBoardInnerPanel::onClickTotal, 4, 4 },
        { "all time, country: two rows, two idle", &LeaderBoardInnerPanel::onClickLocateCountry, 2, 4 },
        { "all time, world again: nothing new", &LeaderBoardInnerPanel::onClickLocateWorld, 4, 4 },
    };
    std::size_t requests = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.view);
        if (step.tap)
            (panel->*step.tap)();
        EXPECT_EQ(RowsAfterReply(*panel, ++requests).size(), step.rows);
        const std::set<engine::SceneObject*> now = shown();
        made.insert(now.begin(), now.end());
        EXPECT_EQ(made.size(), step.objectsEver);
        for (const auto& idle : panel->leaderBoardItemViewPool.idleRowObjects) {
            ASSERT_TRUE(idle);
            EXPECT_FALSE(idle->sceneObject()->activeSelf());
        }
        // Objects in use and idle ones must add up to those ever made, for example 2 idle and 2
        // shown of 4, so none is lost or kept twice.
        EXPECT_EQ(panel->leaderBoardItemViewPool.idleRowObjects.size(), step.objectsEver - step.rows);
        EXPECT_FALSE(panel->myLeaderBoardItem->sceneObject()->activeSelf());
    }
}

// The cases build on each other: the third takes row 0 away, and only then can the fourth find row
// 1 in front.
TEST_F(LeaderBoardScreenTest, ArrangeRowsRecyclesTheFirstRowOnceItIsWellAboveTheView)
{
    LogInNamed();
    LeaderBoardInnerPanel* panel = Open();
    ASSERT_EQ(RowsAfterReply(*panel, 1).size(), 3u);
    const std::size_t idle = panel->leaderBoardItemViewPool.idleRowObjects.size();
    struct Case {
        const char* what;
        float offset;
        bool result;
        std::size_t rowsAfter;
    };
    // The first row's centre sits half a row below the content's top.
    const Case cases[] = {
        { "at the top, row 0 first: nothing before it", 0.0f, false, 3 },
        { "between the two marks", 2.0f, false, 3 },
        { "well above: recycled", 2.6f, true, 2 },
        { "near the top with row 1 first: rows before it wanted", 1.0f, true, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(panel->ArrangeRows(c.offset), c.result);
        EXPECT_EQ(panel->rowViews.size(), c.rowsAfter);
    }
    ASSERT_FALSE(panel->rowViews.empty());
    // Rows are numbered from zero, so number 1 in front means that row 0 is the one that went.
    EXPECT_EQ(panel->rowViews.front()->rawNum, 1);
    EXPECT_EQ(panel->leaderBoardItemViewPool.idleRowObjects.size(), idle + 1);
}

// Whatever the confirm meets, the panel must end in a state the player can act on: the editor
// still open, the rows, or the error view.
TEST_F(LeaderBoardScreenTest, TheNameEditorNeverHangs)
{
    struct Case {
        const char* what;
        std::string name;
        FakeReply reply;
        bool endSession;
        // Null means that no toast may appear.
        const char* toast;
        bool editorAfter;
        bool namedAfter;
        bool rowsAfter;
    };
    // A name the server refuses closes the editor and still loads the ranking, but the name flag
    // stays cleared. An ended session gives the error view in both cases, with a toast only when
    // it had ended before the confirm.
    const Case cases[] = {
        { "empty name refused", "", FakeReply::Envelope(1000), false, LeaderBoardInnerPanel::kEmptyNameToast, true,
            false, false },
        { "ok", "Nova", FakeReply::Envelope(1000), false, nullptr, false, true, true },
        { "taken: the ranking still loads", "Taken", FakeReply::Envelope(4100, std::nullopt, "taken"), false,
            nullptr, false, false, true },
        { "session ended on the server", "Late", FakeReply::Envelope(5002), false, nullptr, false, false, false },
        { "session ended before the confirm", "Gone", FakeReply::Envelope(1000), true,
            LeaderBoardInnerPanel::kSessionEndedToast, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LeaderBoardCache::ResetInstance();
        // Logs in anew each time, and clears the flag next so that Open brings up the editor.
        LogIn();
        PlayerInfoCache::INSTANCE().SetHasEditUserName(false);
        server.SetReply(AccountServerTool::kModifyPath, c.reply);
        const std::size_t toasts = engine::Toasts::History().size();
        LeaderBoardInnerPanel* panel = Open();
        ASSERT_TRUE(panel->editNamePopup->activeSelf());
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), "lb_edit_name_pop_show");
        // The session ends after the editor has opened, so it is the confirm that first meets the
        // missing login.
        if (c.endSession)
            PlayerInfoCache::INSTANCE().Save(0, "", "", "", 0, "");
        panel->onEndEditName(c.name);
        const std::size_t answers = LogCount("GetRanking result");
        panel->onClickConfirmName();
        // Waits for whichever outcome comes first. An empty name leads to neither, so that case
        // gets a short wait of 20 frames instead of the full limit.
        StepUntil([&] { return LogCount("GetRanking result") > answers || panel->errorText->activeSelf(); },
            c.name.empty() ? 20 : kMaxFrames);
        runtime.StepFrames(5);
        EXPECT_EQ(panel->editNamePopup->activeSelf(), c.editorAfter);
        EXPECT_EQ(PlayerInfoCache::INSTANCE().HasEditUserName(), c.namedAfter);
        EXPECT_EQ(!panel->rowViews.empty(), c.rowsAfter);
        // Only the two cases with an ended session get here.
        if (!c.editorAfter && !c.rowsAfter) {
            EXPECT_TRUE(panel->errorText->activeSelf()) << "an ended session shows the error view";
        }
        const Strings shown = engine::Toasts::History();
        // When no new toast was added, the comparison is made with an empty text, so an old toast
        // with the right words cannot pass for a new one.
        if (c.toast)
            EXPECT_EQ(shown.size() > toasts ? shown.back() : "", c.toast);
        else
            EXPECT_EQ(shown.size(), toasts);
        Close();
    }
}

// Goes the player's way, with clicks and typing, where the test before calls the panel's methods
// directly.
TEST_F(LeaderBoardScreenTest, TheNameTypedIntoTheEditorsFieldIsTheNameSent)
{
    struct Case {
        const char* what;
        std::string typed;
        std::string sent; // empty: nothing is sent
    };
    // The long name is cut after 16 characters, spaces included. A line break is left out and the
    // text after it is kept.
    const Case cases[] = {
        { "a plain name", "Nova", "Nova" },
        { "cut at the editor's limit", "A name far too long for a row", "A name far too l" },
        { "quotes and slashes stay text", "a\"b\\c/../d", "a\"b\\c/../d" },
        { "a line break is refused", "Two\nLines", "TwoLines" },
        { "nothing typed", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LeaderBoardCache::ResetInstance();
        LogIn();
        PlayerInfoCache::INSTANCE().SetHasEditUserName(false);
        server.SetReply(AccountServerTool::kModifyPath, FakeReply::Envelope(1000));
        LeaderBoardInnerPanel* panel = Open();
        ASSERT_TRUE(panel->editNamePopup->activeSelf());
        engine::InputField* field = panel->editNameInput.get();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->characterLimit, LeaderBoardPopupLayout::kNameLimit);
        // Clears what the field already holds, so that the name sent is made of the typed text
        // alone.
        field->SetText("");
        // Typing goes to the field that has the focus, so the click has to come first.
        engine::PointerDispatcher::SimulateClick(field->sceneObject());
        ASSERT_TRUE(field->isFocused());
        engine::InputField::TypeIntoFocused(c.typed);
        // Marks where this case's requests begin, so that a name sent by an earlier case is not
        // taken for this one.
        const std::size_t before = server.requests().size();
        const std::size_t answers = LogCount("GetRanking result");
        // Looked up by object name, so the layout has to keep a child called "confirm" in the
        // editor.
        engine::Transform* confirm = panel->editNamePopup->transform().Find("confirm");
        ASSERT_NE(confirm, nullptr);
        engine::PointerDispatcher::SimulateClick(confirm->sceneObject());
        EXPECT_FALSE(field->isFocused()) << "the confirm ends the editing";
        if (c.sent.empty()) {
            runtime.StepFrames(5);
            EXPECT_TRUE(panel->editNamePopup->activeSelf());
            ASSERT_FALSE(engine::Toasts::History().empty());
            EXPECT_EQ(engine::Toasts::History().back(), LeaderBoardInnerPanel::kEmptyNameToast);
        } else {
            EXPECT_TRUE(StepUntil([&] { return LogCount("GetRanking result") > answers; }));
            std::optional<std::string> body;
            const auto requests = server.requests();
            for (std::size_t i = before; i < requests.size(); ++i)
                if (requests[i].path == AccountServerTool::kModifyPath)
                    body = requests[i].body;
            ASSERT_TRUE(body.has_value());
            // Compared after parsing, because quotes and backslashes are escaped in the body and
            // must come out as they were typed.
            EXPECT_EQ(nlohmann::json::parse(*body).at("username"), c.sent);
            EXPECT_EQ(PlayerInfoCache::INSTANCE().UserName(), c.sent);
        }
        Close();
    }
}

} // namespace
} // namespace Vantrel::testing
