/*
 * Checks the overlay that stands in for ads on the desktop: the countdown text while an ad plays
 * and the strip that covers the banner's place. The tests reach the desktop host through its
 * native class, start an ad or load a banner, step the headless runtime and read the overlay. The
 * overlay follows the host frame by frame, so a frame has to run between a change and the check
 * for it.
 */
#include "ads/AdHostOverlay.h"
#include "ads/AdManager.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "framework/Profile.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/native/AdHost.h"
#include "engine/native/NativeRegistry.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Vantrel::AdHostOverlay;
using Kind = engine::AdPlayback::Kind;

namespace {

// The desktop ad host as the game reaches it, loading at once.
std::shared_ptr<engine::AdHost> DesktopHost(engine::AdHostSettings settings = {})
{
    // Overrides only the load time in its own copy; the play lengths chosen by the caller are
    // kept.
    settings.loadSeconds = 0.0;
    // The cast gives the tests the host's C++ methods beside its calls by name.
    return std::dynamic_pointer_cast<engine::AdHost>(
        engine::NativeObject::AsObject(engine::AdHost::CreateClass(settings)->Call("getInstance")));
}

// A banner loaded on the desktop host.
std::shared_ptr<engine::AdHost> HostWithABanner()
{
    const auto host = DesktopHost();
    host->Call("loadBannerAd");
    return host;
}

} // namespace

// Seconds are rounded up: 4.2 shows as 5 and 0.01 as 1, so 0 appears only when no time is left.
TEST(AdHostOverlay, CountdownText)
{
    struct Case {
        engine::AdPlayback playback;
        const char* text;
    };
    const Case cases[] = {
        { { Kind::None, 0.0 }, "" },
        { { Kind::Rewarded, 5.0 }, "Rewarded video - 5 s" },
        { { Kind::Rewarded, 4.2 }, "Rewarded video - 5 s" },
        { { Kind::Interstitial, 0.01 }, "Ad - 1 s" },
        { { Kind::Interstitial, 0.0 }, "Ad - 0 s" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdHostOverlay::CountdownText(c.playback), c.text);
}

TEST(AdHostOverlay, ShowsWhileTheDesktopHostPlays)
{
    engine::HeadlessRuntime runtime;
    AdHostOverlay* overlay = AdHostOverlay::Create();
    // A second create returns the overlay that already exists.
    EXPECT_EQ(AdHostOverlay::Create(), overlay);
    runtime.StepFrames(1);
    EXPECT_EQ(overlay->Text(), "");

    engine::AdHostSettings settings;
    settings.interstitialSeconds = 2.0;
    const auto host = DesktopHost(settings);
    host->ShowInsertAd(nullptr);
    runtime.StepFrames(1);
    EXPECT_EQ(overlay->Text(), "Ad - 2 s");
    // About half a second of the 2 s is left, which rounds up to 1; the next step goes past the
    // end.
    runtime.AdvanceSeconds(1.5);
    EXPECT_EQ(overlay->Text(), "Ad - 1 s");
    runtime.AdvanceSeconds(1.0);
    // The host has to finish before the last frame, or the overlay could still read the ad as
    // playing.
    host->WaitIdle();
    runtime.StepFrames(1);
    EXPECT_EQ(overlay->Text(), "");
}

// The banner's height is asked (which logs a line) as the banner comes up, not every frame.
TEST(AdHostOverlay, BannerHeightIsAskedOnceWhileTheBannerStays)
{
    engine::HeadlessRuntime runtime;
    // A profile that logs locally, so that each ask shows as a line.
    engine::Preferences::OpenInMemory();
    engine::Preferences::SetInt(Vantrel::Profile::USER_LV_KEY, Vantrel::Profile::LOG_LOCAL | Vantrel::Profile::AD_TEST);
    Vantrel::Profile::Start();
    std::vector<std::string> lines;
    const int logId = engine::Log::Subscribe([&lines](engine::LogLevel, const std::string& text) { lines.push_back(text); });
    AdHostOverlay* overlay = AdHostOverlay::Create();
    const auto host = HostWithABanner();
    runtime.StepFrames(30);
    // Stops listening before the height is asked below, since that ask would log a second line and
    // spoil the count.
    engine::Log::Unsubscribe(logId);
    EXPECT_EQ(overlay->BannerHeight(), static_cast<float>(Vantrel::Promotion::AdManager::GetBannerHeightInPixel()));
    EXPECT_GT(overlay->BannerHeight(), 0.0f);
    const auto asked = std::count_if(lines.begin(), lines.end(),
        [](const std::string& line) { return line.find("GetBannerHeightInPixel") != std::string::npos; });
    EXPECT_EQ(asked, 1);
}

// The scenes keep as many screen pixels for the banner as it reports: the stand-in covers just
// that, whatever the screen's shape does to the canvas's scale.
TEST(AdHostOverlay, TheBannerCoversTheScreenPixelsItReportsOnEveryShape)
{
    engine::HeadlessRuntime runtime;
    AdHostOverlay* overlay = AdHostOverlay::Create();
    const auto host = HostWithABanner();
    const float pixels = static_cast<float>(Vantrel::Promotion::AdManager::GetBannerHeightInPixel());
    // Sizes of different proportions give the canvas different scales. The strip's height is in
    // canvas units, so it is multiplied by the scale to get pixels: at a scale of 2, a strip of 25
    // units covers 50 pixels.
    for (const auto& [width, height] : { std::pair{ 640, 960 }, std::pair{ 640, 1422 }, std::pair{ 1280, 640 } }) {
        engine::Screen::SetSize(width, height);
        // Gives the canvas and the overlay frames in which to take up the new size.
        runtime.StepFrames(2);
        const auto* canvas = overlay->sceneObject()->GetComponent<engine::Canvas>();
        const auto* banner = overlay->sceneObject()->transform().Find("Banner")->sceneObject()->GetComponent<engine::RectTransform>();
        EXPECT_NEAR(banner->sizeDelta().y * canvas->scaleFactor(), pixels, 0.01f) << width << " x " << height;
        EXPECT_EQ(overlay->BannerHeight(), pixels);
    }
    // The screen size is shared by the whole process, so it is put back for later tests.
    engine::Screen::Reset();
}
