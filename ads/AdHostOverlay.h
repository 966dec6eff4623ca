// What the player sees while the desktop ad host plays an ad: a dark panel over the whole
// screen (above every camera, the scene fader and the message indicator, catching every
// touch as a real full-screen ad would) with the kind of ad and the seconds left. It reads
// the live host's playback every frame while any host plays an ad or has a banner asked for
// (a cheap check otherwise), and shows nothing while no ad plays, or when the
// host is not the desktop one. Below it, once the host shows its banner, a stand-in banner
// strip of the ad manager's banner height sits at the bottom of the screen. The launcher
// creates it once; it lives across scene loads.
#pragma once

#include "engine/core/Component.h"
#include "engine/native/AdPlayback.h"
#include "engine/render/Veil.h"

#include <string>

namespace engine {
class RectTransform;
class UIText;
}

namespace Vantrel {

class AdHostOverlay : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "__AdHostOverlay__";
    static constexpr float CANVAS_DEPTH = engine::Veil::kTopDepth + 2.0f;
    static constexpr float PANEL_ALPHA = 0.92f;
    static constexpr float FONT_SIZE = 40.0f;
    static constexpr float BANNER_FONT_SIZE = 24.0f;
    static constexpr const char* BANNER_TEXT = "Test banner ad";

    // The one overlay, made on the first call. Main thread.
    static AdHostOverlay* Create();
    // "Rewarded video - 3 s", "Ad - 1 s"; empty while nothing plays.
    static std::string CountdownText(const engine::AdPlayback& playback);

    void Awake() override;
    void Update() override;

    // The text on screen now; empty while hidden.
    std::string Text() const;
    // The stand-in banner's height in screen pixels; 0 while no banner shows.
    float BannerHeight() const;

private:
    void Build();
    void BuildBanner();
    void ShowPlayback(const engine::AdPlayback& playback);
    void ShowBanner(bool shown);

    engine::SceneObject* panel_ = nullptr;
    engine::UIText* text_ = nullptr;
    engine::SceneObject* banner_ = nullptr;
    engine::RectTransform* bannerRect_ = nullptr;
    float bannerPixels_ = 0.0f;
};

} // namespace Vantrel
