// A layout component for screens that share the display with a banner ad: a process-wide
// banner flag and whether the screen counts as wide (height over width, in whole numbers,
// below 2). Setting the flag to a new value re-runs every registered anchor's update. It
// moves nothing itself; the live banner is placed by the native ad host. Main thread.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/render/Screen.h"

namespace Vantrel {

class BannerAnchor : public engine::Component {
public:
    static constexpr int kTallScreenRatio = 2;

    float offsetMilli = 0.0f; // a margin setting the anchor does not use

    static bool BannerActive();
    static void SetBannerActive(bool active);
    static bool IsWideScreen();
    // Back to the start values (flag on, not wide, no anchors).
    static void Reset();

    void OnEnable() override { UpdatePosition(); }
    void UpdatePosition();
    void UpdatePosition(engine::ScreenOrientation orientation);

private:
    engine::Routine CoUpdatePosition();

    static std::vector<BannerAnchor*>& Anchors();
};

}  // namespace Vantrel
