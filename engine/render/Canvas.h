// Canvas: the root of a screen-space UI layer, drawn over the screen between the cameras at
// its depth (above the game's cameras by default). Its units are those of a reference
// resolution (640 × 960), scaled to the real screen by matching its width, its height or a
// blend of both, or by expanding so that the whole reference stays on a screen of any shape. It draws its objects' graphics in hierarchy order (parents before children,
// siblings in order) and answers which graphic lies under a screen point, topmost first.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/SceneChanges.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Image;
class DrawList;
class UIGraphic;

class Canvas : public Component {
public:
    static constexpr float kDefaultDepth = 500.0f;

    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    Canvas();
    ~Canvas() override;

    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 resolution) { SceneChanges::Assign(referenceResolution_, resolution); }
    // 0 keeps the reference width on screen, 1 the reference height, between blends them.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { SceneChanges::Assign(match_, math::Clamp01(match)); }
    // Expand keeps the whole reference in view: the smaller of the width and height scales.
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { SceneChanges::Assign(matchMode_, mode); }
    float depth() const { return depth_; }
    void SetDepth(float depth) { SceneChanges::Assign(depth_, depth); }

    // Screen pixels per canvas unit, and the canvas's size in canvas units.
    float scaleFactor() const;
    Vec2 size() const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;

    // Draws the canvas into target, or writes its drawing into list at the given place of
    // the drawing order.
    void Draw(Image& target, DrawList* list = nullptr, uint64_t order = 0) const;
    // Ray-cast targets under a screen point, topmost (last drawn) first.
    std::vector<UIGraphic*> Raycast(Vec2 screenPoint) const;

    static const std::vector<Canvas*>& registered();
    uint64_t sequence() const { return sequence_; }

private:
    Vec2 referenceResolution_{640, 960};
    float match_ = 0;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float depth_ = kDefaultDepth;
    uint64_t sequence_;
};

}  // namespace engine
