// The check-in, the shared reward popup and the floating reward box in the real play scene:
// the check-in day table with the stored record after each step, a claim that outlives its
// reward popup, the reward popup's layouts and grant moments, and the box's show, countdown,
// video and lock.
#include "../gameplay/playscene_fixture.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "framework/DateText.h"
#include "gameplay/PropsBarBehaviourScript.h"
#include "gameplay/ScoreUtil.h"
#include "gameplay/TavlorServices.h"
#include "gameplay/ResultPopupServices.h"
#include "progression/BoxRewardHandler.h"
#include "progression/CardBoardPopup.h"
#include "progression/CardDetailPannel.h"
#include "progression/CardRewardItem.h"
#include "progression/CardCollectionCache.h"
#include "progression/CheckInHandler.h"
#include "progression/CheckInHelper.h"
#include "progression/CheckInRewardHandler.h"
#include "progression/ProgressionHooks.h"
#include "progression/VipTime.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/BlockManager.h"
#include "shell/AdsShellServices.h"
#include "shell/PopupMotionTable.h"
#include "shell/UIItem.h"
#include "tests/support/ContrastChecks.h"
#include "tests/support/PopupMotionSteps.h"

namespace {

using namespace Vantrel;
using PropsType = GameProps::PropsType;
using engine::Preferences;

// Drives the check-in, the reward popup, the floating box and the card collection in a loaded play
// scene, with the clock, network, ad video and event reports under the test's control. A tap on a
// day or box stores the claim and opens the reward popup, which adds boosters, score or ad-free
// hours; the tests compare those totals and the stored text with baselines taken beforehand. The
// ad hook keeps the video's reward callback in `earned`, so a test decides when a video ends, and
// an empty `earned` means none was started. Simulated time must run past a popup's transition
// before its state is read.
class CheckInPopupTest : public playscenetest::PlaySceneFixture {
protected:
    // The order matters: the clock is set and the hooks are installed before Enter loads the
    // scene, so that its start-up already sees the test's date and a reachable network.
    CheckInPopupTest() {
        engine::Audio::Init(true);
        CardCollectionCache::Reset();
        FinishTutorial();
        SetDay(2026, 3, 14);
        ProgressionHooks::Install();
        PlaySceneServices::Hooks online;
        online.isOnline = [] { return true; };
        PlaySceneServices::Install(std::move(online));
        TavlorServices::Hooks ads;
        ads.canShowRewardAd = [] { return true; };
        // Stands in for the video: it keeps the callback that pays the reward and drops the other
        // callback and the string. Nothing is granted until a test calls `earned`.
        ads.showRewardAd = [this](std::function<void()> onEarned, std::function<void()>, const std::string&) {
            earned = std::move(onEarned);
        };
        TavlorServices::Install(std::move(ads));
        engine::Network::ForceReachable(true);
        AdsShellServices::Hooks shell;
        shell.reportEvent = [this](const std::string& name) { events.push_back(name); };
        AdsShellServices::Install(std::move(shell));
        // Marks the check-in as already shown today, before the scene starts. Without it the popup
        // would open by itself on Enter and get in the way of the tests that open it.
        Preferences::SetString(CheckInHelper::POPUP_SHOW_TIME_KEY, CheckInHelper::getCurTimeStr());
        Enter();
        runtime.AdvanceSeconds(kPastTransition);
    }
    ~CheckInPopupTest() override {
        // An empty optional drops the forced network state, so the next fixture starts without it.
        engine::Network::ForceReachable(std::nullopt);
        TavlorServices::Reset();
        AdsShellServices::Reset();
        CardCollectionCache::Reset();
        engine::Audio::Shutdown();
    }

    // Noon UTC keeps the date well away from midnight, so the seconds a test runs through cannot
    // tip it into the next day. Stamps are the year and the one-based day of the year: 14 March
    // 2026 is 31 + 28 + 14 = 73, stored as "2026_73".
    void SetDay(int year, int month, int day) {
        runtime.clock().SetUtcNow(DateText::FromUtc({year, month, day, 12, 0, 0}));
    }
    // Adds up the four booster kinds as the props bar holds them, so a test sees that a booster
    // was granted without caring which kind. It needs the play scene loaded, because the bar is
    // looked up and used without a null check.
    static int Boosters() {
        int total = 0;
        for (PropsType type : {PropsType::Train, PropsType::Barrel, PropsType::Color, PropsType::Refresh}) {
            total += PropsBarBehaviourScript::Find()->GetPropsData(type)->count;
        }
        return total;
    }
    static int Total() { return ScoreUtil::INSTANCE().ObtainTotalScore(); }
    // Gives null when no object of that name is found. Callers that go on to use the result make
    // sure first that the popup is open.
    template <class T>
    static T* PopupHandler(const char* name) {
        engine::SceneObject* popup = engine::World::Find(name, true);
        return popup ? popup->GetComponent<T>() : nullptr;
    }
    // The card list sits inside the popup's motion contents, not directly under its root, so the
    // search for "InnerPannel" starts there. Call it with the card popup open: no step is checked
    // for null.
    static CardInnerPannel* CardList() {
        engine::SceneObject* popup = PopupMotionTable::Contents(engine::World::Find(CardBoardPopup::kPopupName, true));
        return popup->transform().Find("InnerPannel")->sceneObject()->GetComponent<CardInnerPannel>();
    }
    // Can be called again and again: a popup that is still open is returned as it is, which lets a
    // test change the date under an open check-in.
    CheckInHandler* OpenCheckIn() {
        if (!Scene::IsPopupOpen(CheckInHandler::kPopupName)) {
            EXPECT_TRUE(Scene::ShowPopup(CheckInHandler::kPopupName));
            runtime.AdvanceSeconds(kPastTransition);
        }
        return PopupHandler<CheckInHandler>(CheckInHandler::kPopupName);
    }
    // Taps day `day`; true when the reward popup opened (and is closed again).
    bool Claim(int day) {
        // The check-in popup is left open on both results, so a test that wants it rebuilt from
        // the stored record has to close it itself.
        CheckInHandler* popup = OpenCheckIn();
        popup->OnDayClick(popup->DayObject(day));
        runtime.AdvanceSeconds(kPastTransition);
        if (!Scene::IsPopupOpen(CheckInRewardHandler::kPopupName)) return false;
        PopupHandler<CheckInRewardHandler>(CheckInRewardHandler::kPopupName)->ClosePopup();
        runtime.AdvanceSeconds(kPastTransition);
        return true;
    }
    static std::string Stored() { return Preferences::GetString(CheckInData::KEY); }
    // Builds the exact stored text, key order included, since the tests compare strings. The box
    // list is empty, so it fits only records in which no box has been claimed yet.
    static std::string Record(int total, int day, const char* stamp) {
        return "{\"totalDays\":" + std::to_string(total) + ",\"boxReceiveStatus\":[],\"dayOfSeven\":" +
               std::to_string(day) + ",\"lastCheckInTime\":\"" + stamp + "\"}";
    }

    std::function<void()> earned;
    std::vector<std::string> events;
};

TEST_F(CheckInPopupTest, NewDaysFirstStartOffersTheCheckInOnce) {
    // The constructor stored 14 March as the date of the last showing, so entering the scene again
    // on that date must not offer the check-in. The doubled wait leaves time for the scene change
    // and for a popup opening after it, so the check is not simply too early.
    Scene::ChangeTo(PlaySceneHandler::kSceneName);
    runtime.AdvanceSeconds(kPastTransition * 2);
    EXPECT_FALSE(Scene::IsPopupOpen(CheckInHandler::kPopupName)) << "already shown today";

    SetDay(2026, 3, 15);
    Scene::ChangeTo(PlaySceneHandler::kSceneName);
    runtime.AdvanceSeconds(kPastTransition * 2);
    ASSERT_TRUE(Scene::IsPopupOpen(CheckInHandler::kPopupName));
    CheckInHandler* popup = PopupHandler<CheckInHandler>(CheckInHandler::kPopupName);
    // With no claim stored yet, day 1 is the one to take and day 2 is not ready.
    EXPECT_TRUE(popup->DayObject(1)->transform().Find("Cancheck")->sceneObject()->activeSelf());
    EXPECT_FALSE(popup->DayObject(2)->transform().Find("Cancheck")->sceneObject()->activeSelf());
    popup->OnClickClose();
    runtime.AdvanceSeconds(kPastTransition);
    // 15 March is day 74 of the year: the showing itself moved the key on, although no day was
    // claimed.
    EXPECT_EQ(Preferences::GetString(CheckInHelper::POPUP_SHOW_TIME_KEY), "2026_74");
}

TEST_F(CheckInPopupTest, DayTableClaimsInOrderOncePerDate) {
    const int boosters = Boosters();
    const int total = Total();
    // One tap on one date: `opens` says whether the reward popup must appear, and `stored` is the
    // whole record expected afterwards, also when the tap is refused.
    struct Step {
        const char* what;
        int year, month, day;
        int tap;
        bool opens;
        std::string stored;
    };
    // The rows share one stored record, so their order is part of the test and a new row changes
    // what the later ones start from. A missed date does not break the run: day 3 is claimed on
    // the 17th, two dates after day 2. After day 7 the next date gives `dayOfSeven` 1 again while
    // `totalDays` goes on to 8.
    const Step steps[] = {
        {"first open, day 1", 2026, 3, 14, 1, true, Record(1, 1, "2026_73")},
        {"day 2 on the same date", 2026, 3, 14, 2, false, Record(1, 1, "2026_73")},
        {"day 3 out of order", 2026, 3, 15, 3, false, Record(1, 1, "2026_73")},
        {"day 2 the next date", 2026, 3, 15, 2, true, Record(2, 2, "2026_74")},
        {"day 3 after a missed date", 2026, 3, 17, 3, true, Record(3, 3, "2026_76")},
        {"day 4", 2026, 3, 18, 4, true, Record(4, 4, "2026_77")},
        {"day 5", 2026, 3, 19, 5, true, Record(5, 5, "2026_78")},
        {"day 6", 2026, 3, 20, 6, true, Record(6, 6, "2026_79")},
        {"day 7 gives five", 2026, 3, 21, 7, true, Record(7, 7, "2026_80")},
        {"day 1 again on day 7's date", 2026, 3, 21, 1, false, Record(7, 7, "2026_80")},
        {"a new run the next date", 2026, 3, 22, 1, true, Record(8, 1, "2026_81")},
        {"clock set back: nothing", 2026, 3, 20, 2, false, Record(8, 1, "2026_81")},
        {"back on the last claim's date: nothing", 2026, 3, 22, 2, false, Record(8, 1, "2026_81")},
        {"the date after the last claim", 2026, 3, 23, 2, true, Record(9, 2, "2026_82")},
    };
    // The date is set before the tap because the claim is judged against the clock. On 20 March,
    // after a claim stamped 2026_81, the clock reads day 79, so the tap is refused and the stamp
    // stays at 81.
    for (const Step& s : steps) {
        SetDay(s.year, s.month, s.day);
        EXPECT_EQ(Claim(s.tap), s.opens) << s.what;
        EXPECT_EQ(Stored(), s.stored) << s.what;
        // Day 7's hours run from its claim.
        if (s.tap == 7 && s.opens) {
            // Checked inside the loop because the hours are limited and later rows move the clock
            // on by whole days.
            EXPECT_TRUE(VipTime::IsVip()) << s.what;
        }
    }
    // Day rewards of the packed table: boosters 1+1+1+2 and day 7's 2+2+2+2, then day 1 and
    // day 2's cups twice.
    EXPECT_EQ(Boosters() - boosters, 1 + 1 + 1 + 2 + 8 + 1);
    // Comes to 400: day 2's 100 is paid in both runs and the 200 falls in the first. Nine of the
    // fourteen rows open the popup; the five refused taps must add nothing to either sum.
    EXPECT_EQ(Total() - total, 100 + 200 + 100);
    // The reported event name ends in the number of the day that was tapped.
    EXPECT_NE(std::find(events.begin(), events.end(), "check_in_day_click_7"), events.end());
}

TEST_F(CheckInPopupTest, ClaimIsStoredWithTheGrantSoAnEndedAppGrantsNothingTwice) {
    const int boosters = Boosters();
    CheckInHandler* popup = OpenCheckIn();
    popup->OnDayClick(popup->DayObject(1));
    runtime.AdvanceSeconds(kPastTransition);
    ASSERT_TRUE(Scene::IsPopupOpen(CheckInRewardHandler::kPopupName));
    EXPECT_EQ(Boosters() - boosters, 1);
    // The app ends here: what is stored already says day 1 is claimed.
    EXPECT_EQ(Stored(), Record(1, 1, "2026_73"));
    // Closed through the scene, not through the handler's ClosePopup as Claim does, so nothing
    // here depends on the popup's own way out.
    ASSERT_TRUE(Scene::ClosePopup(CheckInRewardHandler::kPopupName));
    testsupport::StepThroughPopupMotion(runtime);
    // Closing the check-in as well makes the next Claim build it again from the stored record, as
    // a fresh start would.
    ASSERT_TRUE(Scene::ClosePopup(CheckInHandler::kPopupName));
    runtime.AdvanceSeconds(kPastTransition);

    // Both taps fall on 14 March: day 1 is already taken and day 2 needs a later date, so the
    // booster count stays one above the baseline.
    EXPECT_FALSE(Claim(1));
    EXPECT_FALSE(Claim(2));
    EXPECT_EQ(Boosters() - boosters, 1);

    // A box: claimed as it is granted.
    ASSERT_TRUE(Scene::ClosePopup(CheckInHandler::kPopupName));
    runtime.AdvanceSeconds(kPastTransition);
    // The total is changed in storage while the check-in is closed, so the popup opened next reads
    // 46 days. That lights box 3 but not yet box 4.
    CheckInData data = CheckInData::Load();
    data.totalDays = 46;
    data.Store();
    popup = OpenCheckIn();
    EXPECT_TRUE(popup->BoxObject(3)->transform().Find("Light")->sceneObject()->activeSelf());
    EXPECT_FALSE(popup->BoxObject(4)->transform().Find("Light")->sceneObject()->activeSelf());
    popup->OnBoxClick(popup->BoxObject(3));
    runtime.AdvanceSeconds(kPastTransition);
    ASSERT_TRUE(Scene::IsPopupOpen(CheckInRewardHandler::kPopupName));
    EXPECT_TRUE(CheckInData::Load().isBoxReceived(3));
    // Boxes are numbered from one and the list from zero, so box 3 is the third entry. The list
    // was empty before and holds five entries after the first box claim.
    EXPECT_EQ(CheckInData::Load().boxReceiveStatus, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_NE(std::find(events.begin(), events.end(), "check_in_box_click_46"), events.end());

    // Box 4 holds a cup and boosters: the single layout shows the first, both are granted.
    ASSERT_TRUE(Scene::ClosePopup(CheckInRewardHandler::kPopupName));
    testsupport::StepThroughPopupMotion(runtime);
    // Loaded afresh because claiming box 3 changed the record; storing the older copy would wipe
    // out its received flag.
    data = CheckInData::Load();
    data.totalDays = 48;
    data.Store();
    const int total = Total();
    const int boostersBefore = Boosters();
    // The check-in was not reopened after the total went up to 48, so the tap itself has to go by
    // the stored record.
    popup->OnBoxClick(popup->BoxObject(4));
    runtime.AdvanceSeconds(kPastTransition);
    auto* reward = PopupHandler<CheckInRewardHandler>(CheckInRewardHandler::kPopupName);
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(reward->clickParams);
    EXPECT_EQ(reward->clickParams->showType, CheckInClickParams::SHOW_TYPE_1);
    EXPECT_TRUE(reward->singleReward->activeSelf());
    EXPECT_FALSE(reward->day7Reward->activeSelf());
    EXPECT_EQ(reward->singleReward->transform().Find("Num")->sceneObject()->GetComponent<engine::TextRenderer>()->text(), "X500");
    EXPECT_EQ(Total() - total, 500);
    EXPECT_EQ(Boosters() - boostersBefore, 3);
}

TEST_F(CheckInPopupTest, RewardPopupLayoutsAndGrantMoments) {
    // Takes any value, because popup parameters travel as std::any; that lets the last case below
    // pass something that is not CheckInClickParams.
    auto open = [this](std::any params) {
        EXPECT_TRUE(Scene::ShowPopup(CheckInRewardHandler::kPopupName, std::move(params)));
        runtime.AdvanceSeconds(kPastTransition);
        return PopupHandler<CheckInRewardHandler>(CheckInRewardHandler::kPopupName);
    };
    auto close = [this](CheckInRewardHandler* popup) {
        popup->ClosePopup();
        runtime.AdvanceSeconds(kPastTransition);
    };
    const int total = Total();
    CheckInClickParams single;
    single.rs = {{"cup", 5}};
    CheckInRewardHandler* popup = open(single);
    EXPECT_TRUE(popup->singleReward->activeSelf());
    EXPECT_FALSE(popup->day7Reward->activeSelf());
    EXPECT_EQ(popup->singleReward->transform().Find("Num")->sceneObject()->GetComponent<engine::TextRenderer>()->text(), "X5");
    EXPECT_EQ(Total() - total, 5) << "granted on entry";
    close(popup);
    // Closing must not pay a second time what was paid on entry.
    EXPECT_EQ(Total() - total, 5);

    const int boosters = Boosters();
    CheckInClickParams five;
    five.showType = CheckInClickParams::SHOW_TYPE_5;
    // "flower" counts as the fourth booster in Boosters(), so the sum rises by 4. The fifth entry
    // is no booster: 24 are hours without ads, shown as "24h" and seen through VipTime.
    five.rs = {{"train", 1}, {"barrel", 1}, {"color", 1}, {"flower", 1}, {"no_ad", 24}};
    popup = open(five);
    EXPECT_FALSE(popup->singleReward->activeSelf());
    EXPECT_TRUE(popup->day7Reward->activeSelf());
    EXPECT_EQ(popup->day7Reward->transform().Find("Row2/R2/Num")->sceneObject()->GetComponent<engine::TextRenderer>()->text(),
              "24h");
    EXPECT_EQ(Boosters() - boosters, 4);
    EXPECT_TRUE(VipTime::IsVip());
    close(popup);

    CheckInClickParams box;
    // This source moves the grant from entry to close. The check-in's own boxes do not behave this
    // way: they are paid as soon as the popup opens.
    box.from = CheckInClickParams::FROM_BOX_REWARD;
    box.rs = {{"train", 1}};
    popup = open(box);
    // The 4 comes from the five rewards above, as the baseline was taken before them; the box's
    // single booster makes it 5 after the close.
    EXPECT_EQ(Boosters() - boosters, 4) << "the box's reward waits for the close";
    close(popup);
    EXPECT_EQ(Boosters() - boosters, 5);

    // A value of the wrong type leaves `clickParams` empty. The popup still opens and closes, and
    // grants nothing.
    popup = open(std::any(std::string("not params")));
    EXPECT_FALSE(popup->clickParams);
    close(popup);
    EXPECT_EQ(Boosters() - boosters, 5);
}

TEST_F(CheckInPopupTest, FloatingBoxShowsCountsDownAndGivesOneBoosterForAVideo) {
    TavlorServices::ShowFloatingReward(3);
    BoxRewardHandler* box = BoxRewardHandler::Find();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isFloatingShow());
    EXPECT_TRUE(Scene::IsLocked()) << "sliding in";
    // One second after the slide-in the scene must take input again; the lock covers the movement,
    // not the whole showing.
    runtime.AdvanceSeconds(BoxRewardHandler::DURATION_MOVE_IN + 1.0);
    EXPECT_FALSE(Scene::IsLocked());
    // Nine seconds after the move the box must still stand, and two seconds later, at eleven, it
    // must be gone. The pair brackets the ten-second countdown without relying on the exact frame.
    runtime.AdvanceSeconds(8.0);
    EXPECT_TRUE(box->isFloatingShow());
    runtime.AdvanceSeconds(2.0);
    EXPECT_FALSE(box->isFloatingShow()) << "gone about ten seconds after the move";
    // A box that leaves by itself must not start a video.
    EXPECT_FALSE(earned);

    const int boosters = Boosters();
    // The same box is used for the second showing, which is why the pointer found above still
    // serves below.
    TavlorServices::ShowFloatingReward(4);
    runtime.AdvanceSeconds(2.0);
    box->OnClickFloating();
    runtime.AdvanceSeconds(BoxRewardHandler::DURATION_MOVE_OUT + 0.1);
    EXPECT_FALSE(box->isFloatingShow());
    ASSERT_TRUE(earned) << "the video starts once the box is out";
    // Plays the end of the video. The reward popup opens, but the booster count stays put until
    // its ClosePopup, because the grant waits for the close.
    earned();
    runtime.AdvanceSeconds(kPastTransition);
    ASSERT_TRUE(Scene::IsPopupOpen(CheckInRewardHandler::kPopupName));
    EXPECT_EQ(Boosters(), boosters);
    PopupHandler<CheckInRewardHandler>(CheckInRewardHandler::kPopupName)->ClosePopup();
    runtime.AdvanceSeconds(kPastTransition);
    EXPECT_EQ(Boosters(), boosters + 1);
}

TEST_F(CheckInPopupTest, FloatingBoxCutOffLeavesNoLockAndGameEndClosesItWithoutVideo) {
    TavlorServices::ShowFloatingReward(3);
    EXPECT_TRUE(Scene::IsLocked());
    // Destroys the box while it slides in and holds the lock. If the lock depended on the slide
    // finishing, the scene would stay locked for good.
    engine::World::Destroy(BoxRewardHandler::Find()->sceneObject());
    // The two frames let the destruction take effect before the lock is read.
    runtime.StepFrames(2);
    EXPECT_FALSE(Scene::IsLocked());

    TavlorServices::ShowFloatingReward(3);
    // The first box is gone, so this showing makes a new one; it has to be looked up again, not
    // kept from before.
    runtime.AdvanceSeconds(2.0);
    ASSERT_TRUE(BoxRewardHandler::Find()->isFloatingShow());
    // The close that the play scene asks for takes the box out just as a tap does, but must not
    // lead to the video.
    PlaySceneServices::CloseFloatingReward();
    runtime.AdvanceSeconds(1.0);
    EXPECT_FALSE(BoxRewardHandler::Find()->isFloatingShow());
    EXPECT_FALSE(earned);
}

}  // namespace

namespace {

TEST_F(CheckInPopupTest, CardCollectionSellsFragmentsForTheTotalScore) {
    ScoreUtil& score = ScoreUtil::INSTANCE();
    // Takes away all but 50, the price of one fragment, so the first purchase tests the exact
    // limit.
    score.DecreaseTotalScore(score.ObtainTotalScore() - 50);
    ResultPopupServices::OpenCardCollection();
    runtime.AdvanceSeconds(kPastTransition);
    ASSERT_TRUE(Scene::IsPopupOpen(CardBoardPopup::kPopupName));
    auto* list = CardList();
    ASSERT_NE(list, nullptr);
    // The first page lists all six cards. The Unlock tab holds those still to be won, so Archer's
    // absence leaves five.
    EXPECT_EQ(list->content->transform().childCount(), 6);
    EXPECT_EQ(CardInnerPannel::Cards(CardInnerPannel::Tab::Unlock).size(), 5u) << "Archer is owned";

    list->OpenDetail(CardCollectionCache::INSTANCE().Find("Knight"));
    auto* detail = list->detail->GetComponent<CardDetailPannel>();
    // Paying with exactly the price is allowed and brings the score down to 0.
    detail->OnclickOneCupExchange();  // 50 at exactly 50
    EXPECT_EQ(score.ObtainTotalScore(), 0);
    EXPECT_EQ(CardCollectionCache::INSTANCE().Find("Knight")->currentFrag(), 1);
    detail->OnclickTenCupExchange();  // nothing left to pay with
    EXPECT_EQ(CardCollectionCache::INSTANCE().Find("Knight")->currentFrag(), 1);
    // The button shows the price of ten even with nine missing.
    EXPECT_EQ(detail->sceneObject()->transform().Find("TenCup/TenCupScore")->sceneObject()->GetComponent<engine::TextRenderer>()->text(),
              "500");

    score.IncreaseTotalScore(450);
    detail->OnclickTenCupExchange();  // nine missing at 50, but ten are priced
    EXPECT_EQ(score.ObtainTotalScore(), 450);
    EXPECT_FALSE(CardCollectionCache::INSTANCE().Find("Knight")->isOwned());
    score.IncreaseTotalScore(50);
    // Knight has 1 fragment of 10. The check asks for the full 10 x 50 = 500, while the charge
    // covers the nine missing, 9 x 50 = 450, so 500 leaves 50. With 450 the purchase was refused
    // just above, although that would have paid for the nine.
    detail->OnclickTenCupExchange();  // 500 asked, 450 charged
    EXPECT_EQ(score.ObtainTotalScore(), 50);
    EXPECT_TRUE(CardCollectionCache::INSTANCE().Find("Knight")->isOwned());
    engine::SceneObject* won = detail->sceneObject()->transform().Find("CardRewardPannel")->sceneObject();
    EXPECT_TRUE(won->activeSelf());
    EXPECT_EQ(won->GetComponent<Vantrel::CardRewardItem>()->image->spriteName(), "Image/cardcollection/people/Knight");
    EXPECT_NE(std::find(events.begin(), events.end(), "card_receive"), events.end());
    won->GetComponent<Vantrel::UIItem>()->OnPointerDown({});
    EXPECT_FALSE(won->activeSelf()) << "the card-won panel hides at the next press";
    list->OnclickDetailPannelClose();
    list->OnclickUnlockTypeBtn();
    // The frame lets the list settle after the change of tab before its children are counted: six
    // cards less Knight and Archer.
    runtime.StepFrames(1);
    EXPECT_EQ(list->content->transform().childCount(), 4) << "Knight and Archer are owned";
}

}  // namespace

namespace {

// The box, the reward popup and the card collection draw: each frame is written where a person
// can look at it and is far from one flat colour.
TEST_F(CheckInPopupTest, ScreensDraw) {
    engine::WindowOptions window;
    window.headless = true;
    ASSERT_TRUE(engine::Window::Open(window));
    // Writes the current frame to the build directory, then counts its distinct colours. An empty
    // or single-colour frame would fail the count even though the file was written.
    auto shoot = [](const char* name) {
        const std::string path = std::string(BP_BINARY_DIR) + "/" + name;
        EXPECT_TRUE(engine::Screenshot::Write(path));
        const engine::Image& frame = engine::Window::frame();
        std::set<unsigned> colours;
        // Every eighth pixel in both directions is enough to tell a drawn screen from a flat one
        // and reads 1/64 of the frame.
        for (int y = 0; y < frame.height(); y += 8) {
            for (int x = 0; x < frame.width(); x += 8) {
                const engine::Rgba8 p = frame.GetPixel(x, y);
                // Packs red, green and blue into one number; alpha is left out, so it cannot add
                // colours.
                colours.insert((p.r << 16) | (p.g << 8) | p.b);
            }
        }
        EXPECT_GT(colours.size(), 20u) << name;
    };
    TavlorServices::ShowFloatingReward(3);
    runtime.AdvanceSeconds(2.0);
    shoot("floating_box.png");
    CheckInClickParams five;
    five.showType = CheckInClickParams::SHOW_TYPE_5;
    five.rs = {{"train", 2}, {"barrel", 2}, {"color", 2}, {"flower", 2}, {"no_ad", 24}};
    Scene::ShowPopup(CheckInRewardHandler::kPopupName, five);
    runtime.AdvanceSeconds(kPastTransition);
    shoot("check_in_reward.png");
    Scene::ClosePopup(CheckInRewardHandler::kPopupName);
    runtime.AdvanceSeconds(kPastTransition);
    Scene::ShowPopup(CardBoardPopup::kPopupName);
    runtime.AdvanceSeconds(kPastTransition);
    shoot("card_collection.png");
    auto* list = CardList();
    list->OpenDetail(CardCollectionCache::INSTANCE().Find("Wizard"));
    // The detail page has to be drawn before the picture is taken, hence the two frames.
    runtime.StepFrames(2);
    shoot("card_detail.png");
    engine::Window::Close();
}

}  // namespace

namespace {

// A real move: a lying pair that completes row 0 and columns 0 and 1 brings the box in.
TEST_F(CheckInPopupTest, AThreeLineClearShowsTheBox) {
    Tavlor* controller = Controller();
    ASSERT_NE(controller, nullptr);
    puzzle::Board& board = *controller->board;
    using Shape = puzzle::TLConst::BLOCK_TYPE;
    // Empties the board so that whatever the new game placed cannot add or block a line. The third
    // argument marks a tile as filled: false here, true in `fill`.
    for (const auto& tile : board.Tiles()) tile->Init(puzzle::TLConst::BOARD_TYPE::BASIC, Shape::T1_1, false, false);
    auto fill = [&board](int column, int row) {
        board.TileAt(column, row)->Init(puzzle::TLConst::BOARD_TYPE::BASIC, Shape::T1_1, true, false);
    };
    // Row 0 is filled from column 2 and columns 0 and 1 from row 1, so cells (0,0) and (1,0) are
    // the only gaps in the three lines. A lying pair dropped at (0,0) completes them all at once.
    for (int c = 2; c < kSide; ++c) fill(c, 0);
    for (int r = 1; r < kSide; ++r) {
        fill(0, r);
        fill(1, r);
    }
    // Lies outside the three lines, so the board is not empty after the clear and the score below
    // covers the lines alone.
    fill(5, 5);
    // The pair comes first because the drag below takes the front block.
    controller->blockManager->TurnOnForSave(
        {{static_cast<int>(Shape::T2_2), 0}, {static_cast<int>(Shape::T1_1), 0}, {static_cast<int>(Shape::T1_1), 0}});
    runtime.AdvanceSeconds(0.5);
    const int before = controller->CurrentScore();
    // The box does not exist until it is first shown, so finding one later proves that the move
    // brought it in.
    EXPECT_EQ(BoxRewardHandler::Find(), nullptr);
    engine::Input::Install();
    engine::Input::Reset();
    DragToCell(*controller->blockManager->Blocks().front(), board, 0, 0);
    runtime.AdvanceSeconds(1.0);
    engine::Input::Reset();
    // 2 for the placed tiles, then 3 lines at 5 x 3 + 5 = 20 each: 62 in all.
    EXPECT_EQ(controller->CurrentScore() - before, 2 + 3 * (5 * 3 + 5));
    BoxRewardHandler* box = BoxRewardHandler::Find();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isFloatingShow());
    EXPECT_EQ(box->curRemovedLineCount, 3);
}

}  // namespace

namespace {

// A reward icon on the light reward popup shows in its own colours (the colour booster's blue
// circle stays blue) and stands on a dark disc: the icon against the disc and the disc against
// the panel both reach the icon contrast.
TEST_F(CheckInPopupTest, RewardIconsKeepTheirColoursAndReadOnThePanel) {
    engine::WindowOptions window;
    window.headless = true;
    ASSERT_TRUE(engine::Window::Open(window));
    for (const char* reward : {"color", "train"}) {
        SCOPED_TRACE(reward);
        CheckInClickParams one;
        one.showType = CheckInClickParams::SHOW_TYPE_1;
        one.rs = {{reward, 2}};
        Scene::ShowPopup(CheckInRewardHandler::kPopupName, one);
        runtime.AdvanceSeconds(kPastTransition);
        engine::SceneObject* popup = engine::World::Find(CheckInRewardHandler::kPopupName, true);
        ASSERT_NE(popup, nullptr);
        engine::SceneObject* img = Scene::FindInChildren(popup, "Img");
        ASSERT_NE(img, nullptr);
        ASSERT_TRUE(img->activeInHierarchy());
        const engine::Image& frame = engine::Window::frame();
        engine::Camera* camera = Scene::PopupCamera();
        const engine::Vec3 centre = img->transform().position();
        const float scale = img->transform().lossyScale().x;
        // Turns an offset in the icon's own units into a pixel: scaled to world units, added to
        // the centre and projected by the popup camera. The sample points therefore follow the
        // icon if the layout moves or resizes it.
        const auto at = [&](float dx, float dy) {
            const engine::Vec3 p = camera->WorldToScreenPoint(centre + engine::Vec3{dx * scale, dy * scale, 0});
            return testsupport::PixelAt(frame, p.x, p.y);
        };
        // Icon units: 0.64 across; the disc reaches 0.42 from the centre.
        const engine::Rgba8 disc = at(0.37f, 0), panel = at(0.6f, 0);
        // The disc is sampled at 0.37, beyond the icon's half width of 0.32 but inside the disc's
        // 0.42; the panel at 0.6, clear of the disc.
        EXPECT_GE(testsupport::Contrast(disc, panel), testsupport::kIconContrast);
        if (std::string(reward) == "color") {
            const engine::Rgba8 blue = at(0, -0.08f);
            EXPECT_GT(blue.b, 180) << "blue circle";
            EXPECT_LT(blue.r, 60) << "blue circle";
        } else {
            EXPECT_GE(testsupport::Contrast(at(0, 0.04f), disc), testsupport::kIconContrast) << "train body";
        }
        // Closed before the next round, so that the lookup by name finds the popup of the next
        // reward.
        Scene::ClosePopup(CheckInRewardHandler::kPopupName);
        runtime.AdvanceSeconds(kPastTransition);
    }
    engine::Window::Close();
}

}  // namespace
