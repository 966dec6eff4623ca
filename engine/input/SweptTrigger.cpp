/*
 * Finds trigger contacts by stepping a box from its last swept position to its present one. A
 * sweep collects the ids overlapped at the end, walks the path for new boxes, then compares with
 * the ids kept from the sweep before. The stored position and contacts are replaced before any
 * handler runs, and handles guard the boxes while exits go out, followed by enters. Each event is
 * offered to the other box's object first, then to the mover's.
 */
#include "engine/input/SweptTrigger.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/ITriggerHandler.h"

namespace engine {

namespace {

// Edges count: a box ending at x 10 overlaps one starting at x 10.
bool Overlap(const Rect& p, const Rect& q) {
    return p.xMax() >= q.xMin() && p.xMin() <= q.xMax() && p.yMax() >= q.yMin() && p.yMin() <= q.yMax();
}

Rect Lerp(const Rect& from, const Rect& to, float t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.width + (to.width - from.width) * t,
            from.height + (to.height - from.height) * t};
}

void TellObject(SceneObject* object, BoxCollider& other, bool enter) {
    if (!object || !object->activeInHierarchy()) return;
    for (int i = 0; i < object->componentCount(); ++i) {
        Component* c = object->componentAt(i);
        auto* handler = dynamic_cast<ITriggerHandler*>(c);
        if (!handler || !c->enabled()) continue;
        if (enter) {
            handler->OnTriggerEnter(other);
        } else {
            handler->OnTriggerExit(other);
        }
    }
}

}  // namespace

std::size_t SweptTrigger::StepCount(const Rect& from, const Rect& to) {
    // Takes the smallest side of either end, since the box may change size on the way. With a
    // smallest side of 40 and 200 travelled, ceil(200 / (40 * 0.5)) gives 10 steps of 20 each.
    const float side = std::min({from.width, from.height, to.width, to.height});
    const Vec2 d{to.center().x - from.center().x, to.center().y - from.center().y};
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    if (distance <= 0.0f) return 1;
    // A flat box would make the division below infinite, so it takes the most steps allowed.
    if (side <= 0.0f) return kMaxSteps;
    const float steps = std::ceil(distance / (side * kStepShare));
    return static_cast<std::size_t>(std::clamp(steps, 1.0f, static_cast<float>(kMaxSteps)));
}

void SweptTrigger::Tell(BoxCollider& mine, BoxCollider& other, bool enter) const {
    Handle<BoxCollider> self(&mine);
    Handle<BoxCollider> them(&other);
    TellObject(other.sceneObject(), mine, enter);
    // A handler may have destroyed either box: tell only what is still there.
    if (self && them) TellObject(mine.sceneObject(), other, enter);
}

void SweptTrigger::Sweep() {
    BoxCollider* mine = sceneObject()->GetComponent<BoxCollider>();
    if (!mine || !mine->isActiveAndEnabled()) return;
    const Rect now = mine->worldBounds();
    const bool firstSweep = !last_.has_value();
    const Rect from = last_.value_or(now);
    // Moved on before handlers run, so a sweep started from one begins here rather than repeating
    // this path.
    last_ = now;

    std::vector<Handle<BoxCollider>> met;
    std::set<int> metIds;
    std::set<int> atEnd;
    const std::size_t steps = StepCount(from, now);
    for (BoxCollider* other : BoxCollider::registered()) {
        if (other == mine || !other->isTrigger() || !other->isActiveAndEnabled()) continue;
        const Rect box = other->worldBounds();
        if (Overlap(now, box)) atEnd.insert(other->GetInstanceID());
    }
    // Step along the path so boxes are met in the order the mover reaches them.
    for (std::size_t i = firstSweep ? steps : 1; i <= steps; ++i) {
        const Rect at = Lerp(from, now, static_cast<float>(i) / static_cast<float>(steps));
        for (BoxCollider* other : BoxCollider::registered()) {
            if (other == mine || !other->isTrigger() || !other->isActiveAndEnabled()) continue;
            const int id = other->GetInstanceID();
            // Boxes held since the last sweep aren't new, and metIds keeps a box overlapped at
            // several steps from being met twice.
            if (touching_.contains(id) || metIds.contains(id) || !Overlap(at, other->worldBounds())) continue;
            metIds.insert(id);
            met.emplace_back(other);
        }
    }

    std::vector<Handle<BoxCollider>> left;
    for (BoxCollider* other : BoxCollider::registered()) {
        const int id = other->GetInstanceID();
        // No trigger or active test here: a registered box that lost either is absent from atEnd
        // and so gets its exit.
        if (touching_.contains(id) && !atEnd.contains(id)) left.emplace_back(other);
    }
    touching_ = std::move(atEnd);

    Handle<BoxCollider> self(mine);
    for (const Handle<BoxCollider>& other : left) {
        if (self && other) Tell(*self, *other, false);
    }
    for (const Handle<BoxCollider>& other : met) {
        if (!self || !other) continue;
        Tell(*self, *other, true);
        // Crossed within this sweep and already behind the mover.
        if (self && other && !touching_.contains(other->GetInstanceID())) Tell(*self, *other, false);
    }
}

// Tells no exits; a box still overlapped is met anew by the next sweep.
void SweptTrigger::Restart() {
    last_.reset();
    touching_.clear();
}

// Answers from the end of the last sweep, so a box merely crossed is not included.
bool SweptTrigger::IsTouching(const BoxCollider& other) const { return touching_.contains(other.GetInstanceID()); }

void SweptTrigger::LateUpdate() { Sweep(); }

void SweptTrigger::OnDisable() { Restart(); }

}  // namespace engine
