// Keeps the play scene clear of a banner ad: while the ad host shows a banner at the bottom of
// the screen, the scene's camera draws only in the part of the screen above it (the design
// height still fits, so the whole scene shrinks a little instead of hiding its booster bar
// under the banner). Placed on the play scene's root; reads the ad host once a frame.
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
    // The share of the screen height a banner of that many design pixels takes.
    static float ShareOf(float bannerDesignPixels, float designHeight);

private:
    bool bannerRoomKept_ = false;
};

}  // namespace Vantrel
