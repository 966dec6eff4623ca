// TextRenderer: a text drawn in the world with the game's font (DejaVu Sans): its size is the
// font size in world units, its anchor says which point of the text block sits on the
// object's origin (or on a box, when one is set), lines align left, centre or right, with
// wrap the lines break between words at the box's width, and with best fit the text shrinks
// to fit the box. Colour (alpha included) and an outline are set here; the glyphs are
// rasterised at the size they are seen, so they stay crisp.
#pragma once

#include <optional>
#include <string>

#include "engine/core/SceneChanges.h"
#include "engine/render/LookCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextBlock.h"

namespace engine {

class TextRenderer : public Renderer {
public:
    explicit TextRenderer(std::string text = "");

    const std::string& text() const { return style_.text; }
    void SetText(std::string text) { SceneChanges::Assign(style_.text, std::move(text), isActiveAndEnabled()); }
    float size() const { return style_.size; }
    void SetSize(float fontSize) { SceneChanges::Assign(style_.size, fontSize, isActiveAndEnabled()); }
    Color color() const { return style_.color; }
    void SetColor(Color colour) { SceneChanges::Assign(style_.color, colour, isActiveAndEnabled()); }
    bool bold() const { return style_.bold; }
    void SetBold(bool bold) { SceneChanges::Assign(style_.bold, bold, isActiveAndEnabled()); }
    TextAnchor anchor() const { return style_.anchor; }
    void SetAnchor(TextAnchor anchor) { SceneChanges::Assign(style_.anchor, anchor, isActiveAndEnabled()); }
    TextAlignment alignment() const { return style_.alignment; }
    void SetAlignment(TextAlignment alignment) { SceneChanges::Assign(style_.alignment, alignment, isActiveAndEnabled()); }
    float outlineWidth() const { return style_.outline; }
    Color outlineColor() const { return style_.outlineColor; }
    // Outline width in world units (0: none).
    void SetOutline(float width, Color colour) {
        SceneChanges::Assign(style_.outlineColor, colour, isActiveAndEnabled());
        SceneChanges::Assign(style_.outline, width, isActiveAndEnabled());
    }
    // A box (local units) that the anchor refers to and best fit shrinks into.
    void SetBox(Rect box) { SceneChanges::Assign(box_, box, isActiveAndEnabled()); }
    void ClearBox() { SceneChanges::Assign(box_, std::nullopt, isActiveAndEnabled()); }
    bool bestFit() const { return style_.bestFit; }
    void SetBestFit(bool fit) { SceneChanges::Assign(style_.bestFit, fit, isActiveAndEnabled()); }
    bool wrap() const { return style_.wrap; }
    // With a box, lines break between words to stay within the box's width.
    void SetWrap(bool wrap) { SceneChanges::Assign(style_.wrap, wrap, isActiveAndEnabled()); }

    Rect localBounds() const;
    Rect worldBounds() const override;
    Rect cullBounds() const override;
    void Draw(const DrawContext& context) override;
    // Hidden, it lets its looks go (the store may keep them for its return).
    void OnDisable() override { cache_.Clear(); }

    // Cached looks built so far (tests and benchmarks watch it).
    int lookBuilds() const { return cache_.builds(); }

private:
    TextStyle style_;
    std::optional<Rect> box_;
    LookCache cache_;
    // The layouts of the nominal measure (bounds) and of the last drawing, kept while they hold.
    mutable TextBlock::Memo boundsLayout_;
    TextBlock::Memo drawnLayout_;
};

}  // namespace engine
