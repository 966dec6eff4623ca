/*
 * Tests the network alert popup and the helper that decides how often the user is told about the
 * network. The helper cases set the headless clock and its UTC offset, then check the stored day
 * stamp and toast time against it. The alert cases register the app's real screens over a plain
 * scene "A" and route the reported events into the same trace as the popup callbacks, so their
 * order can be compared. A fake native class counts how often the network settings are asked for.
 */
#include <chrono>

#include "engine/audio/Audio.h"
#include "engine/native/NativeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "scene_fixture.h"
#include "shell/AppScreens.h"
#include "shell/NetworkAndroidBridge.h"
#include "shell/NetworkAlertPopHandler.h"
#include "shell/PopupMotionTable.h"
#include "shell/NetworkHelper.h"
#include "shell/VTSoundHelper.h"

using namespace std::chrono;
using engine::Preferences;
using Vantrel::NetworkAlertPopHandler;
using Vantrel::NetworkHelper;
using Vantrel::Scene;
using namespace scenetest;

namespace {

sys_seconds Utc(int y, unsigned m, unsigned d, int hour = 12, int minute = 0) {
    return sys_days(year(y) / month(m) / day(d)) + hours(hour) + minutes(minute);
}

class NetworkHelperTest : public SceneFixture {
protected:
    // Sets clock and offset together, so leaving the offset out puts local time back to UTC
    // instead of keeping an earlier case's offset.
    void SetNow(system_clock::time_point utc, seconds offset = seconds(0)) {
        runtime.clock().SetUtcNow(utc);
        runtime.clock().SetUtcOffset(offset);
    }
};

TEST_F(NetworkHelperTest, TheDayStampIsTheLocalYearAndDayOfTheYear) {
    struct Case {
        sys_seconds utc;
        int offsetHours;
        const char* stamp;
    };
    // Days count from 1, so the last day is 366 in the leap year 2024 and 365 in 2025. The last
    // two cases cross the year only through the offset: 00:30 UTC on 1 January less one hour is
    // 23:30 on 31 December, hence "2024_366".
    const Case cases[] = {
        {Utc(2024, 1, 1), 0, "2024_1"},
        {Utc(2024, 12, 31), 0, "2024_366"},   // a leap year's last day
        {Utc(2025, 1, 1), 0, "2025_1"},
        {Utc(2025, 12, 31), 0, "2025_365"},
        {Utc(2024, 12, 31, 23, 30), 1, "2025_1"},  // already the next year in local time
        {Utc(2025, 1, 1, 0, 30), -1, "2024_366"},
    };
    for (const Case& c : cases) {
        SetNow(c.utc, hours(c.offsetHours));
        EXPECT_EQ(NetworkHelper::getCurTimeStr(), c.stamp);
    }
}

TEST_F(NetworkHelperTest, ThePopupCountsOncePerLocalDayAcrossTheYearEnd) {
    SetNow(Utc(2024, 12, 31, 9));
    EXPECT_FALSE(NetworkHelper::isNetworkPopupShowToday());
    NetworkHelper::saveNetworkPopShowTime();
    EXPECT_EQ(Preferences::GetString(NetworkHelper::KEY_POPUP_LAST_SHOW_TIME), "2024_366");
    // Fourteen hours later is still the same local day, while 00:01 on 1 January, barely an hour
    // after that, is a new one. The day stamp decides, not the time elapsed.
    SetNow(Utc(2024, 12, 31, 23));
    EXPECT_TRUE(NetworkHelper::isNetworkPopupShowToday());
    SetNow(Utc(2025, 1, 1, 0, 1));
    EXPECT_FALSE(NetworkHelper::isNetworkPopupShowToday());
}

TEST_F(NetworkHelperTest, TheToastShowsAgainOnlyAfterMoreThan480000Milliseconds) {
    const system_clock::time_point start = Utc(2025, 3, 1);
    SetNow(start);
    EXPECT_TRUE(NetworkHelper::canShowNetworkToast());  // nothing stored
    NetworkHelper::saveNetworkToastTime();
    EXPECT_EQ(Preferences::GetString(NetworkHelper::KEY_TOAST_LAST_SHOW_TIME),
              std::to_string(duration_cast<milliseconds>(start.time_since_epoch()).count()));
    struct Case {
        int elapsedMs;
        bool canShow;
    };
    // The limit of 480000 ms, eight minutes, is exclusive: the toast stays blocked at exactly
    // 480000 and is allowed from 480001. All three cases measure from the one stored start, so
    // asking must not store a new time.
    for (const Case c : {Case{1000, false}, Case{480000, false}, Case{480001, true}}) {
        SetNow(start + milliseconds(c.elapsedMs));
        EXPECT_EQ(NetworkHelper::canShowNetworkToast(), c.canShow) << c.elapsedMs;
    }
}

TEST_F(NetworkHelperTest, AStoredToastTimeThatIsNoNumberCountsAsNone) {
    // "12x" begins with digits but must be rejected as a whole, and the long run of nines has more
    // digits than a 64-bit integer can hold. Each counts as no stored time, so the toast may show.
    for (const char* stored : {"", "abc", "12x", "99999999999999999999999"}) {
        Preferences::SetString(NetworkHelper::KEY_TOAST_LAST_SHOW_TIME, stored);
        EXPECT_TRUE(NetworkHelper::canShowNetworkToast()) << stored;
    }
}

// The real popup as the shell registers it, over scene "A".
class NetworkAlertTest : public SceneFixture {
protected:
    NetworkAlertTest() {
        engine::Audio::Init(true);
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        Vantrel::AdsShellServices::Hooks hooks;
        // Prefixes reported events with "stats:", which tells them apart from callback lines in
        // the shared trace.
        hooks.reportEvent = [](const std::string& name) { SharedTrace().push_back("stats:" + name); };
        Vantrel::AdsShellServices::Install(std::move(hooks));
        auto bridge = engine::NativeClass::Create(Vantrel::NetworkAndroidBridge::CLASS_NAME);
        bridge->DefineMethod("openNetwork", [this](const engine::NativeArgs&) {
            ++settingsOpened;
            return engine::NativeValue{};
        });
        engine::NativeRegistry::Register(bridge);
        // Scene "A" and the app's screens have to be in the catalogue before BuildContainers
        // builds from it, and only then can the scene be entered.
        AddScene("A");
        Vantrel::AppScreens::Register();
        Vantrel::ScreenCatalog::BuildContainers();
        Scene::ChangeTo("A");
        runtime.AdvanceSeconds(0.6);
        // Keeps what was recorded up to here for the start-up test and leaves the shared trace
        // empty for the others.
        atStart = TakeTrace();
    }
    // Pairs with the Init in the constructor. It runs before the base fixture and its runtime are
    // torn down.
    ~NetworkAlertTest() override { engine::Audio::Shutdown(); }

    engine::SceneObject* Popup() const { return Root(NetworkAlertPopHandler::kPopupName); }
    engine::TextRenderer* Content() const {
        return Popup()->GetComponent<NetworkAlertPopHandler>()->contentText.get();
    }
    // The child has to exist among the popup's contents and carry a sprite, because nothing on the
    // way is checked for null.
    engine::Rect SpriteBounds(std::string_view child) const {
        return Vantrel::PopupMotionTable::Contents(Popup())
            ->transform()
            .Find(child)
            ->sceneObject()
            ->GetComponent<engine::SpriteRenderer>()
            ->worldBounds();
    }
    // Shown and slid into place.
    void Show(int mode) {
        // The mode is static and is read when the popup shows, so it is set before ShowPopup. It
        // outlives the show, which is why every show goes through here with its own mode.
        NetworkAlertPopHandler::mode = mode;
        Scene::ShowPopup(NetworkAlertPopHandler::kPopupName, {}, Closed("alert"));
        StepThroughPopupMotion();
    }
    void Close() {
        Scene::ClosePopup(NetworkAlertPopHandler::kPopupName);
        StepThroughPopupMotion();
    }

    int settingsOpened = 0;
    Trace atStart;
};

// Building the screens and entering a scene shows no alert: nothing is reported or stored
// until the popup really shows.
TEST_F(NetworkAlertTest, OnlyAShownAlertIsReportedAndStored) {
    EXPECT_EQ(std::count(atStart.begin(), atStart.end(), "stats:network_pop_show"), 0);
    EXPECT_FALSE(engine::Preferences::HasKey(Vantrel::NetworkHelper::KEY_POPUP_LAST_SHOW_TIME));
    Show(NetworkAlertPopHandler::kDailyPromptMode);
    // Counts in the shared trace without draining it; the constructor has already taken the
    // start-up entries.
    EXPECT_EQ(std::count(SharedTrace().begin(), SharedTrace().end(), "stats:network_pop_show"), 1);
    EXPECT_TRUE(engine::Preferences::HasKey(Vantrel::NetworkHelper::KEY_POPUP_LAST_SHOW_TIME));
}

TEST_F(NetworkAlertTest, EachShowPresentsTheMessageOfTheCurrentMode) {
    Show(NetworkAlertPopHandler::kVideoNeedsNetworkMode);
    EXPECT_EQ(Content()->text(), NetworkAlertPopHandler::kVideoNeedsNetworkText);
    EXPECT_EQ(Content()->anchor(), engine::TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(Content()->size(), 0.75f);
    Close();

    // The same popup is shown again, so anchor, alignment and size must all be set anew, or the
    // first message's centred layout would remain. The trace is not taken in between, so the
    // report count reaches 2.
    Show(NetworkAlertPopHandler::kDailyPromptMode);
    EXPECT_EQ(Content()->text(), NetworkAlertPopHandler::kDailyPromptText);
    EXPECT_EQ(Content()->anchor(), engine::TextAnchor::UpperLeft);
    EXPECT_EQ(Content()->alignment(), engine::TextAlignment::Left);
    EXPECT_FLOAT_EQ(Content()->size(), 0.55f);
    EXPECT_EQ(std::count(SharedTrace().begin(), SharedTrace().end(), "stats:network_pop_show"), 2);
}

TEST_F(NetworkAlertTest, EitherMessageStaysInsideThePanelAboveTheButtons) {
    for (const int mode : {NetworkAlertPopHandler::kDailyPromptMode, NetworkAlertPopHandler::kVideoNeedsNetworkMode}) {
        SCOPED_TRACE(mode);
        Show(mode);
        const engine::Rect panel = SpriteBounds("panel");
        const engine::Rect button = SpriteBounds("close");
        const engine::Rect text = Content()->worldBounds();
        EXPECT_GE(text.xMin(), panel.xMin());
        EXPECT_LE(text.xMax(), panel.xMax());
        EXPECT_LE(text.yMax(), panel.yMax());
        // The y axis points up: the text's lower edge must not fall below the button's upper edge.
        EXPECT_GE(text.yMin(), button.yMax());
        Close();
    }
}

TEST_F(NetworkAlertTest, AVideoNoteShownInTheMorningCountsAsTodaysPopup) {
    EXPECT_FALSE(NetworkHelper::isNetworkPopupShowToday());
    Show(NetworkAlertPopHandler::kVideoNeedsNetworkMode);
    // Showing the alert stores the day stamp whatever its mode, so a video note also uses up that
    // day's popup.
    EXPECT_TRUE(NetworkHelper::isNetworkPopupShowToday());
}

TEST_F(NetworkAlertTest, TheBackKeyClosesSilently) {
    Show(NetworkAlertPopHandler::kDailyPromptMode);
    // Removes the report of the show itself, which would otherwise count as a "stats:" line below.
    TakeTrace();
    Scene::Escape();
    StepThroughPopupMotion();
    const Trace trace = TakeTrace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), "alert.onClose");
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](const std::string& l) { return l.rfind("stats:", 0) == 0; }),
              0);
    EXPECT_FALSE(Vantrel::VTSoundHelper::IsPlaying("button"));
}

TEST_F(NetworkAlertTest, TheButtonsReportTheirEventAfterTheCloseWasAsked) {
    struct Case {
        const char* method;
        const char* event;
        int opened;
    };
    // The order of the cases matters: settingsOpened is never reset, so it must still be 0 after
    // the close button and reach 1 after the network button.
    for (const Case c : {Case{"OnclickClose", "stats:network_pop_close", 0},
                         Case{"OnclickNetworkOpen", "stats:network_open_btn_click", 1}}) {
        Show(NetworkAlertPopHandler::kDailyPromptMode);
        TakeTrace();
        Popup()->SendMessage(c.method);
        // The event is the only entry so far. The close callback follows once the slide is over,
        // and must then be the last line of the trace.
        EXPECT_EQ(TakeTrace(), Trace{c.event}) << c.method;  // while the popup slides out
        StepThroughPopupMotion();
        const Trace trace = TakeTrace();
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ(trace.back(), "alert.onClose") << c.method;
        EXPECT_EQ(settingsOpened, c.opened);
        EXPECT_FALSE(Scene::IsPopupOpen());
    }
    // The buttons play the click sound, unlike the back key, which closes the popup without it.
    EXPECT_TRUE(Vantrel::VTSoundHelper::IsPlaying("button"));
}

}  // namespace
