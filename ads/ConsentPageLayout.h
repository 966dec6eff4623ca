// The object templates of the consent flow: "VTConsent" (the consent object with its camera
// above every screen, far from the screens' own places) and its three pages "TOSKor",
// "TOSWorld" and "OptOutAds", each on a dimming backdrop that takes every touch behind it.
// Texts and links are filled from the page settings when a page is made. Sizes are world
// units of a camera that shows the 640 × 960 design at 100 pixels a unit.
#pragma once

#include "engine/core/SceneObject.h"

namespace Vantrel {

class ConsentPage;

class ConsentPageLayout {
public:
    // Where the consent object lies, away from every screen of the catalog.
    static constexpr float kConsentX = -1000.0f;
    // Above the popups' cameras and the fade veil.
    static constexpr float kCameraDepth = 200.0f;

    static void Register();

private:
    static void BuildConsent(engine::SceneObject& root);
    static void BuildTOSKor(engine::SceneObject& root);
    static void BuildTOSWorld(engine::SceneObject& root);
    static void BuildOptOutAds(engine::SceneObject& root);
    // The backdrop, the frame and the board of a page, handed to its layout parts.
    static void BuildFrame(engine::SceneObject& root, ConsentPage& page, engine::Vec2 outlineSize,
                           engine::Vec2 boardSize);
};

} // namespace Vantrel
