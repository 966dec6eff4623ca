/*
 * Draws its text through TextBlock, with the RectTransform's rectangle as the box and the canvas
 * mapping giving the scale.
 */
#include "engine/render/UIText.h"

#include "engine/core/SceneChanges.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RectTransform.h"

namespace engine {

UIText::UIText(std::string text) {
    style_.text = std::move(text);
    style_.size = kDefaultFontSize;
    SetRaycastTarget(false);
}

void UIText::SetAlignment(TextAnchor anchor) {
    if (isActiveAndEnabled()) SceneChanges::Mark();
    style_.anchor = anchor;
    // Relies on the anchors counting left, centre, right in rows of three: value 5 leaves 2, so
    // Right.
    switch (static_cast<int>(anchor) % 3) {
        case 0: style_.alignment = TextAlignment::Left; break;
        case 1: style_.alignment = TextAlignment::Center; break;
        default: style_.alignment = TextAlignment::Right; break;
    }
}

void UIText::DrawGraphic(const DrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const RectTransform::CanvasMapping m = rt->canvasMapping();
    // The colour is kept in UIGraphic, so it is put into a copy for this drawing.
    TextStyle style = style_;
    style.color = color();
    const Rect box = rt->rect();
    TextBlock::Draw(context, context.MappingOf(m.offset, m.scale), style, &box, cache_, layout_);
}

}  // namespace engine
