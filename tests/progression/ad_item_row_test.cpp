/*
 * Drives the reward row inside the more-boosters popup: what it shows for a stored last video,
 * when a click is refused, and what an earned or abandoned video changes. The fixture stands in
 * for the ad service with hooks that keep the two callbacks, so a test opens a row, clicks it and
 * then decides through Answer how the video ended. The last video's time and the count left, both
 * in Preferences, decide together with the runtime's clock what the row shows and whether a click
 * may play a video.
 */
#include "engine/audio/Audio.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/Toasts.h"
#include "engine/net/Network.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprites.h"
#include "engine/render/Window.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "framework/DateText.h"
#include "gameplay/MorePropsPopupHandler.h"
#include "gameplay/OfferPopups.h"
#include "gameplay/PropsBarBehaviourScript.h"
#include "gameplay/TavlorServices.h"
#include "progression/AdItemHandler.h"
#include "progression/ProgressionHooks.h"
#include "shell/AdsShellServices.h"
#include "shell/AppScreens.h"
#include "shell/NetworkAlertPopHandler.h"
#include "shell/PlaceholderSceneHandler.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <set>
#include <vector>

using engine::Preferences;
using Vantrel::AdItemHandler;
using Vantrel::DateForm;
using Vantrel::DateText;
using Vantrel::Scene;
using PropsType = Vantrel::GameProps::PropsType;
using namespace std::chrono_literals;

namespace {

constexpr const char* kMoreProps = Vantrel::MorePropsPopupHandler::kPopupName;
// Seconds to advance after a popup or scene change, so that the transition has ended before
// anything is checked. Game time passes in this wait too, so a countdown can't be compared with an
// exact second straight after OpenRow.
constexpr double kPastTransition = 1.2;

// The more-boosters popup over a scene that holds a bare booster bar, with the row of the
// packed table (the barrel's bundle is three barrels). The rewarded video is scripted: the
// test settles it.
class AdItemRowTest : public ::testing::Test {
protected:
    // Stores, clock, network state and service hooks are set before the scene is entered, so its
    // components never start against missing ones. The scene "A" and the popups are registered
    // before BuildContainers, and ChangeTo comes last because it looks the scene up by name.
    AdItemRowTest()
    {
        engine::Log::SetEcho(false);
        engine::Audio::Init(true);
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        Preferences::OpenInMemory();
        // Noon leaves room on both sides: the offsets used here, from 900 seconds back to 600
        // ahead, stay on the same calendar date, so only the 24-hour case falls on another day.
        runtime.clock().SetUtcNow(DateText::FromUtc({ 2026, 6, 10, 12, 0, 0 }));
        engine::NativeRegistry::Register(engine::Toasts::CreateClass());
        engine::Network::ForceReachable(true);
        InstallServices();
        Vantrel::ProgressionHooks::Install();
        Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Scene, "A", [](engine::SceneObject& root) {
            root.AddComponent<Vantrel::PlaceholderSceneHandler>();
            engine::World::Create(Vantrel::PropsBarBehaviourScript::kObjectName, &root)
                ->AddComponent<Vantrel::PropsBarBehaviourScript>();
        });
        Vantrel::AppScreens::Register();
        Vantrel::OfferPopups::Register();
        Vantrel::ScreenCatalog::BuildContainers();
        Scene::ChangeTo("A");
        runtime.AdvanceSeconds(kPastTransition);
    }
    ~AdItemRowTest() override
    {
        engine::Network::ForceReachable(std::nullopt);
        // The ad hooks capture this fixture's pointer, so they are dropped while the object still
        // exists.
        Vantrel::TavlorServices::Reset();
        engine::Audio::Shutdown();
    }

    void InstallServices()
    {
        Vantrel::TavlorServices::Hooks ads;
        ads.canShowRewardAd = [this] { return ready; };
        // Showing a video only records it. Both callbacks are kept for Answer, so the scene stays
        // in its waiting state until the test settles it. A second show would overwrite the first
        // pair, which the shows counter makes visible.
        ads.showRewardAd = [this](std::function<void()> onEarned, std::function<void()> onClosed,
                               const std::string& earnedEvent) {
            earned = std::move(onEarned);
            closedVideo = std::move(onClosed);
            earnedEvents.push_back(earnedEvent);
            ++shows;
        };
        Vantrel::TavlorServices::Install(std::move(ads));
        Vantrel::AdsShellServices::Hooks shell;
        shell.reportEvent = [this](const std::string& name) { events.push_back(name); };
        Vantrel::AdsShellServices::Install(std::move(shell));
    }

    static std::string LocalText(std::chrono::seconds offset)
    {
        return DateText::Format(DateText::ToLocal(DateText::Now() + offset), DateForm::DateTime);
    }
    // Writes the record that a video watched this long ago would have left. A negative ago puts it
    // in the future, as after the clock was set back. The count is what remains of the day's
    // three, not how many were watched.
    static void StoreLastVideo(std::chrono::seconds ago, int left)
    {
        Preferences::SetString(AdItemHandler::AD_DATE_TIME_KEY, LocalText(-ago));
        Preferences::SetInt(AdItemHandler::AD_TODAY_COUNT_KEY, left);
    }

    // Opens the popup for one booster, waits out the transition and returns its row. Null means
    // that the popup holds no prop object or that the object has no handler, so callers assert on
    // it first. After CloseRow a new pointer has to be fetched by opening again.
    AdItemHandler* OpenRow(PropsType type)
    {
        Scene::ShowPopup(kMoreProps, type);
        runtime.AdvanceSeconds(kPastTransition);
        auto* handler = engine::World::Find(kMoreProps, true)->GetComponent<Vantrel::MorePropsPopupHandler>();
        return handler->currentPropObject ? handler->currentPropObject->GetComponent<AdItemHandler>() : nullptr;
    }
    void CloseRow()
    {
        Scene::ClosePopup(kMoreProps);
        runtime.AdvanceSeconds(kPastTransition);
    }
    // Settles the video as the ad service does, on the main thread: the reward first.
    void Answer(bool withReward)
    {
        // Either callback is empty until a video has been shown, and calling an empty
        // std::function throws, hence the two checks.
        if (withReward && earned)
            earned();
        if (closedVideo)
            closedVideo();
        // Lets a popup closed by the reward finish its transition. This also moves the clock on by
        // 1.2 seconds after the callbacks have run.
        runtime.AdvanceSeconds(kPastTransition);
    }
    static bool CountDownShown(const AdItemHandler& row)
    {
        return row.adCountDownObject->sceneObject()->activeSelf();
    }
    static int Barrels()
    {
        return Vantrel::PropsBarBehaviourScript::Find()->GetPropsData(PropsType::Barrel)->count;
    }

    engine::HeadlessRuntime runtime;
    // Read by the canShowRewardAd hook at each call, so a test may change it up to the moment of
    // the click.
    bool ready = true;
    int shows = 0;
    std::function<void()> earned;
    std::function<void()> closedVideo;
    std::vector<std::string> earnedEvents;
    std::vector<std::string> events;
};

// What the row shows for the last video recorded, at local noon.
TEST_F(AdItemRowTest, RowShowsTodaysVideosAndTheCountdown)
{
    struct Case {
        const char* what;
        std::optional<std::chrono::seconds> ago; // none: no video recorded
        int storedLeft;
        int shownLeft;
        int second; // after the first tick
        bool countDown;
        const char* countDownText;
    };
    // The wait is 600 seconds less the distance between now and the stored time, in either
    // direction: 240 seconds ahead leaves 360, shown as 359 after the first tick, and 600 ahead
    // leaves nothing. The first tick comes with the filling itself, so a fresh video reads 599, or
    // 09:59. With no video left, or with a damaged 40 cut to the limit of 3, no countdown runs and
    // second keeps its unticked 540 or 600.
    const Case cases[] = {
        { "no video yet", std::nullopt, 0, 3, 0, false, "" },
        { "a video just now", 0s, 2, 2, 599, true, "09:59" },
        { "five minutes after a video", 300s, 2, 2, 299, true, "04:59" },
        { "the interval over", 600s, 1, 1, 0, false, "" },
        { "clock set back ten minutes", -600s, 2, 2, 0, false, "" },
        { "clock set back four minutes", -240s, 2, 2, 359, true, "05:59" },
        { "after the third video", 60s, 0, 0, 540, false, "" },
        { "a video yesterday", 24h, 0, 3, 0, false, "" },
        { "a damaged count", 0s, 40, 3, 600, false, "" },
    };
    for (const auto& c : cases) {
        Preferences::DeleteAll();
        AdItemHandler* row = OpenRow(PropsType::Barrel);
        ASSERT_NE(row, nullptr) << c.what;
        // Filled again at a known moment, as the popup fills it when it opens.
        if (c.ago)
            StoreLastVideo(*c.ago, c.storedLeft);
        // The opening wait would have used up part of the interval; no time passes between storing
        // and this filling, so the seconds are exact.
        row->UpdateContent(row->adGoodsItem);
        EXPECT_EQ(row->singleCountObject->text(), "X3") << c.what;
        EXPECT_EQ(row->adCurrentCount, c.shownLeft) << c.what;
        EXPECT_EQ(row->adCountObject->text(), std::to_string(c.shownLeft)) << c.what;
        EXPECT_EQ(row->second, c.second) << c.what;
        EXPECT_EQ(CountDownShown(*row), c.countDown) << c.what;
        if (c.countDown) {
            EXPECT_EQ(row->adCountDownObject->text(), c.countDownText) << c.what;
            // One more second must take off exactly one, so a second filling that left two
            // countdowns running would fail here.
            runtime.AdvanceSeconds(1.0);
            EXPECT_EQ(row->second, c.second - 1) << c.what;
        }
        CloseRow();
    }
}

TEST_F(AdItemRowTest, CountdownRunsOutAndThenTheVideoMayPlay)
{
    // With 597 seconds gone 3 are left, so the opening wait and the 3 seconds below are more than
    // enough to reach zero. The value has to stop there and not go negative.
    StoreLastVideo(597s, 2);
    AdItemHandler* row = OpenRow(PropsType::Barrel);
    ASSERT_NE(row, nullptr);
    runtime.AdvanceSeconds(3.0);
    EXPECT_EQ(row->second, 0);
    EXPECT_FALSE(CountDownShown(*row));
    EXPECT_EQ(row->adCountDownObject->text(), "00:00");
    row->OnClickAd();
    EXPECT_EQ(shows, 1);
}

TEST_F(AdItemRowTest, RefusalsNameTheirReasonAndShowNoVideo)
{
    struct Case {
        const char* what;
        std::optional<std::chrono::seconds> ago;
        int storedLeft;
        bool online;
        bool adReady;
        const char* toast; // empty: no toast
        bool networkAlert;
    };
    // Each case breaks one condition and meets the others, so the answer can be traced to it. The
    // used-up case has its last video 900 seconds back, past the 600-second interval, so it is the
    // count that refuses and not the countdown.
    const Case cases[] = {
        { "the day's videos used", 900s, 0, true, true, "Ads run out today,please try it tomorrow", false },
        { "inside the interval", 300s, 2, true, true, "Next ad is coming after the countdown", false },
        { "offline", std::nullopt, 0, false, true, "", true },
        { "no video loaded", std::nullopt, 0, true, false, "AD is loading...please try it later", false },
    };
    for (const auto& c : cases) {
        Preferences::DeleteAll();
        if (c.ago)
            StoreLastVideo(*c.ago, c.storedLeft);
        engine::Network::ForceReachable(c.online);
        ready = c.adReady;
        // Starts from a value other than the expected 2, so that the check below proves the click
        // set it.
        Vantrel::NetworkAlertPopHandler::mode = 1;
        AdItemHandler* row = OpenRow(PropsType::Barrel);
        ASSERT_NE(row, nullptr) << c.what;
        // The history carries over from case to case, so the check is on its growth and not on its
        // total.
        const std::size_t toastsBefore = engine::Toasts::History().size();
        row->OnClickAd();
        runtime.AdvanceSeconds(kPastTransition);
        const auto toasts = engine::Toasts::History();
        if (*c.toast) {
            ASSERT_EQ(toasts.size(), toastsBefore + 1) << c.what;
            EXPECT_EQ(toasts.back(), c.toast) << c.what;
        } else {
            EXPECT_EQ(toasts.size(), toastsBefore) << c.what;
        }
        EXPECT_EQ(Scene::IsPopupOpen(Vantrel::NetworkAlertPopHandler::kPopupName), c.networkAlert) << c.what;
        if (c.networkAlert) {
            EXPECT_EQ(Vantrel::NetworkAlertPopHandler::mode, 2) << c.what;
        }
        EXPECT_EQ(shows, 0) << c.what;
        // A refusal must leave the scene unlocked: with no video shown, no closing callback would
        // come to unlock it.
        EXPECT_FALSE(Scene::IsLocked()) << c.what;
        // The click is reported even when it is refused. Clearing the list afterwards keeps the
        // expected count at one for the next case.
        EXPECT_EQ(std::count(events.begin(), events.end(), "pay_ad_click"), 1) << c.what;
        events.clear();
        // The network alert above the row, then the row's popup.
        for (int open = 0; open < 2 && Scene::IsPopupOpen(); ++open)
            CloseRow();
        ASSERT_FALSE(Scene::IsPopupOpen()) << c.what;
    }
}

TEST_F(AdItemRowTest, EarnedVideoGrantsTheBundleCountsItAndClosesThePopup)
{
    AdItemHandler* row = OpenRow(PropsType::Barrel);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->adCurrentCount, 3);
    const int before = Barrels();
    row->OnClickAd();
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(Scene::IsLocked());
    // Taken before Answer, which moves the clock on after the callbacks; the stored text has to be
    // the moment of the reward.
    const std::string grantedAt = LocalText(0s);
    Answer(true);
    EXPECT_FALSE(Scene::IsLocked());
    EXPECT_EQ(Barrels(), before + 3);
    // Checks the store as well as the bar, so a grant that changed only the count in memory would
    // fail.
    EXPECT_EQ(Preferences::GetString("props_barrel"), "{\"type\":1,\"count\":" + std::to_string(before + 3) + "}");
    EXPECT_EQ(Preferences::GetInt(AdItemHandler::AD_TODAY_COUNT_KEY), 2);
    EXPECT_EQ(Preferences::GetString(AdItemHandler::AD_DATE_TIME_KEY), grantedAt);
    EXPECT_FALSE(Scene::IsPopupOpen(kMoreProps));
    EXPECT_EQ(std::count(events.begin(), events.end(), "pay_ad_click"), 1);
    EXPECT_EQ(earnedEvents, (std::vector<std::string>{ "ad_props_reward_earned" }));

    // Reopened at once: two left and the interval counting down from the video.
    row = OpenRow(PropsType::Color);
    ASSERT_NE(row, nullptr);
    // The video was earned on the barrel row, yet the colour row shows 2 left and a running
    // interval: both boosters read the same record.
    EXPECT_EQ(row->adCurrentCount, 2);
    EXPECT_TRUE(CountDownShown(*row));
    // From 600, the immediate first tick and the roughly 2.4 seconds spent in Answer and OpenRow
    // leave about 597. The margin of one covers how the whole seconds fall.
    EXPECT_NEAR(row->second, 597, 1);
}

TEST_F(AdItemRowTest, VideoClosedWithoutRewardOnlyUnlocks)
{
    AdItemHandler* row = OpenRow(PropsType::Barrel);
    ASSERT_NE(row, nullptr);
    const int before = Barrels();
    row->OnClickAd();
    ASSERT_TRUE(Scene::IsLocked());
    // Only the closing callback arrives. It must undo the lock and nothing more: no grant, no
    // video taken from the day's count and no start of the interval.
    Answer(false);
    EXPECT_FALSE(Scene::IsLocked());
    EXPECT_EQ(Barrels(), before);
    EXPECT_FALSE(Preferences::HasKey(AdItemHandler::AD_TODAY_COUNT_KEY));
    EXPECT_FALSE(Preferences::HasKey(AdItemHandler::AD_DATE_TIME_KEY));
    EXPECT_TRUE(Scene::IsPopupOpen(kMoreProps));
}

TEST_F(AdItemRowTest, WithoutAnAdServiceTheVideoNeverLocksTheScene)
{
    // With the hooks gone the ready flag has no reader, and no callback could unlock the scene
    // again, so the click has to end in the loading message without taking the lock.
    Vantrel::TavlorServices::Reset();
    ready = true;
    AdItemHandler* row = OpenRow(PropsType::Train);
    ASSERT_NE(row, nullptr);
    row->OnClickAd();
    runtime.AdvanceSeconds(kPastTransition);
    EXPECT_FALSE(Scene::IsLocked());
    ASSERT_FALSE(engine::Toasts::History().empty());
    EXPECT_EQ(engine::Toasts::History().back(), "AD is loading...please try it later");
}

TEST_F(AdItemRowTest, TheRowLoopsItsBoostersSixteenFrames)
{
    const struct {
        PropsType type;
        const char* prefix;
    } cases[] = {
        { PropsType::Train, "Shop/train/huoche_214_" },
        { PropsType::Barrel, "Shop/barrel/dapao_214_" },
        { PropsType::Color, "Shop/color/huaibiao_214_" },
        { PropsType::Refresh, "Shop/refresh/hua_214_" },
    };
    for (const auto& c : cases) {
        AdItemHandler* row = OpenRow(c.type);
        ASSERT_NE(row, nullptr);
        std::set<std::string> frames;
        // Seventy single frames cover the loop even if each picture is held for four, since 16
        // times 4 is 64. The set keeps a name once, so a second round adds nothing.
        for (int step = 0; step < 70; ++step) {
            runtime.StepFrames(1);
            frames.insert(row->loopImageObject->spriteName());
        }
        EXPECT_EQ(frames.size(), 16u) << c.prefix;
        for (const auto& frame : frames) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test: a picture of another booster fails it.
            EXPECT_EQ(frame.rfind(c.prefix, 0), 0u) << frame;
            EXPECT_TRUE(engine::Sprites::Exists(frame)) << frame;
        }
        CloseRow();
    }
}

} // namespace

namespace {

// The popup with its row is drawn where a person can look at it: far from one flat colour.
TEST_F(AdItemRowTest, ThePopupWithItsRowIsDrawn)
{
    engine::WindowOptions window;
    window.headless = true;
    ASSERT_TRUE(engine::Window::Open(window));
    StoreLastVideo(120s, 2);
    AdItemHandler* row = OpenRow(PropsType::Train);
    ASSERT_NE(row, nullptr);
    runtime.AdvanceSeconds(0.5);
    // The row's texts and its button with its video mark each keep to their own place.
    std::vector<std::pair<std::string, engine::Rect>> placed;
    engine::SceneObject& item = *row->sceneObject();
    // The label must stay last in this list, because the button check below takes its bounds from
    // placed.back().
    for (const char* path : {"single", "adCount", "adCaption", "watch/videoMark", "watch/label"}) {
        engine::Transform* part = item.transform().Find(path);
        ASSERT_NE(part, nullptr) << path;
        engine::Rect bounds;
        if (auto* text = part->sceneObject()->GetComponent<engine::TextRenderer>()) {
            bounds = text->worldBounds();
        } else {
            bounds = part->sceneObject()->GetComponent<engine::SpriteRenderer>()->worldBounds();
        }
        // Each part is compared with those placed before it, which covers all ten pairs of the
        // five without comparing a part with itself.
        for (const auto& [other, rect] : placed) EXPECT_FALSE(bounds.Overlaps(rect)) << path << " over " << other;
        placed.emplace_back(path, bounds);
    }
    const engine::Rect button = item.transform().Find("watch")->sceneObject()->GetComponent<engine::SpriteRenderer>()->worldBounds();
    const engine::Rect label = placed.back().second;
    EXPECT_TRUE(label.xMin() >= button.xMin() && label.xMax() <= button.xMax() && label.yMin() >= button.yMin() &&
                label.yMax() <= button.yMax());
    const std::string path = std::string(BP_BINARY_DIR) + "/moreprops_popup.png";
    ASSERT_TRUE(engine::Screenshot::Write(path));
    const engine::Image& frame = engine::Window::frame();
    std::set<unsigned> colours;
    for (int y = 0; y < frame.height(); y += 8) {
        for (int x = 0; x < frame.width(); x += 8) {
            const engine::Rgba8 p = frame.GetPixel(x, y);
            // Packs the three channels into one number so that the set counts distinct colours:
            // 255, 128, 0 becomes 0xFF8000. Alpha is left out.
            colours.insert((p.r << 16) | (p.g << 8) | p.b);
        }
    }
    EXPECT_GT(colours.size(), 20u);
    engine::Window::Close();
}

} // namespace
