/*
 * Compares this frame's overlapping pairs with those kept from the step before and reports the
 * differences. Step gathers the active moving boxes, tests them against the active registered
 * ones, and replaces the kept pairs before any handler runs; ended contacts are then told ahead of
 * begun ones. The kept pairs are file-level state, held as an id set for lookups and as a list of
 * handles for reaching the boxes. Install hooks Step into the frame loop once, and Reset empties
 * the kept pairs.
 */
#include "engine/input/TriggerContacts.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/ITriggerHandler.h"

namespace engine {

namespace {

struct Contact {
    Handle<BoxCollider> a;
    Handle<BoxCollider> b;
};

// Pairs by instance id (smaller first), so each contact is kept once.
std::set<std::pair<int, int>> touching;
std::vector<Contact> contacts;
bool hookInstalled = false;

bool Overlap(const Rect& p, const Rect& q) {
    return p.xMax() >= q.xMin() && p.xMin() <= q.xMax() && p.yMax() >= q.yMin() && p.yMin() <= q.yMax();
}

void Tell(BoxCollider* self, BoxCollider* other, bool enter) {
    SceneObject* object = self->sceneObject();
    if (!object->activeInHierarchy()) return;
    for (int i = 0; i < object->componentCount(); ++i) {
        Component* c = object->componentAt(i);
        auto* handler = dynamic_cast<ITriggerHandler*>(c);
        if (!handler || !c->enabled()) continue;
        if (enter) {
            handler->OnTriggerEnter(*other);
        } else {
            handler->OnTriggerExit(*other);
        }
    }
}

void Notify(BoxCollider* a, BoxCollider* b, bool enter) {
    Tell(a, b, enter);
    Tell(b, a, enter);
}

// Ids 7 and 3 give (3, 7) whichever box comes first.
std::pair<int, int> KeyOf(const BoxCollider* a, const BoxCollider* b) {
    const int x = a->GetInstanceID(), y = b->GetInstanceID();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

}  // namespace

void TriggerContacts::Install() {
    if (hookInstalled) return;
    hookInstalled = true;
    FrameLoop::AddHook(FramePhase::LateUpdate, [] { TriggerContacts::Step(); });
}

void TriggerContacts::Step() {
    // Most frames have no moving body at all: those touch no collider.
    if (BoxCollider::movingBodies().empty() && contacts.empty()) return;
    std::vector<BoxCollider*> moving;
    for (BoxCollider* c : BoxCollider::movingBodies()) {
        if (c->isActiveAndEnabled()) moving.push_back(c);
    }
    if (moving.empty() && contacts.empty()) return;
    // In the order the boxes were made, as every other walk over them.
    std::sort(moving.begin(), moving.end(), [](const BoxCollider* a, const BoxCollider* b) { return a->sequence() < b->sequence(); });
    std::vector<BoxCollider*> live;
    // With nothing moving, the step only has to end the old contacts, which needs no candidates.
    if (!moving.empty()) {
        for (BoxCollider* c : BoxCollider::registered()) {
            if (c->isActiveAndEnabled()) live.push_back(c);
        }
    }
    std::vector<Contact> now;
    std::set<std::pair<int, int>> nowKeys;
    std::vector<Contact> began;
    for (BoxCollider* m : moving) {
        const Rect mb = m->worldBounds();
        for (BoxCollider* other : live) {
            if (other == m || (!m->isTrigger() && !other->isTrigger())) continue;
            const auto key = KeyOf(m, other);
            // Two moving boxes meet twice in these loops, once from each side; the key lets the
            // pair in once.
            if (nowKeys.contains(key) || !Overlap(mb, other->worldBounds())) continue;
            nowKeys.insert(key);
            now.push_back({m, other});
            if (!touching.contains(key)) began.push_back({m, other});
        }
    }
    std::vector<Contact> ended;
    for (const Contact& c : contacts) {
        BoxCollider* a = c.a.get();
        BoxCollider* b = c.b.get();
        // A pair with a destroyed box is dropped without an exit. One merely switched off is
        // missing from nowKeys, so its contact ends here and the box still active can be told.
        if (a && b && !nowKeys.contains(KeyOf(a, b))) ended.push_back(c);
    }
    touching = std::move(nowKeys);
    contacts = std::move(now);
    // Handlers may move, switch or destroy colliders; the next step sees the result.
    for (const Contact& c : ended) {
        if (c.a && c.b) Notify(c.a.get(), c.b.get(), false);
    }
    for (const Contact& c : began) {
        if (c.a && c.b) Notify(c.a.get(), c.b.get(), true);
    }
}

// Tells no exits and leaves the hook in place; pairs still overlapping begin again at the next
// step.
void TriggerContacts::Reset() {
    touching.clear();
    contacts.clear();
}

}  // namespace engine
