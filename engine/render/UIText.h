// UIText: a text inside a UI rectangle: font size in canvas units, placed at the rectangle's
// anchor point (upper-left, middle-center ...), lines aligned left, centre or right, shrunk to
// fit the rectangle with best fit, with colour and outline. Unlike images, a text catches no
// pointer ray casts unless asked to, so labels never hide the button under them.
#pragma once

#include <string>

#include "engine/core/SceneChanges.h"
#include "engine/render/LookCache.h"
#include "engine/render/TextBlock.h"
#include "engine/render/UIGraphic.h"

namespace engine {

class UIText : public UIGraphic {
public:
    explicit UIText(std::string text = "");

    const std::string& text() const { return style_.text; }
    void SetText(std::string text) { SceneChanges::Assign(style_.text, std::move(text), isActiveAndEnabled()); }
    float fontSize() const { return style_.size; }
    void SetFontSize(float size) { SceneChanges::Assign(style_.size, size, isActiveAndEnabled()); }
    bool bold() const { return style_.bold; }
    void SetBold(bool bold) { SceneChanges::Assign(style_.bold, bold, isActiveAndEnabled()); }
    TextAnchor alignment() const { return style_.anchor; }
    // Where the text sits in the rectangle; its lines follow the same horizontal side.
    void SetAlignment(TextAnchor anchor);
    bool bestFit() const { return style_.bestFit; }
    void SetBestFit(bool fit) { SceneChanges::Assign(style_.bestFit, fit, isActiveAndEnabled()); }
    void SetOutline(float width, Color colour) {
        SceneChanges::Assign(style_.outlineColor, colour, isActiveAndEnabled());
        SceneChanges::Assign(style_.outline, width, isActiveAndEnabled());
    }

    void DrawGraphic(const DrawContext& context) override;
    // Hidden, it lets its looks go (the store may keep them for its return).
    void OnDisable() override { cache_.Clear(); }

    static constexpr float kDefaultFontSize = 28.0f;

private:
    TextStyle style_;
    LookCache cache_;
    TextBlock::Memo layout_;
};

}  // namespace engine
