// The object templates of the consent flow, built from the UI toolkit's components: "VTConsent"
// (the consent object, a canvas drawn above every screen, the loading indicator and the
// fade veil) and its three pages "TOSKor", "TOSWorld" and "OptOutAds", each a full-screen
// page on a dimming backdrop that takes every touch behind it. A canvas draws in hierarchy
// order, so a box opened over a page (the worldwide page's confirmation) is its last child
// and lies above all of the page. Texts and links are filled from the page settings when a
// page is made. Sizes are canvas units of the 640 × 960 design.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/render/Veil.h"

namespace Vantrel {

class ConsentPage;

class ConsentPageLayout {
public:
    // Above the fade veil and the loading indicator, below the desktop ad host's overlay.
    static constexpr float kCanvasDepth = engine::Veil::kTopDepth + 1.5f;

    static void Register();

private:
    static void BuildConsent(engine::SceneObject& root);
    static void BuildTOSKor(engine::SceneObject& root);
    static void BuildTOSWorld(engine::SceneObject& root);
    static void BuildOptOutAds(engine::SceneObject& root);
    // The full-screen page rectangle, the backdrop, the frame and the board of a page, handed
    // to its layout parts.
    static void BuildFrame(engine::SceneObject& root, ConsentPage& page, engine::Vec2 outlineSize,
                           engine::Vec2 boardSize);
};

} // namespace Vantrel
