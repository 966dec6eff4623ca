// Decides whether the screen counts as portrait or landscape, puts the matching design
// resolution (640 × 960 or 960 × 640) on the main camera's UI camera, and, once the screen's
// pixels have really turned, tells the subscriber and the open screens' handlers
// ("OnOrientationChanged"). Upside-down portrait counts as portrait and landscape right as
// landscape left. The desktop never turns: there the window's shape stands for the device's
// orientation. Placed on a scene object; all its state is shared by every copy.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/render/Screen.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"

namespace Vantrel {

class OrientationObserver : public engine::Component {
public:
    using ScreenOrientation = engine::ScreenOrientation;
    using ChangeHandler = std::function<void(ScreenOrientation)>;
    // Hands "OnOrientationChanged" to the open screens' handlers (the scene manager's typed send).
    using Broadcaster = std::function<void(const char* message, ScreenOrientation)>;

    static constexpr const char* kChangedMessage = "OnOrientationChanged";
    static constexpr int kPortraitWidth = 640;
    static constexpr int kPortraitHeight = 960;

    // Heard one frame after the screen has turned; empty unless someone subscribes.
    static void SetOnChange(ChangeHandler handler);
    static void SetBroadcaster(Broadcaster broadcaster);
    // While set the screen always counts as portrait and unlocking is refused.
    static bool androidLock();
    static void SetAndroidLock(bool lock);

    // The orientation applied last.
    static ScreenOrientation Orientation();
    // What the device reports now; on the desktop a wide window reports landscape left.
    static ScreenOrientation CurrentScreenOrientation();
    // The portrait test on one reading (auto-rotation asks the landscape permissions).
    static bool IsPortrate(ScreenOrientation orientation);
    // The portrait test on the current reading, portrait while androidLock is set.
    static bool IsPortrate();
    // Portrait: 640 × 960 on the main camera's UI camera; landscape left: 960 × 640; others
    // change nothing.
    static void UpdateCamResolution(ScreenOrientation orientation);
    static void OrientationLock(bool isLock);

    void Awake() override;
    void Update() override;

    // Applies `orientation` and waits for the screen to turn before telling anyone.
    void setOrientation(ScreenOrientation orientation);

private:
    engine::Routine checkOrientationComplete(ScreenOrientation orientation);
};

}  // namespace Vantrel
