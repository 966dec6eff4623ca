// Keeps the screens clear of a banner ad: while the ad host shows a banner at the bottom of
// the screen, the play scene's camera and the camera of every popup draw only in the part of
// the screen above it, so that neither the booster bar nor a popup's buttons hide under it.
// On a screen taller than the design that room comes out of the plain bars below the design
// frame; on others the frame shrinks a little to fit above the banner. Placed on the play
// scene's root; reads the ad host once a frame while one has a banner asked for.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
}

namespace Vantrel {

class BannerRoom : public engine::Component {
public:
    engine::Handle<engine::Camera> cam;

    void Update() override;
    // The share of the screen height a banner of that many screen pixels takes.
    static float ShareOf(float bannerPixels, float screenHeight);

private:
    void KeepRoom(engine::Camera& camera, float share) const;

    bool bannerRoomKept_ = false;
    int screenHeight_ = 0;
};

}  // namespace Vantrel
