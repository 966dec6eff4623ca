// BoxCollider: a box in its object's local space (centre and size) that pointer ray casts hit
// and that trigger contacts are found between. Only the x and y extent decide a hit (the view
// is orthographic along z); the box's near face gives the hit distance, so the nearest box
// under the pointer is hit first. Disabled colliders and inactive objects are never hit.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/ClipRect.h"

namespace engine {

class WorldPointProbe;

class BoxCollider : public Component {
public:
    BoxCollider();
    explicit BoxCollider(Vec3 size, Vec3 center = {});
    ~BoxCollider() override;

    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center) { center_ = center; }
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size) { size_ = size; }
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) { isTrigger_ = trigger; }
    // A box on something that moves on its own (an effect flying over the board): only pairs
    // with such a box report trigger contacts.
    bool movingBody() const { return movingBody_; }
    void SetMovingBody(bool moving);

    // Whether the probe's world point (x, y) lies inside the box (edges included); frontZ gets
    // the world z of the box's near face. Boxes tested with one probe share their parents' walk.
    bool Contains(WorldPointProbe& probe, float* frontZ = nullptr) const;
    // The world rectangle around the box.
    Rect worldBounds() const;
    // Pointer hits count only inside this rectangle's world rectangle while it lives.
    ClipRect* clip() const { return clip_.get(); }
    void SetClip(ClipRect* clip) { clip_ = clip; }

    static const std::vector<BoxCollider*>& registered();
    // The boxes marked as moving bodies, enabled or not: a frame with none asks no other box.
    static const std::vector<BoxCollider*>& movingBodies();
    uint64_t sequence() const { return sequence_; }

private:
    Vec3 center_;
    Vec3 size_{1, 1, 1};
    bool isTrigger_ = false;
    bool movingBody_ = false;
    Handle<ClipRect> clip_;
    uint64_t sequence_;
};

}  // namespace engine
