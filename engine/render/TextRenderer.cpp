/*
 * Hands the style and optional box to TextBlock, with separate memos for bounds and drawing, so
 * that the nominal measure and the one at the seen scale do not keep replacing each other.
 */
#include "engine/render/TextRenderer.h"

#include "engine/render/DrawContext.h"

namespace engine {

TextRenderer::TextRenderer(std::string text) { style_.text = std::move(text); }

Rect TextRenderer::localBounds() const { return TextBlock::LocalBounds(style_, box_ ? &*box_ : nullptr, boundsLayout_); }

Rect TextRenderer::worldBounds() const { return WorldBoundsOf(localBounds()); }

Rect TextRenderer::cullBounds() const {
    return WorldBoundsOf(TextBlock::LooseLocalBounds(style_, box_ ? &*box_ : nullptr));
}

void TextRenderer::Draw(const DrawContext& context) {
    TextBlock::Draw(context, context.MappingOf(transform()), style_, box_ ? &*box_ : nullptr, cache_, drawnLayout_);
}

}  // namespace engine
