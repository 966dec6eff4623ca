#include "gameplay/BannerRoom.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/native/AdHost.h"
#include "engine/render/Camera.h"
#include "gameplay/PlaySceneServices.h"
#include "shell/UICamera.h"

namespace Vantrel {

namespace {

// A banner never takes more than this share of the screen, whatever height it reports.
constexpr float kMaxShare = 0.25f;

}  // namespace

float BannerRoom::ShareOf(float bannerDesignPixels, float designHeight) {
    if (designHeight <= 0 || bannerDesignPixels <= 0) return 0;
    return std::min(kMaxShare, bannerDesignPixels / designHeight);
}

void BannerRoom::Update() {
    engine::Camera* camera = cam.get();
    if (!camera) return;
    const auto host = engine::AdHost::Live();
    const bool shown = host && host->BannerShown();
    if (shown == bannerRoomKept_) return;
    bannerRoomKept_ = shown;
    auto* fit = camera->sceneObject()->GetComponent<UICamera>();
    float share = 0;
    if (shown && fit) {
        share = ShareOf(static_cast<float>(PlaySceneServices::BannerHeightInPixel()),
                        fit->configuration().nativeResolution.y);
    }
    camera->SetRect({0, share, 1, 1 - share});
    if (fit) fit->UpdateCameraMatrices();
}

}  // namespace Vantrel
