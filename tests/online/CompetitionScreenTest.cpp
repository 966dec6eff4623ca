// The competition popup: running and finished competitions with their clock, the trains'
// places on the track at 0, mid and top score (64-bit, no overflow), the prize box granted
// once per competition id, and the runner icons the play scene's strip uses.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/Toasts.h"
#include "engine/render/Sprites.h"
#include "framework/DateText.h"
#include "gameplay/PlaySceneServices.h"
#include "online/CompetitionIconHandler.h"
#include "online/CompetitionManager.h"
#include "online/CompetitionPlayerItemHandler.h"
#include "online/CompetitionPopupHandler.h"
#include "online/CompetitionPopupLayout.h"
#include "tests/online/OnlineFixture.h"

namespace Vantrel::testing {
namespace {

using Strings = std::vector<std::string>;

// Rows with this sid count as the player's own; the prize test tells the player's box from Ada's
// by it, as Runner does not set is_me.
constexpr std::int64_t kMySid = 77;

CompetitionPlayerBean Runner(std::int64_t sid, const std::string& name, int score, const std::string& country)
{
    CompetitionPlayerBean bean;
    bean.sid = sid;
    bean.username = name;
    bean.score = score;
    bean.play_time = 300;
    bean.country = country;
    return bean;
}

class CompetitionScreenTest : public OnlineFixture {
protected:
    CompetitionScreenTest()
    {
        engine::NativeRegistry::Register(engine::Toasts::CreateClass());
        // A fixed clock makes the start times below, and so the elapsed time on show, the same on
        // each run.
        runtime.clock().SetUtcNow(DateText::FromLocal({ 2026, 6, 1, 12, 0, 0 }));
        PlaySceneServices::Hooks hooks;
        // Collects the names of the stats events, by which the tests count prizes. The hook holds
        // this, so it is valid only while the fixture lives.
        hooks.statsEvent = [this](const std::string& name) { events.push_back(name); };
        PlaySceneServices::Install(std::move(hooks));
        CompetitionPopupLayout::Register();
        LogIn();
    }

    // Start times are stored as local date text, so the instant is converted to local time before
    // it is formatted.
    static std::string StartedSecondsAgo(int seconds)
    {
        return DateText::Format(DateText::ToLocal(DateText::Now() - std::chrono::seconds(seconds)), DateForm::DateTime);
    }
    static CompetitionBean Competition(std::int64_t id, int secondsAgo, std::vector<CompetitionPlayerBean> list)
    {
        CompetitionBean bean;
        bean.competition_id = id;
        bean.start_time = StartedSecondsAgo(secondsAgo);
        // With 600 seconds to play, a start 100 seconds ago is still running and one 1000 seconds
        // ago is finished.
        bean.max_play_time = 600;
        bean.is_me_finished = true;
        // Starting at 0 gives an empty list a top score of 0. The loop has to run before the list
        // is moved away below.
        bean.top_score = 0;
        for (const auto& runner : list)
            bean.top_score = std::max(bean.top_score, runner.score);
        bean.list = std::move(list);
        return bean;
    }
    static void Store(const std::vector<CompetitionBean>& list)
    {
        // Goes through the manager's own key and serialiser, so the popup reads it like a saved
        // list. Tests call this before Open, so the list is there when OnEnterPopup runs.
        engine::Preferences::SetString(CompetitionManager::kStoreKey, CompetitionManager::SerializeList(list));
    }

    CompetitionPopupHandler* Open()
    {
        // Built once and kept; a second call only enters the same popup again, which is how the
        // prize test reopens it.
        if (!root) {
            engine::World::BuildScope scope;
            root = engine::World::Create(CompetitionPopupHandler::kPopupName);
            CompetitionPopupLayout::Build(*root);
        }
        auto* handler = root->GetComponent<CompetitionPopupHandler>();
        handler->OnEnterPopup({});
        return handler;
    }
    static CompetitionPlayerItemHandler& Row(CompetitionItemHandler& item, std::size_t index)
    {
        // at() throws on a missing row, so a short list fails the test instead of reading past the
        // end.
        return *item.playerItemList.at(index);
    }
    int Count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }

    engine::SceneObject* root = nullptr;
    Strings events;
};

TEST_F(CompetitionScreenTest, TrainsSitOnTheTrackByScoreWithoutOverflow)
{
    struct Case {
        std::int64_t shown, top, position;
    };
    // The results fit 460 + 460 * shown / top: 500 of 1000 gives 460 + 230 = 690. A top score of 0
    // leaves the train at the start, where a plain division would fail. For 5000000 the product
    // 460 * 5000000 = 2300000000 already exceeds the signed 32-bit maximum of 2147483647, and
    // 3000000000 does so by itself, so the arithmetic has to be 64-bit.
    const Case cases[] = {
        { 0, 1000, 460 }, { 500, 1000, 690 }, { 1000, 1000, 920 }, { 7, 0, 460 },
        { 5000000, 5000000, 920 }, { 3000000000, 3000000000, 920 }, { 1500000000, 3000000000, 690 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompetitionPlayerItemHandler::TrackPosition(c.shown, c.top), c.position) << c.shown << "/" << c.top;
}

TEST_F(CompetitionScreenTest, RunningCompetitionsTickAndFinishedOnesShowTheWinnersBox)
{
    // The items keep the stored order, so item 0 is the running competition and item 1 the
    // finished one.
    Store({ Competition(2, 100, { Runner(5, "Ada", 900, "US"), Runner(6, "Bo", 400, "KR") }),
        Competition(1, 1000, { Runner(kMySid, "Tester", 800, "KR"), Runner(5, "Ada", 500, "US") }) });
    CompetitionPopupHandler* popup = Open();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), CompetitionPopupHandler::kShowEvent);
    const std::vector<CompetitionItemHandler*> items = popup->Items();
    ASSERT_EQ(items.size(), 2u);
    CompetitionItemHandler& running = *items[0];
    CompetitionItemHandler& finished = *items[1];

    EXPECT_TRUE(running.IsRunning());
    // A start 100 seconds ago reads as 101 seconds, 1:41, right after opening.
    EXPECT_EQ(running.titleObject->text(), "00:01:41");
    // Slightly more than a second, so that one step of the clock falls inside it and not two.
    runtime.AdvanceSeconds(1.05);
    EXPECT_EQ(running.titleObject->text(), "00:01:42");
    ASSERT_EQ(running.playerItemList.size(), 2u);
    EXPECT_EQ(Row(running, 0).nameObject->text(), "Ada");
    EXPECT_TRUE(Row(running, 0).trainObject->activeSelf());
    // Ada leads with 900, but no box appears before the competition has finished.
    EXPECT_FALSE(Row(running, 0).rewardObject->activeSelf());

    EXPECT_FALSE(finished.IsRunning());
    EXPECT_EQ(finished.titleObject->text(), "Finished");
    struct Shown {
        const char* name;
        const char* score;
        bool box;
        bool out;
    };
    // The box takes the place of the winner's train, so exactly one of the two is active in a row.
    // The out mark is on for winner and loser alike.
    const Shown rows[] = { { "Tester", "800", true, true }, { "Ada", "500", false, true } };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        CompetitionPlayerItemHandler& row = Row(finished, i);
        EXPECT_EQ(row.nameObject->text(), rows[i].name);
        EXPECT_EQ(row.scoreObject->text(), rows[i].score);
        EXPECT_EQ(row.rewardObject->activeSelf(), rows[i].box) << rows[i].name;
        EXPECT_EQ(row.trainObject->activeSelf(), !rows[i].box) << rows[i].name;
        EXPECT_EQ(row.outObject->activeSelf(), rows[i].out);
    }
}

// The name's outline and its shadow take the row's colour, and the score (on the cream panel)
// is drawn in it too: the player's dark red, everyone else's dark grey.
TEST_F(CompetitionScreenTest, RowsColourTheNameShadowAndScoreByWhoseRowItIs)
{
    // Runner leaves is_me alone, so the player's row is marked here.
    CompetitionPlayerBean me = Runner(kMySid, "Tester", 800, "KR");
    me.is_me = true;
    Store({ Competition(1, 1000, { me, Runner(5, "Ada", 500, "US") }) });
    CompetitionItemHandler& item = *Open()->Items()[0];
    struct Case {
        const char* name;
        engine::Color colour;
        const char* card;
    };
    const Case cases[] = {
        { "Tester", { 0.42f, 0.07f, 0.07f, 1 }, "Competition/card_me" },
        { "Ada", { 0.27f, 0.27f, 0.27f, 1 }, "Competition/card_user" },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        CompetitionPlayerItemHandler& row = Row(item, i);
        EXPECT_EQ(row.nameBgImage->spriteName(), c.card);
        EXPECT_EQ(row.nameObject->outlineColor(), c.colour);
        // An outline of width 0 would not be seen, whatever its colour.
        EXPECT_GT(row.nameObject->outlineWidth(), 0.0f);
        ASSERT_TRUE(row.nameShadowObject);
        EXPECT_EQ(row.nameShadowObject->text(), c.name);
        EXPECT_EQ(row.nameShadowObject->color(), c.colour);
        EXPECT_LT(row.nameShadowObject->sortingOrder(), row.nameObject->sortingOrder()) << "under the name";
        EXPECT_EQ(row.scoreObject->color(), c.colour);
    }
}

TEST_F(CompetitionScreenTest, ThreeOrMoreShowTwoAndAMoreButton)
{
    // Three finished competitions, since 5000 seconds is past the 600 allowed; that is one more
    // than the popup shows at first.
    Store({ Competition(3, 5000, { Runner(5, "A", 1, "US") }), Competition(2, 5000, { Runner(5, "B", 1, "US") }),
        Competition(1, 5000, { Runner(5, "C", 1, "US") }) });
    CompetitionPopupHandler* popup = Open();
    EXPECT_EQ(popup->Items().size(), 2u);
    ASSERT_TRUE(popup->moreBottonItemObject);
    popup->OnClickMore();
    EXPECT_EQ(popup->Items().size(), 3u);
    // After the click the remaining item is shown and the pointer to the button is empty.
    EXPECT_FALSE(popup->moreBottonItemObject);
}

TEST_F(CompetitionScreenTest, AWonPrizeIsGrantedOncePerCompetition)
{
    // In 41 both runners have 800, so the player ties for the top score and still wins; in 42 the
    // player has 100 against 500 and does not.
    Store({ Competition(41, 1000, { Runner(kMySid, "Tester", 800, "KR"), Runner(5, "Ada", 800, "US") }),
        Competition(42, 1000, { Runner(kMySid, "Tester", 100, "KR"), Runner(5, "Ada", 500, "US") }) });
    // The toast history may already hold entries, so only the difference is compared below.
    const int toasts = static_cast<int>(engine::Toasts::History().size());
    CompetitionPopupHandler* popup = Open();
    CompetitionItemHandler& won = *popup->Items()[0];
    CompetitionItemHandler& lost = *popup->Items()[1];
    Row(won, 1).OnClickBox();
    EXPECT_EQ(Count(CompetitionPlayerItemHandler::kPrizeEvent), 0) << "another competitor's box";
    Row(lost, 0).OnClickBox();
    EXPECT_EQ(Count(CompetitionPlayerItemHandler::kPrizeEvent), 0) << "the player did not win";

    // The first tap grants the prize; the next two find id 41 claimed and send no further event.
    for (int tap = 0; tap < 3; ++tap)
        Row(won, 0).OnClickBox();
    EXPECT_EQ(Count(CompetitionPlayerItemHandler::kPrizeEvent), 1);
    EXPECT_TRUE(CompetitionPlayerItemHandler::IsClaimed(41));
    EXPECT_FALSE(CompetitionPlayerItemHandler::IsClaimed(42));

    // Entering again shows that the claim is remembered by competition id and not just for one
    // showing of the popup.
    popup = Open();
    Row(*popup->Items()[0], 0).OnClickBox();
    EXPECT_EQ(Count(CompetitionPlayerItemHandler::kPrizeEvent), 1) << "reopened";
    // Three toasts match the two repeated taps plus the one after reopening.
    EXPECT_EQ(static_cast<int>(engine::Toasts::History().size()) - toasts, 3);
    ASSERT_FALSE(engine::Toasts::History().empty());
    EXPECT_EQ(engine::Toasts::History().back(), CompetitionPlayerItemHandler::kClaimedToast);
}

TEST_F(CompetitionScreenTest, RunnerIconsShowTheCountryAndTheRunnerLook)
{
    // Makes a flag exist for KR, so that case can show one while ZZ finds none. The cast removes
    // the const from the sprite pointer so the loader can return it.
    engine::Sprites::Register("Image/countryflag/KR",
        [] { return std::const_pointer_cast<engine::Sprite>(engine::Sprites::Get("icon_star")); });
    // One icon serves all three cases, so ZZ also has to switch off the flag that KR switched on.
    engine::SceneObject* icon = engine::Templates::Instantiate(CompetitionPopupLayout::kIconTemplate);
    ASSERT_NE(icon, nullptr);
    struct Case {
        const char* country;
        bool isMe;
        bool flag;
        const char* runner;
    };
    // The last case names KR through a path instead of a plain code, so it gets no flag although
    // KR is registered.
    const Case cases[] = {
        { "KR", true, true, CompetitionIconHandler::kRunnerMe },
        { "ZZ", false, false, CompetitionIconHandler::kRunnerOther },
        { "../KR", false, false, CompetitionIconHandler::kRunnerOther },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        auto* runner = icon->GetComponent<CompetitionIconHandler>();
        runner->UpdateContent(c.country, c.isMe);
        runner->UpdateText(c.isMe);
        EXPECT_EQ(runner->countryObject->sceneObject()->activeSelf(), c.flag);
        EXPECT_EQ(runner->countryRoundObject->spriteName(), c.runner);
        EXPECT_EQ(runner->textObject->activeSelf(), c.isMe);
    }
}

} // namespace
} // namespace Vantrel::testing
