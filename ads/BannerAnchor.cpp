/*
 * Keeps a process-wide banner flag and a wide-screen flag. Enabling an anchor starts a routine
 * that measures the screen a frame later and stores the result for all anchors, so IsWideScreen
 * gives the earlier value until then.
 */
#include "ads/BannerAnchor.h"

#include "engine/core/ProcessState.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "shell/OrientationObserver.h"

namespace Vantrel {
namespace {

struct Statics {
    bool bannerActive = true;
    bool isWideScreen = false;
    std::vector<BannerAnchor*> bannerAnchors; // nothing adds to it
};

Statics& State()
{
    static Statics state;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&BannerAnchor::Reset);
    return state;
}

} // namespace

std::vector<BannerAnchor*>& BannerAnchor::Anchors() { return State().bannerAnchors; }

bool BannerAnchor::BannerActive() { return State().bannerActive; }

void BannerAnchor::SetBannerActive(bool active)
{
    if (State().bannerActive == active)
        return;
    State().bannerActive = active;
    for (BannerAnchor* anchor : Anchors())
        anchor->UpdatePosition();
}

bool BannerAnchor::IsWideScreen() { return State().isWideScreen; }

void BannerAnchor::Reset() { State() = Statics{}; }

void BannerAnchor::UpdatePosition() { UpdatePosition(OrientationObserver::Orientation()); }

// The orientation is not used: the test reads the screen's size as it is.
void BannerAnchor::UpdatePosition(engine::ScreenOrientation)
{
    if (enabled())
        engine::Routines::Start(this, CoUpdatePosition());
}

engine::Routine BannerAnchor::CoUpdatePosition()
{
    co_await engine::NextFrame{};
    const int width = engine::Screen::width();
    // Whole-number division: a height of 1920 over a width of 1080 gives 1 and is wide, 2400 over
    // 1080 gives 2 and is not. The width test comes first, so a width of 0 counts as not wide
    // instead of dividing by zero.
    State().isWideScreen = width > 0 && engine::Screen::height() / width < kTallScreenRatio;
}

}  // namespace Vantrel
