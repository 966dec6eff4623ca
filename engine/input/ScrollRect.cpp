/*
 * Moves the content from two sources: the pointer during a drag and the remaining velocity after
 * it. The pointer callbacks keep the press and drag state and pass drag calls to the handlers on
 * the object, this one included. Both sources go through SetContentPosition, which applies the
 * axis locks, the clamping and the notification. LateUpdate glides with the velocity that OnDrag
 * last measured.
 */
#include "engine/input/ScrollRect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"

namespace engine {
namespace {
// In anchored-position units per second. The decay only approaches zero, so a slower glide is
// treated as standing still.
constexpr float kStopSpeed = 1.0f;
}

int ScrollRect::AddValueListener(ValueListener listener)
{
    listeners_.emplace_back(++lastToken_, std::move(listener));
    return lastToken_;
}

void ScrollRect::RemoveValueListener(int token)
{
    std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
}

void ScrollRect::NotifyValueChanged()
{
    const Vec2 position = content ? content->anchoredPosition() : Vec2{};
    const auto listeners = listeners_;  // a listener may remove itself
    for (const auto& [token, listener] : listeners) listener(position);
}

float ScrollRect::CanvasScale() const
{
    const auto* rect = sceneObject()->GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

namespace {
// How far [lo, hi] must move to cover [viewLo, viewHi], or to start at viewLo when smaller.
float Correction(float lo, float hi, float viewLo, float viewHi)
{
    // Content longer than the view can leave a gap at one end only, so at most one of the later
    // tests applies. For a view of [0, 100], content at [20, 220] gives -20, [-150, 50] gives 50
    // and [-50, 150] gives 0.
    if (hi - lo <= viewHi - viewLo) return viewLo - lo;
    if (lo > viewLo) return viewLo - lo;
    if (hi < viewHi) return viewHi - hi;
    return 0.0f;
}
}  // namespace

Vec2 ScrollRect::Clamp(Vec2 position) const
{
    if (movementType != MovementType::Clamped || !content) return position;
    const auto* view = sceneObject()->GetComponent<RectTransform>();
    if (!view) return position;
    // Canvas units, like anchored positions (content of unit scale).
    const Vec2 shift = position - content->anchoredPosition();
    // These rects show the content where it is now, so its edges are shifted to where the asked
    // position would put them.
    const Rect c = content->canvasRect();
    const Rect v = view->canvasRect();
    const float dx = horizontal ? Correction(c.xMin() + shift.x, c.xMax() + shift.x, v.xMin(), v.xMax()) : 0.0f;
    const float dy = vertical ? Correction(c.yMin() + shift.y, c.yMax() + shift.y, v.yMin(), v.yMax()) : 0.0f;
    return position + Vec2{dx, dy};
}

void ScrollRect::SetContentPosition(Vec2 position)
{
    if (!content) return;
    const Vec2 old = content->anchoredPosition();
    if (!horizontal) position.x = old.x;
    if (!vertical) position.y = old.y;
    position = Clamp(position);
    // Pushing against a clamped end changes nothing, so listeners are not called.
    if (position == old) return;
    content->SetAnchoredPosition(position);
    NotifyValueChanged();
}

void ScrollRect::OnPointerDown(const PointerEventData& data)
{
    pressed_ = true;
    ForDragHandlers([&](IDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void ScrollRect::OnPointerDrag(const PointerEventData& data)
{
    if (!pressed_) return;
    if (!dragging_) {
        // Drag events also arrive while the pointer rests, so without this test a held press would
        // begin a drag.
        if (data.position == data.pressPosition) return;
        dragging_ = true;
        ForDragHandlers([&](IDragHandler& h) { h.OnBeginDrag(data); });
    }
    ForDragHandlers([&](IDragHandler& h) { h.OnDrag(data); });
}

void ScrollRect::OnPointerUp(const PointerEventData& data)
{
    pressed_ = false;
    if (!dragging_) return;
    dragging_ = false;
    ForDragHandlers([&](IDragHandler& h) { h.OnEndDrag(data); });
}

// A press stops a glide at once, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& data)
{
    pointerStart_ = data.pressPosition;
    contentStart_ = content ? content->anchoredPosition() : Vec2{};
    lastPosition_ = contentStart_;
}

void ScrollRect::OnDrag(const PointerEventData& data)
{
    // Measured from the press rather than added up per event, so after overshooting a clamped end
    // the content waits until the pointer comes back. At scale 2, 60 pixels move it 30 units.
    SetContentPosition(contentStart_ + (data.position - pointerStart_) / CanvasScale());
    const float dt = Time::unscaledDeltaTime();
    // Holding still brings the velocity to zero, so a release after a pause does not glide. A zero
    // time step is skipped, and its movement counts in the next measurement.
    if (content && dt > 0.0f) {
        velocity_ = (content->anchoredPosition() - lastPosition_) / dt;
        lastPosition_ = content->anchoredPosition();
    }
}

void ScrollRect::OnEndDrag(const PointerEventData&) {}

void ScrollRect::LateUpdate()
{
    if (dragging_ || !content) return;
    if (!inertia) {
        velocity_ = {};
        return;
    }
    if (velocity_.Length() < kStopSpeed) return;
    const float dt = Time::unscaledDeltaTime();
    SetContentPosition(content->anchoredPosition() + velocity_ * dt);
    // Raising the rate to the elapsed time makes the slowdown independent of the frame rate: 1000
    // units per second fall to 135 after one second.
    velocity_ *= std::pow(kDecelerationRate, dt);
}

}  // namespace engine
