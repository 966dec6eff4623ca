// What the two text themes share: a theme whose colour is its object's text mesh colour. The
// game names one theme for each UI kit's label; both draw through the same text mesh here.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextRenderer.h"
#include "framework/VTThemeBase.h"

namespace Vantrel {

class VTThemeTextMesh : public VTThemeBase {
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
