// The card-won panel ("CardRewardPannel") of the card collection's detail panel: shows the
// picture of the card just completed with the sound "newbest", and hides at the next press on
// it. The detail panel shows it; the card collection's layout builds it with its picture.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shell/UIItem.h"

namespace engine {
class SpriteRenderer;
}

namespace Vantrel {

class CardRewardItem : public engine::Component {
public:
    static constexpr const char* kShowSound = "newbest";

    // The card's picture.
    engine::Handle<engine::SpriteRenderer> image;

    void Show(const std::string& imageName);
    void Hide();

    void OnEnable() override;
    void OnDisable() override;

private:
    UIItem::SubscriptionId pressed_ = 0;
};

}  // namespace Vantrel
