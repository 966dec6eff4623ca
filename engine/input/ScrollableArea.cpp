#include "engine/input/ScrollableArea.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

ScrollableArea::ScrollableArea() { content_ = World::Create("Content", sceneObject()); }

float ScrollableArea::Travel() const { return std::max(0.0f, contentLength_ - visibleAreaLength); }

void ScrollableArea::SetContentLength(float length)
{
    contentLength_ = length;
    PlaceContent();
}

void ScrollableArea::SetValue(float value)
{
    value_ = math::Clamp01(value);
    PlaceContent();
}

void ScrollableArea::PlaceContent()
{
    if (SceneObject* content = content_.get()) {
        Vec3 p = content->transform().localPosition();
        p.x = -value_ * Travel();
        content->transform().SetLocalPosition(p);
    }
}

void ScrollableArea::OnPointerDown(const PointerEventData& data)
{
    pressX_ = data.worldPosition.x;
    pressValue_ = value_;
    if (onDown) onDown();
}

void ScrollableArea::OnPointerDrag(const PointerEventData& data)
{
    const float travel = Travel();
    if (travel <= 0.0f) return;
    SetValue(pressValue_ - (data.worldPosition.x - pressX_) / travel);
}

void ScrollableArea::OnPointerUp(const PointerEventData&)
{
    if (onRelease) onRelease();
}

}  // namespace engine
