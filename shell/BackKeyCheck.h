// The per-frame check of the back key (Escape on the desktop, the Android back key on a
// device), hooked into the frame loop's input phase once input has been read. Each frame adds
// the frame time to passTime; a release while the scene is unlocked is accepted when at least
// ESCAPE_TIME_INTERVAL has passed since the last accepted one, and then reaches Scene::Escape.
// Locked frames keep counting. Subscribed at most once. Main thread.
#pragma once

#include <optional>

#include "engine/core/FrameLoop.h"

namespace Vantrel {

class BackKeyCheck {
public:
    static void Subscribe();
    static void Unsubscribe();
    static bool subscribed();
    static float passTime();

private:
    static void OnInputUpdate();
};

}  // namespace Vantrel
