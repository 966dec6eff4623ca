/*
 * Turns the events of a UI item into sound plays: enabling subscribes one handler for each named
 * slot, with the slot number doubling as the event number, and disabling drops them.
 */
#include "shell/ZeltUISound.h"

#include "engine/core/SceneObject.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

void ZeltUISound::Awake() {
    if (!uiItem) uiItem = sceneObject()->GetComponent<UIItem>();
}

void ZeltUISound::OnEnable() {
    UIItem* item = uiItem.get();
    if (!item) return;
    for (int i = 0; i < UIItem::kEventCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // An empty slot gets no subscription, so a name filled in later sounds only after the next
        // enable.
        if (buttonSounds[slot].empty()) continue;
        subscriptions_[slot] = item->Subscribe(static_cast<UIItemEvent>(i),
                                               [this, slot](UIItem&) { PlaySound(buttonSounds[slot]); });
    }
}

void ZeltUISound::OnDisable() {
    UIItem* item = uiItem.get();
    for (UIItem::SubscriptionId& id : subscriptions_) {
        if (item && id != 0) item->Unsubscribe(id);
        id = 0;
    }
}

void ZeltUISound::PlaySound(const std::string& name) {
    if (!name.empty()) VTSoundHelper::Play(name, false, 1.0f);
}

}  // namespace Vantrel
