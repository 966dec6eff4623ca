// Which popups slide, and how: one row per popup template, read when the templates are built.
// Attach gathers a popup's contents (everything but its camera and curtain) under one child,
// the window, and gives the root a PopupAnimation that moves the window. Results and offers
// rise from below and sink back, lists rise and sink a little slower, small alerts and
// rewards drop in from the top and leave through it, quicker. A popup without a row keeps
// still. ScreenCatalog calls Attach on every popup it builds. Main thread.
#pragma once

#include <string_view>

#include "engine/core/SceneObject.h"
#include "shell/PopupAnimation.h"

namespace Vantrel {

class PopupMotionTable {
public:
    static constexpr const char* kWindowName = "window";

    struct Motion {
        std::string_view popupName;
        PopupAnimation::DIRECTION showDirection;
        PopupAnimation::DIRECTION closeDirection;
        float showDuration;
        float closeDuration;
    };

    // Null for a popup without a row.
    static const Motion* Find(std::string_view popupName);
    // Gives `root` the motion of its row; nothing for a popup without one.
    static void Attach(engine::SceneObject& root);
    // The object holding a popup's contents: its window when it slides, else the root itself.
    static engine::SceneObject* Contents(engine::SceneObject* root);
};

}  // namespace Vantrel
