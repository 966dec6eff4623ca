/*
 * Keeps a list of the living box colliders and a second one of those marked as moving, and answers
 * whether a probed point falls in a box and what area the box covers in the world. Constructors
 * and the destructor maintain the lists, so they hold no dead pointers.
 */
#include "engine/input/BoxCollider.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/WorldPointProbe.h"

namespace engine {

namespace {

std::vector<BoxCollider*>& Registry() {
    // Never destroyed: a BoxCollider the world still holds at exit outlives function statics.
    static auto* colliders = new std::vector<BoxCollider*>();
    return *colliders;
}

std::vector<BoxCollider*>& MovingRegistry() {
    static auto* colliders = new std::vector<BoxCollider*>();
    return *colliders;
}

// Numbers start at 1 and rise with each construction, so they tell colliders apart and give their
// creation order.
uint64_t NextSequence() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

BoxCollider::BoxCollider() : sequence_(NextSequence()) { Registry().push_back(this); }

BoxCollider::BoxCollider(Vec3 size, Vec3 center) : BoxCollider() {
    size_ = size;
    center_ = center;
}

BoxCollider::~BoxCollider() {
    std::erase(Registry(), this);
    if (movingBody_) std::erase(MovingRegistry(), this);
}

void BoxCollider::SetMovingBody(bool moving) {
    // Without this return, setting the same value twice would list the collider twice.
    if (moving == movingBody_) return;
    movingBody_ = moving;
    if (moving) {
        MovingRegistry().push_back(this);
    } else {
        std::erase(MovingRegistry(), this);
    }
}

bool BoxCollider::Contains(WorldPointProbe& probe, float* frontZ) const {
    const Transform& t = transform();
    const Vec3 local = probe.LocalTo(t);
    // The absolute value lets a negative size work like a positive one. Width 4 around centre x 1
    // covers local x from -1 to 3, edges included.
    const Vec2 half{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    // NaN (a zero scale) fails both tests, so a collapsed box is never hit.
    const bool inside = std::fabs(local.x - center_.x) <= half.x && std::fabs(local.y - center_.y) <= half.y;
    // Written on a hit alone: the world z of the middle of the face at the lower local z.
    if (inside && frontZ) *frontZ = t.TransformPoint({center_.x, center_.y, center_.z - std::fabs(size_.z) * 0.5f}).z;
    return inside;
}

Rect BoxCollider::worldBounds() const {
    const Transform& t = transform();
    const float hx = size_.x * 0.5f, hy = size_.y * 0.5f;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // The first corner replaces the zeros; otherwise the bounds would always take in the world
    // origin.
    bool first = true;
    for (float sx : {-hx, hx}) {
        for (float sy : {-hy, hy}) {
            const Vec3 p = t.TransformPoint({center_.x + sx, center_.y + sy, center_.z});
            x0 = first ? p.x : std::min(x0, p.x);
            x1 = first ? p.x : std::max(x1, p.x);
            y0 = first ? p.y : std::min(y0, p.y);
            y1 = first ? p.y : std::max(y1, p.y);
            first = false;
        }
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

const std::vector<BoxCollider*>& BoxCollider::registered() { return Registry(); }
const std::vector<BoxCollider*>& BoxCollider::movingBodies() { return MovingRegistry(); }

}  // namespace engine
