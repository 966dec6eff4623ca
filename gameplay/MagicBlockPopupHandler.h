// "MagicBlockPopup": offered by the game controller for the first two taps on a piece's
// magic-block video button. Entered with the number of earlier offers: 0 shows the free-try
// page, anything else the watch-a-video page. Either page's accept closes with true and its
// decline with false (both with the button sound); the back key declines silently. What a
// true means (a free try, or the video first) is the controller's business.
#pragma once

#include <any>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "shell/PopupWndBase.h"

namespace engine {
class Camera;
}

namespace Vantrel {

class MagicBlockPopupHandler : public PopupWndBase {
public:
    static constexpr const char* kPopupName = "MagicBlockPopup";

    // Set on the popup's template.
    engine::Handle<engine::Camera> cam;
    engine::Handle<engine::SceneObject> curtain;
    engine::Handle<engine::SceneObject> tryUI;
    engine::Handle<engine::SceneObject> watchUI;

    MagicBlockPopupHandler();

    // param: the number of earlier offers (int).
    void OnEnterPopup(const std::any& param) override;
    void OnClickWatch();
    void OnClickNoThanks();
    void OnEscape();
};

}  // namespace Vantrel
