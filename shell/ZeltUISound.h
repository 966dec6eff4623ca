// Plays a named sound when its sprite-kit UI item is pressed, let go over, tapped or released:
// four names in that order, an empty one plays nothing. Follows its UI item while enabled.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shell/UIItem.h"

namespace Vantrel {

class ZeltUISound : public engine::Component {
public:
    // The item whose events are followed; the object's own item when empty at creation.
    engine::Handle<UIItem> uiItem;
    // Down, up, click, release.
    std::array<std::string, UIItem::kEventCount> buttonSounds;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void PlaySound(const std::string& name);

    std::array<UIItem::SubscriptionId, UIItem::kEventCount> subscriptions_{};
};

}  // namespace Vantrel
