/*
 * Shows and hides the won-card picture, listening for a press only while the object is enabled.
 */
#include "progression/CardRewardItem.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

void CardRewardItem::Show(const std::string& imageName) {
    sceneObject()->SetActive(true);
    if (image) image->SetSprite(imageName);
    VTSoundHelper::Play(kShowSound);
}

void CardRewardItem::Hide() { sceneObject()->SetActive(false); }

void CardRewardItem::OnEnable() {
    if (auto* item = sceneObject()->GetComponent<UIItem>())
        pressed_ = item->Subscribe(UIItemEvent::Down, [this](UIItem&) { Hide(); });
}

void CardRewardItem::OnDisable() {
    // Zero means no subscription is held. Dropping it here keeps repeated showings from stacking
    // up handlers.
    if (auto* item = sceneObject()->GetComponent<UIItem>(); item && pressed_ != 0) item->Unsubscribe(pressed_);
    pressed_ = 0;
}

}  // namespace Vantrel
