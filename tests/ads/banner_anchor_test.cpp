/*
 * Exercises the banner flag and the wide-screen answer, both static state that outlives any single
 * anchor. The flag works with no anchor in the scene, while the wide-screen answer needs an
 * anchor's UpdatePosition and then one more frame. Because that state and the screen size are
 * shared, TearDown puts both back for the next test.
 */
#include "ads/BannerAnchor.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

using Vantrel::BannerAnchor;

namespace {

class BannerAnchorTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        BannerAnchor::Reset();
        engine::Screen::SetSize(640, 960);
    }
    engine::HeadlessRuntime runtime;
};

TEST_F(BannerAnchorTest, FlagChangesAloneWithoutAnchors)
{
    EXPECT_TRUE(BannerAnchor::BannerActive());
    BannerAnchor::SetBannerActive(false);
    EXPECT_FALSE(BannerAnchor::BannerActive());
    BannerAnchor::SetBannerActive(true);
    EXPECT_TRUE(BannerAnchor::BannerActive());
    EXPECT_FALSE(BannerAnchor::IsWideScreen());
}

TEST_F(BannerAnchorTest, WideScreenByWholeNumberRatioAFrameLater)
{
    struct Case {
        int width, height;
        bool wide;
    };
    // Height over width is cut to a whole number, and 1 counts as wide: 1920 / 1080 and 960 / 640
    // give 1, while 2340 / 1080 and exactly 2160 / 1080 give 2.
    const Case cases[] = {{1080, 1920, true}, {1080, 2340, false}, {1080, 2160, false}, {640, 960, true}};
    auto* anchor = engine::World::Create("anchor")->AddComponent<BannerAnchor>();
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        // Clears the previous row's answer; otherwise the check before the frame would see a stale
        // true.
        BannerAnchor::Reset();
        anchor->UpdatePosition();
        EXPECT_FALSE(BannerAnchor::IsWideScreen()) << "waits a frame";
        runtime.StepFrames(1);
        EXPECT_EQ(BannerAnchor::IsWideScreen(), c.wide) << c.width << "x" << c.height;
    }
}

} // namespace
