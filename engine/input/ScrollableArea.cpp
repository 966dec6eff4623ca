#include "engine/input/ScrollableArea.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/Raycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

enum class ClipTaker { None, Renderer, Collider };

// Whether a component of this kind takes the view's clip. Worked out once per type: the casts
// that find out are slow across the game's deep hierarchies, and a long list holds thousands
// of components of a few types. Types are told apart by their type_info's address, which is
// quick; a type known under two addresses only takes two places.
ClipTaker TakerOf(const Component& component) {
    struct Known {
        const std::type_info* type;
        ClipTaker taker;
    };
    static std::vector<Known> known;
    const std::type_info* type = &typeid(component);
    for (const Known& k : known) {
        if (k.type == type) return k.taker;
    }
    ClipTaker taker = ClipTaker::None;
    if (dynamic_cast<const Renderer*>(&component)) {
        taker = ClipTaker::Renderer;
    } else if (dynamic_cast<const BoxCollider*>(&component)) {
        taker = ClipTaker::Collider;
    }
    known.push_back({type, taker});
    return taker;
}

}  // namespace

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

Rect ScrollableArea::ViewRect() const
{
    if (direction == Direction::Vertical)
        return {-viewBreadth / 2, -visibleAreaLength, viewBreadth, visibleAreaLength};
    return {0, -viewBreadth / 2, visibleAreaLength, viewBreadth};
}

void ScrollableArea::PlaceContent()
{
    if (SceneObject* content = content_.get()) {
        Vec3 p = content->transform().localPosition();
        if (direction == Direction::Vertical)
            p.y = value_ * Travel();
        else
            p.x = -value_ * Travel();
        content->transform().SetLocalPosition(p);
    }
}

Vec3 ScrollableArea::WorldOf(const PointerEventData& data) const
{
    if (data.camera) return data.worldPosition;
    // A driver's event carries only its screen point: place it through the camera that draws
    // the area, the one in front when several do.
    const Camera* front = nullptr;
    for (const Camera* camera : Camera::allCameras()) {
        if (!camera->isActiveAndEnabled() || !camera->SeesLayer(sceneObject()->layer())) continue;
        if (!front || camera->depth() > front->depth()) front = camera;
    }
    return front ? front->ScreenToWorldPoint({data.position.x, data.position.y, 0}) : data.worldPosition;
}

float ScrollableArea::AlongAxis(const PointerEventData& data) const
{
    const Vec3 local = transform().InverseTransformPoint(WorldOf(data));
    return direction == Direction::Vertical ? local.y : local.x;
}

void ScrollableArea::OnPointerDown(const PointerEventData& data)
{
    pressAt_ = AlongAxis(data);
    pressValue_ = value_;
    if (onDown) onDown();
}

void ScrollableArea::OnPointerDrag(const PointerEventData& data)
{
    const float travel = Travel();
    if (travel <= 0.0f) return;
    // Dragging up lifts a vertical list (towards its end); dragging right pulls a row back.
    const float moved = AlongAxis(data) - pressAt_;
    if ((data.position - data.pressPosition).Length() >= kClickSlop) PointerDispatcher::CancelClick();
    SetValue(pressValue_ + (direction == Direction::Vertical ? moved : -moved) / travel);
}

void ScrollableArea::OnPointerUp(const PointerEventData&)
{
    if (onRelease) onRelease();
}

void ScrollableArea::OnWheel(float notches)
{
    const float travel = Travel();
    if (travel <= 0.0f) return;
    SetValue(value_ - notches * kWheelStepShare * visibleAreaLength / travel);
}

bool ScrollableArea::ScrollAt(Vec2 screenPoint, float notches)
{
    const std::optional<RaycastHit> hit = Raycaster::Raycast(screenPoint);
    if (!hit || !hit->object) return false;
    // A row, or a button on it, lies inside the content that its list holds.
    for (Transform* t = &hit->object->transform(); t; t = t->parent()) {
        ScrollableArea* area = t->sceneObject()->GetComponent<ScrollableArea>();
        if (!area || !area->isActiveAndEnabled()) continue;
        // A horizontal area is a pager that snaps on release: the wheel is not its.
        if (area->direction != Direction::Vertical) return false;
        area->OnWheel(notches);
        return true;
    }
    return false;
}

void ScrollableArea::LateUpdate()
{
    if (viewBreadth > 0.0f) ClipContent();
}

void ScrollableArea::ClipContent()
{
    if (!clip_) clip_ = sceneObject()->AddComponent<ClipRect>();
    clip_->SetLocalRect(ViewRect());
    SceneObject* content = content_.get();
    if (!content) return;
    ClipRect* clip = clip_.get();
    // The content's renderers keep their clip until objects or components come or go.
    const uint64_t structure = SceneChanges::structure();
    if (content == clippedContent_ && clip == clippedBy_ && structure == clippedAt_) return;
    clippedContent_ = content;
    clippedBy_ = clip;
    clippedAt_ = structure;
    std::vector<Handle<Renderer>> renderers;
    std::vector<Handle<BoxCollider>> colliders;
    std::vector<Transform*> pending{&content->transform()};
    while (!pending.empty()) {
        Transform* t = pending.back();
        pending.pop_back();
        // One look at each component, with nothing allocated: a long list has thousands.
        const SceneObject& object = *t->sceneObject();
        for (int i = 0; i < object.componentCount(); ++i) {
            Component* component = object.componentAt(i);
            switch (TakerOf(*component)) {
                case ClipTaker::Renderer:
                    static_cast<Renderer*>(component)->SetClip(clip);
                    renderers.emplace_back(static_cast<Renderer*>(component));
                    break;
                case ClipTaker::Collider:
                    static_cast<BoxCollider*>(component)->SetClip(clip);
                    colliders.emplace_back(static_cast<BoxCollider*>(component));
                    break;
                case ClipTaker::None: break;
            }
        }
        for (Transform* child : t->children()) pending.push_back(child);
    }
    ReleaseClipped(renderers, colliders);
    clippedRenderers_ = std::move(renderers);
    clippedColliders_ = std::move(colliders);
}

void ScrollableArea::ReleaseClipped(const std::vector<Handle<Renderer>>& renderers,
                                    const std::vector<Handle<BoxCollider>>& colliders)
{
    const ClipRect* clip = clip_.get();
    std::unordered_set<const void*> kept;
    for (const auto& r : renderers) kept.insert(r.get());
    for (const auto& c : colliders) kept.insert(c.get());
    for (const auto& r : clippedRenderers_)
        if (r && r->clip() == clip && !kept.contains(r.get())) r->SetClip(nullptr);
    for (const auto& c : clippedColliders_)
        if (c && c->clip() == clip && !kept.contains(c.get())) c->SetClip(nullptr);
}

void ScrollableArea::OnDisable()
{
    ReleaseClipped({}, {});
    clippedRenderers_.clear();
    clippedColliders_.clear();
    // Enabled again, the content is walked afresh.
    clippedContent_ = nullptr;
}

}  // namespace engine
