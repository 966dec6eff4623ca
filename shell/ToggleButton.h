// A toggle button of the sprite kit: a button that is on or off, drawn with the on or the off
// sprite and "ON" or "OFF" after its caption. A tap flips it and then sends its method name,
// with this toggle as the argument, to the message target, where the handler reads IsOn.
// SetIsOn changes the look only and tells nobody (a handler showing the stored state).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/UIItem.h"

namespace Vantrel {

class ToggleButton : public engine::Component {
public:
    static constexpr const char* kOnSprite = "button_green";
    static constexpr const char* kOffSprite = "button_gray";

    engine::Handle<engine::SpriteRenderer> image;
    engine::Handle<engine::TextRenderer> label;
    std::string caption;
    // Where the tap is reported, by method name.
    engine::Handle<engine::SceneObject> messageTarget;
    std::string method;

    void Awake() override;
    void OnDestroy() override;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    // What a tap does: flip, redraw, report.
    void Toggle();

private:
    void Redraw();

    bool isOn_ = false;
    engine::Handle<UIItem> item_;
    UIItem::SubscriptionId click_ = 0;
};

}  // namespace Vantrel
