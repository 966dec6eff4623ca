// What a tap on a booster button decides: arm, disarm, ignore, the offer popup, the network
// popup, or a rewarded video for one booster, from the bar's state at the tap.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/PlaySceneBoosters.h"
#include "props_fixture.h"
#include "shell/NetworkAlertPopHandler.h"

namespace propstest {

namespace {

constexpr PropsType kNone = PropsType::None;
constexpr PropsType kTrain = PropsType::Train;
constexpr PropsType kBarrel = PropsType::Barrel;
constexpr PropsType kColor = PropsType::Color;
constexpr PropsType kRefresh = PropsType::Refresh;

// One row of the table: the bar's state before the tap, the button tapped, and what must be true
// once any transition has ended.
struct ClickCase {
    const char* label;
    PropsType armedBefore;
    int count;  // of the tapped booster
    bool rewardsLeft;
    bool online;
    bool adReady;
    // Whether the video, if one plays, ends with its reward.
    bool videoEarns;
    PropsType tap;
    PropsType armedAfter;
    int countAfter;
    const char* event;  // the last statistics event, "" for none
    const char* popup;  // the popup shown, "" for none
    int videos;
};

// In the earned row the stack is 0 with a reward left, the network is up and a video is ready, so
// one video plays, the count goes from 0 to 1 and the booster is armed at once. Closing the video
// early still counts one video but grants nothing. The offline row has a video ready, which shows
// that the network popup does not depend on a missing video.
const ClickCase kCases[] = {
    {"held: arms", kNone, 2, false, true, false, true, kTrain, kTrain, 2, "props_click_train", "", 0},
    {"armed one again: disarms", kTrain, 2, false, true, false, true, kTrain, kNone, 2, "", "", 0},
    {"another while armed: nothing", kTrain, 2, false, true, false, true, kBarrel, kTrain, 2, "", "", 0},
    {"none held, no grant left: offer", kNone, 0, false, true, false, true, kColor, kNone, 0, "props_buy_color",
     "MorePropsPopup", 0},
    {"badge offline: network popup", kNone, 0, true, false, true, true, kRefresh, kNone, 0,
     "props_click_refresh_reward_ad", "NetworkAlertPopup", 0},
    {"badge, no video ready: nothing", kNone, 0, true, true, false, true, kBarrel, kNone, 0,
     "props_click_barrel_reward_ad", "", 0},
    {"badge, video earned: one granted and armed", kNone, 0, true, true, true, true, kColor, kColor, 1,
     "ad_props_reward_earned", "", 1},
    {"badge, video closed early: nothing", kNone, 0, true, true, true, false, kTrain, kNone, 0,
     "props_click_train_reward_ad", "", 1},
};

}  // namespace

class PropsClickTest : public PropsFixture {
protected:
    // Brings the shared scene back to a known state, as all rows run in one game. A popup left by
    // the last row is closed first, then the page is disarmed, and the counts are set before the
    // arming tap that relies on them.
    void Prepare(const ClickCase& c) {
        if (Vantrel::Scene::IsPopupOpen()) {
            Vantrel::Scene::ClosePopup(Vantrel::Scene::CurrentPopup()->name());
            runtime.AdvanceSeconds(kPastTransition);
        }
        Vantrel::PlaySceneBoosters::restorePageState(*Handler());
        rewardsLeft = c.rewardsLeft;
        online = c.online;
        adReady = c.adReady;
        videoEarns = c.videoEarns;
        // All stacks go back to two so that the booster to be armed is held; the tapped one then
        // gets its own count.
        for (PropsType type : {kTrain, kBarrel, kColor, kRefresh}) SetCount(type, 2);
        SetCount(c.tap, c.count);
        if (c.armedBefore != kNone) TapButton(c.armedBefore);
        ASSERT_EQ(Armed(), c.armedBefore) << c.label;
        // Cleared last, because the arming tap above reports an event of its own and rows that
        // expect none would see it.
        events.clear();
        recorded.clear();
        videos = 0;
    }
};

TEST_F(PropsClickTest, TheBarDecidesFromItsStateAtTheTap) {
    EnterGame();
    for (const ClickCase& c : kCases) {
        Prepare(c);
        TapButton(c.tap);
        runtime.AdvanceSeconds(kPastTransition);
        EXPECT_EQ(Armed(), c.armedAfter) << c.label;
        EXPECT_EQ(Bar()->GetPropsData(c.tap)->count, c.countAfter) << c.label;
        EXPECT_EQ(events.empty() ? "" : events.back(), std::string(c.event)) << c.label;
        EXPECT_EQ(Vantrel::Scene::IsPopupOpen() ? Vantrel::Scene::CurrentPopup()->name() : "", std::string(c.popup))
            << c.label;
        EXPECT_EQ(videos, c.videos) << c.label;
        EXPECT_EQ(Handler()->propsMaskContainer->activeSelf(), c.armedAfter != kNone) << c.label;
        // A grant is recorded only when the count rose, so the expected list holds the tapped type
        // in the earned row and is empty in the others.
        const bool granted = c.countAfter > c.count;
        EXPECT_EQ(recorded, granted ? std::vector<PropsType>{c.tap} : std::vector<PropsType>{}) << c.label;
    }
    // Only the offline row opens the network popup, so the mode read after the loop is the one in
    // force since then.
    EXPECT_EQ(Vantrel::NetworkAlertPopHandler::mode, 2);
}

TEST_F(PropsClickTest, DuringTheTutorialPageNoButtonArmsOrSpendsWithoutTheTutorialsConsent) {
    EnterGame();
    // Installed after the game is entered, so only the taps below run with the tutorial active.
    Vantrel::PlaySceneServices::Hooks tutorial;
    tutorial.isTutorialActive = [] { return true; };
    Vantrel::PlaySceneServices::Install(std::move(tutorial));
    for (PropsType type : {kTrain, kBarrel, kColor, kRefresh}) {
        TapButton(type);
        EXPECT_EQ(Armed(), kNone) << GameProps::TypeName(type);
        EXPECT_FALSE(Handler()->propsMaskContainer->activeSelf());
    }
    // The tutorial's own train is free.
    Fill(2, 2);
    // Armed directly, since the buttons refuse to arm here. The tap on the filled cell must leave
    // the stack at two and report no event.
    PlaySceneHandler::curPropsType = PlaySceneHandler::PropsType::Train;
    TapCell(2, 2);
    EXPECT_EQ(Bar()->GetPropsData(kTrain)->count, 2);
    EXPECT_TRUE(events.empty());
}

}  // namespace propstest
