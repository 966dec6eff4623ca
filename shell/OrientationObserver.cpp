/*
 * Follows the screen between portrait and landscape and brings the camera and the listeners along.
 * Awake records the starting orientation and sizes the camera without telling anyone. Update
 * compares the screen with the recorded value, and on a difference setOrientation starts a routine
 * that resizes the camera at once, waits for the screen's sides to agree, then calls the change
 * handler and the broadcaster. All of this works on one static state.
 */
#include "shell/OrientationObserver.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "framework/Debugger.h"
#include "shell/UICamera.h"

namespace Vantrel {

namespace {

using engine::Screen;
using engine::ScreenOrientation;

struct ObserverState {
    ScreenOrientation orientation = ScreenOrientation::Unknown;
    bool androidLock = false;
    OrientationObserver::ChangeHandler onChange;
    OrientationObserver::Broadcaster broadcaster;
    // One wait for a turn at a time: a newer turn replaces the one still waiting.
    engine::RoutineId pending = 0;
};

ObserverState& State() {
    static ObserverState state;
    // The registered callback drops only the broadcaster; the change handler, the lock and the
    // recorded orientation stay.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register([] { State().broadcaster = nullptr; });
    return state;
}

void Broadcast(ScreenOrientation orientation) {
    ObserverState& s = State();
    if (s.broadcaster) s.broadcaster(OrientationObserver::kChangedMessage, orientation);
}

// Compares the sides only: 1080 by 1920 matches portrait. A square screen matches neither case, so
// the wait goes on.
bool ScreenMatches(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::LandscapeLeft ? Screen::height() < Screen::width()
                                                           : Screen::width() < Screen::height();
}

}  // namespace

void OrientationObserver::SetOnChange(ChangeHandler handler) { State().onChange = std::move(handler); }
void OrientationObserver::SetBroadcaster(Broadcaster broadcaster) { State().broadcaster = std::move(broadcaster); }
bool OrientationObserver::androidLock() { return State().androidLock; }
void OrientationObserver::SetAndroidLock(bool lock) { State().androidLock = lock; }
ScreenOrientation OrientationObserver::Orientation() { return State().orientation; }

ScreenOrientation OrientationObserver::CurrentScreenOrientation() {
    const ScreenOrientation reported = Screen::orientation();
    // The sides overrule a reported portrait: 1920 by 1080 reported as Portrait counts as
    // LandscapeLeft. Other reports pass through as they are.
    if (reported == ScreenOrientation::Portrait && Screen::width() > Screen::height()) {
        return ScreenOrientation::LandscapeLeft;
    }
    return reported;
}

bool OrientationObserver::IsPortrate(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait:
        case ScreenOrientation::PortraitUpsideDown:
            return true;
        case ScreenOrientation::LandscapeLeft:
        case ScreenOrientation::LandscapeRight:
            return false;
        case ScreenOrientation::AutoRotation:
            // One permitted landscape side is enough for auto-rotation to count as landscape.
            return !Screen::autorotateToLandscapeLeft() && !Screen::autorotateToLandscapeRight();
        case ScreenOrientation::Unknown:
            break;
    }
    // An unknown orientation is treated as portrait.
    return true;
}

// With the lock on the answer is portrait and the screen is not consulted.
bool OrientationObserver::IsPortrate() { return androidLock() || IsPortrate(CurrentScreenOrientation()); }

void OrientationObserver::UpdateCamResolution(ScreenOrientation orientation) {
    engine::Camera* main = engine::Camera::main();
    Diagnostics::Debugger::Assert(main != nullptr);
    if (!main) return;
    auto* kit = main->sceneObject()->GetComponent<UICamera>();
    if (!kit) return;
    // A camera that inherits its configuration takes the resolution from the other one, so the
    // change has to be written there.
    UICamera* settings = kit->inheritConfig ? kit->inheritConfig.get() : kit;
    if (orientation == ScreenOrientation::Portrait) {
        settings->nativeResolution = {kPortraitWidth, kPortraitHeight};
    } else if (orientation == ScreenOrientation::LandscapeLeft) {
        settings->nativeResolution = {kPortraitHeight, kPortraitWidth};
    } else {
        // Any other orientation, LandscapeRight included, leaves the resolution and the matrices
        // alone.
        return;
    }
    settings->UpdateCameraMatrices();
    // The inheriting camera is refreshed second, after the settings it draws on are up to date.
    if (settings != kit) kit->UpdateCameraMatrices();
}

void OrientationObserver::OrientationLock(bool isLock) {
    // While the Android lock is on, a request to unlock is ignored, but a request to lock still
    // goes through.
    if (androidLock() && !isLock) return;
    Screen::SetAutorotate(!isLock, !isLock, !isLock, !isLock);
    if (!isLock) Screen::SetOrientation(ScreenOrientation::AutoRotation);
}

void OrientationObserver::Awake() {
    // A start in LandscapeRight is recorded as such, so the first Update without the lock turns it
    // into LandscapeLeft and announces that.
    State().orientation = CurrentScreenOrientation();
    UpdateCamResolution(State().orientation);
}

void OrientationObserver::Update() {
    // Both landscape sides lead to LandscapeLeft, so once that is recorded, flipping from one side
    // to the other starts no new turn.
    if (IsPortrate()) {
        if (Orientation() != ScreenOrientation::Portrait) setOrientation(ScreenOrientation::Portrait);
    } else if (Orientation() != ScreenOrientation::LandscapeLeft) {
        setOrientation(ScreenOrientation::LandscapeLeft);
    }
}

void OrientationObserver::setOrientation(ScreenOrientation orientation) {
    ObserverState& s = State();
    // Recorded before the wait is over; otherwise the next Update would see the difference again
    // and restart the routine every frame.
    s.orientation = orientation;
    engine::Routines::Stop(s.pending);
    s.pending = engine::Routines::Start(this, checkOrientationComplete(orientation));
}

engine::Routine OrientationObserver::checkOrientationComplete(ScreenOrientation orientation) {
    bool done = false;
    UpdateCamResolution(orientation);
    while (true) {
        if (done) {
            // The handler is copied first, so it may replace itself through SetOnChange while it
            // runs.
            if (const ChangeHandler handler = State().onChange) handler(orientation);
            Broadcast(orientation);
            co_return;
        }
        // The result is acted on one frame later, so listeners hear of the turn a frame after the
        // sides first match, even if they matched from the start.
        done = ScreenMatches(orientation);
        co_await engine::NextFrame{};
    }
}

}  // namespace Vantrel
