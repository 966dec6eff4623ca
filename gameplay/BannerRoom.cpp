#include "gameplay/BannerRoom.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/native/AdHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "gameplay/PlaySceneServices.h"
#include "shell/Scene.h"
#include "shell/UICamera.h"

namespace Vantrel {

namespace {

// A banner never takes more than this share of the screen, whatever height it reports.
constexpr float kMaxShare = 0.25f;

}  // namespace

float BannerRoom::ShareOf(float bannerPixels, float screenHeight) {
    if (screenHeight <= 0 || bannerPixels <= 0) return 0;
    return std::min(kMaxShare, bannerPixels / screenHeight);
}

void BannerRoom::KeepRoom(engine::Camera& camera, float share) const {
    camera.SetRect({0, share, 1, 1 - share});
    if (auto* fit = camera.sceneObject()->GetComponent<UICamera>()) fit->UpdateCameraMatrices();
}

void BannerRoom::Update() {
    // No host has a banner asked for: none shows one, and no room is kept to give back.
    if (!bannerRoomKept_ && engine::AdHost::AllStill()) return;
    engine::Camera* camera = cam.get();
    if (!camera) return;
    const auto host = engine::AdHost::Live();
    const bool shown = host && host->BannerShown();
    // The banner's pixels are the screen's: a reshaped screen gives it another share.
    if (shown == bannerRoomKept_ && (!shown || screenHeight_ == engine::Screen::height())) return;
    bannerRoomKept_ = shown;
    screenHeight_ = engine::Screen::height();
    const float share = shown ? ShareOf(static_cast<float>(PlaySceneServices::BannerHeightInPixel()),
                                        static_cast<float>(screenHeight_))
                              : 0.0f;
    KeepRoom(*camera, share);
    engine::SceneObject* popups = engine::World::Find(Scene::kPopupWndName);
    if (!popups) return;
    for (engine::Transform* popup : popups->transform().children()) {
        if (engine::Camera* popupCamera = Scene::GetCamera(popup->sceneObject())) KeepRoom(*popupCamera, share);
    }
}

}  // namespace Vantrel
