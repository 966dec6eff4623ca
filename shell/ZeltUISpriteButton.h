// Shows one sprite on a sprite-kit button while it is pressed and another when it is not, by
// name; an empty name leaves the sprite as it is. Follows its UI item while enabled.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/UIItem.h"

namespace Vantrel {

class ZeltUISpriteButton : public engine::Component {
public:
    // The item whose presses are followed; the object's own item when empty at creation.
    engine::Handle<UIItem> uiItem;
    std::string buttonDownSprite;
    std::string buttonUpSprite;
    // Taken up at the next enable.
    bool useOnReleaseInsteadOfOnUp = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ButtonDown();
    void ButtonUp();
    bool isDown() const { return isDown_; }

private:
    void ShowState();

    bool isDown_ = false;
    engine::Handle<engine::SpriteRenderer> sprite_;
    UIItem::SubscriptionId downSubscription_ = 0;
    UIItem::SubscriptionId upSubscription_ = 0;
};

}  // namespace Vantrel
