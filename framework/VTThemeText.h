// Themes its object's text mesh: the shown state, the offset and the text's colour.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextRenderer.h"
#include "framework/VTThemeBase.h"

namespace Vantrel {

class VTThemeText : public VTThemeBase {
public:
    Items themeItems;

    Items ThemeItems() const override { return themeItems; }
    void SetThemeItems(const Items& items) override { themeItems = items; }
    engine::Color Color() const override { return text_ ? text_->color() : VTThemeBase::Color(); }
    void SetColor(const engine::Color& color) override
    {
        if (text_) text_->SetColor(color);
    }

protected:
    void OnCreate() override { text_ = sceneObject()->GetComponent<engine::TextRenderer>(); }

private:
    engine::Handle<engine::TextRenderer> text_;
};

} // namespace Vantrel
