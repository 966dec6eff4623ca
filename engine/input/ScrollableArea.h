// The 2D kit's scrollable area: a content container that slides inside a visible length,
// steered by a normalised value. Along x (the default) 0 puts the content's start at the
// area's left and 1 its end at the area's right; along y the area's origin is the view's top
// edge, 0 shows the content's top there and 1 brings its end up to the view's bottom. A press
// on the area's collider drags the content with the pointer (the value follows, clamped to
// 0..1) and raises onDown; the press's end raises onRelease wherever the pointer is. Pagers
// drive it through the value and listen to those two events; lists set a view breadth, and
// then what lies under the content draws and takes touches only inside the view. The mouse
// wheel scrolls a vertical list under the pointer by a share of its view a notch.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/input/IPointerHandler.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/ClipRect.h"
#include "engine/render/Renderer.h"

namespace engine {

class ScrollableArea : public Component, public IPointerHandler {
public:
    enum class Direction { Horizontal, Vertical };
    using Handler = std::function<void()>;
    // Screen pixels a press may move and still end in a click on what it began on.
    static constexpr float kClickSlop = 10.0f;
    // The share of the visible length one wheel notch scrolls.
    static constexpr float kWheelStepShare = 0.25f;

    ScrollableArea();

    // The object whose children scroll (made under the area at creation).
    SceneObject* contentContainer() const { return content_.get(); }
    Direction direction = Direction::Horizontal;
    // Along the scroll direction, in the area's local units.
    float visibleAreaLength = 1.0f;
    // Across it, centred on the area's origin; 0 leaves the content unclipped.
    float viewBreadth = 0.0f;
    float ContentLength() const { return contentLength_; }
    void SetContentLength(float length);
    float Value() const { return value_; }
    // Clamped to 0..1; moves the content container.
    void SetValue(float value);
    // The view in the area's local units.
    Rect ViewRect() const;

    Handler onDown;
    Handler onRelease;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    // The wheel turned by notches (positive: away from the user, towards the start).
    void OnWheel(float notches);
    // Hands the wheel to the vertical list that the first thing under the screen point belongs
    // to; nothing when that is no list's (a popup's curtain over the list, say). True when a
    // list took it.
    static bool ScrollAt(Vec2 screenPoint, float notches);
    // Points whatever the content holds now at the view's clip.
    void LateUpdate() override;
    // What leaves with the list stops being cut by its view.
    void OnDisable() override;

private:
    // The length the content can travel (0 when it fits).
    float Travel() const;
    void PlaceContent();
    // The pointer's world point; a driver's event (no camera) is placed from its screen point.
    Vec3 WorldOf(const PointerEventData& data) const;
    // The pointer along the scroll direction, in the area's local units.
    float AlongAxis(const PointerEventData& data) const;
    void ClipContent();
    // Lets go of what the last walk clipped and no longer lies in the content (a pooled row
    // lent to another screen would stay cut by this view), or of everything.
    void ReleaseClipped(const std::vector<Handle<Renderer>>& renderers, const std::vector<Handle<BoxCollider>>& colliders);

    Handle<SceneObject> content_;
    Handle<ClipRect> clip_;
    // What the last walk of the content pointed at the clip, and the scene's shape then.
    const SceneObject* clippedContent_ = nullptr;
    const ClipRect* clippedBy_ = nullptr;
    uint64_t clippedAt_ = 0;
    std::vector<Handle<Renderer>> clippedRenderers_;
    std::vector<Handle<BoxCollider>> clippedColliders_;
    float contentLength_ = 1.0f;
    float value_ = 0.0f;
    float pressAt_ = 0.0f;
    float pressValue_ = 0.0f;
};

}  // namespace engine
