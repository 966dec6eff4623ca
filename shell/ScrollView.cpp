/*
 * Turns pointer input into movement of the item root and a current item index. Update passes a
 * gesture to Press, Drag and Release with buttonDown as its state. Press stores the pointer and
 * root anchors, Drag places the root relative to them, and Release chooses the item to rest on.
 * Start, steps during a drag and releases all settle through SetScrollIndex, which alone changes
 * the index to another item and leads to ScrollEnd, at once or when its tween completes.
 */
#include "shell/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/input/RaycastHit.h"
#include "engine/input/Raycaster.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "framework/Debugger.h"

namespace Vantrel {
namespace {

using engine::Vec3;

// Compared with a cosine: 0.5 is 60 degrees, so a drag further than that from the axis moves
// nothing.
constexpr float kAcrossAxisLimit = 0.5f;
constexpr float kPullAwayStrength = 0.5f;
constexpr float kExpendSlotDrop = -2.0f;
constexpr float kRaiseAboveY = 10.0f;
constexpr float kRaise = 1.0f;

// Drops z, so that the depth of the hit point does not add to the length of a drag.
Vec3 Flat(Vec3 v) { return {v.x, v.y, 0.0f}; }

} // namespace

// A wrong layout is only warned about. The root's place at this moment becomes initPosition, the
// rest position all later targets are computed from, so it has to be set before Start settles the
// first item.
void ScrollView::Awake()
{
    if (engine::SceneObject* root = itemRoot.get()) {
        if (root->transform().parent() != &transform())
            Diagnostics::Debugger::LogWarning("Item Root's Parent must be ScrollView!!!");
        if (root->transform().localScale() != Vec3::One())
            Diagnostics::Debugger::LogWarning("Item Root's LocalScale must be Vector3.one!!!");
        for (const auto& item : items)
            if (item && item->transform().parent() != &root->transform())
                Diagnostics::Debugger::LogWarning("Scroll Items Root's Parent must be ItemRoot!!!");
        initPosition = root->transform().localPosition();
    }
    if (!viewCamera) viewCamera = engine::Camera::main();
}

// Update asks this first, which is why PointerOnView can use viewCamera without a null check.
bool ScrollView::CanScroll() const
{
    if (engine::Time::timeScale() == 0.0f || engine::Time::deltaTime() == 0.0f) return false;
    const engine::Camera* camera = viewCamera.get();
    if (!camera || !camera->sceneObject()->activeInHierarchy() || !camera->enabled()) return false;
    const auto* collider = sceneObject()->GetComponent<engine::BoxCollider>();
    return collider && collider->enabled();
}

void ScrollView::Update()
{
    if (!CanScroll()) return;
    if (engine::Input::pointerPressedThisFrame() && !buttonDown) {
        buttonDown = true;
        Press();
    } else if (engine::Input::pointerHeld() && !engine::Input::pointerReleasedThisFrame() && buttonDown) {
        Drag();
    } else if (engine::Input::pointerReleasedThisFrame() && buttonDown) {
        buttonDown = false;
        Release();
    }
}

bool ScrollView::PointerOnView(Vec3& world) const
{
    const auto* collider = sceneObject()->GetComponent<engine::BoxCollider>();
    // Goes through all hits rather than the nearest, so an item's collider in front does not hide
    // the view's own. `world` stays untouched on a miss.
    for (const engine::RaycastHit& hit : engine::Raycaster::RaycastCamera(*viewCamera, engine::Input::pointerPosition())) {
        if (hit.collider == collider) {
            world = hit.point;
            return true;
        }
    }
    return false;
}

void ScrollView::Report(const std::string& message, const Callback& callback)
{
    if (engine::SceneObject* target = targetObject.get(); target && !message.empty())
        target->SendMessage(message, sceneObject(), engine::SendOptions::RequireReceiver);
    if (callback) callback(*this);
}

// A destroyed item counts as lying at the root's origin; the index itself must be in range.
Vec3 ScrollView::ItemLocal(int index) const
{
    const auto& item = items[static_cast<std::size_t>(index)];
    return item ? item->transform().localPosition() : Vec3::Zero();
}

void ScrollView::Press()
{
    Vec3 world;
    if (!itemRoot || !PointerOnView(world)) return;
    // A settling tween is completed before rootPosition is read, so that the drag does not start
    // from a place the tween is still changing.
    engine::Tweens::Complete(*itemRoot, true);
    marginLock = true;
    downPosition = world;
    rootPosition = itemRoot->transform().localPosition();
    Report(messageScrollBegin, onScrollBegin);
}

void ScrollView::Drag()
{
    Vec3 p;
    if (!itemRoot || !PointerOnView(p)) return;
    currentPosition = p;
    const Vec3 d = Flat((p - downPosition) * scrollSensitivity);
    if (d == Vec3::Zero()) return;
    // The first move beyond the margin opens the lock and reports the scroll once. After that the
    // lock stays open until the next press, so moving back within the margin still drags.
    if (d.Length() > margin) {
        if (marginLock) Report(messageScroll, onScroll);
        marginLock = false;
    } else if (marginLock) {
        return;
    }
    if (items.empty()) return;
    // The list may have become shorter since the last settling.
    currentIndex = std::min(ItemCount() - 1, currentIndex);

    if (ItemCount() > 1) {
        if (currentIndex == 0) {
            targetIndex = 1;
        } else if (currentIndex == ItemCount() - 1) {
            targetIndex = ItemCount() - 2;
        } else {
            // The root moves with the finger, so the wanted neighbour lies opposite to the drag,
            // where the two unit vectors nearly cancel. With items at x 0, 10 and 20, the middle
            // one current and a drag to the left, a is (-2, 0) and b is (0, 0), so the item at 20
            // is chosen.
            const Vec3 here = ItemLocal(currentIndex);
            const Vec3 u = d.Normalized();
            const Vec3 a = (ItemLocal(currentIndex - 1) - here).Normalized() + u;
            const Vec3 b = (ItemLocal(currentIndex + 1) - here).Normalized() + u;
            targetIndex = b.SqrLength() > a.SqrLength() ? currentIndex - 1 : currentIndex + 1;
        }
    } else {
        targetIndex = currentIndex;
    }

    Vec3 axis;
    if (targetIndex != currentIndex) {
        // Points the way the root has to move to bring the target to where the current item is:
        // from 10 to 20 it is -10 along x.
        axis = ItemLocal(currentIndex) - ItemLocal(targetIndex);
    } else {
        axis = Vec3(defaultDirection);
        // With a single item the axis is turned against the drag, so f is never positive and the
        // list only gives way at reduced strength.
        if (Vec3::Dot(axis, d) > 0.0f) axis = -axis;
    }
    // A zero axis (items on top of each other) gives f = 0: nothing moves, nothing divides.
    float f = Vec3::Dot(axis.Normalized(), d.Normalized());
    if (std::fabs(f) < kAcrossAxisLimit) return;
    if (f < 0.0f) f *= kPullAwayStrength;
    // This is the drag's projection on the axis: for axis (-10, 0) and d (-4, 3), f is 0.8 and the
    // length 5, so the root moves by -4 along x.
    itemRoot->transform().SetLocalPosition(rootPosition + axis.Normalized() * f * d.Length());
    // Once past the neighbour, that item becomes current and both anchors restart here, so the
    // next step is measured from it. The zero time also reports a scroll end while the pointer is
    // still held.
    if (f > 0.0f && axis.SqrLength() < d.SqrLength()) {
        SetScrollIndex(targetIndex, 0.0f);
        downPosition = p;
        rootPosition = itemRoot->transform().localPosition();
    }
}

void ScrollView::Release()
{
    if (items.empty() || !itemRoot) return;
    currentIndex = std::min(ItemCount() - 1, currentIndex);
    targetIndex = std::clamp(targetIndex, 0, ItemCount() - 1);
    const Vec3 v = ItemLocal(currentIndex) - ItemLocal(targetIndex);
    const Vec3 d = (currentPosition - downPosition) * scrollSensitivity;
    // With items 10 apart and a rate of 0.25, a drag of 3 towards the neighbour moves on and one
    // of 2 goes back. If target and current are the same, v is zero and the current item stays.
    const int chosen = (Vec3::Dot(d, v) > 0.0f && d.Length() > v.Length() * bounceBackRate) ? targetIndex : currentIndex;
    float time = 0.0f;
    if (bounceBackSpeed > 0.0f) {
        // The distance still to go, without the slot drop and the raise. Time grows with its
        // square root: at speed 1, 4 units take 2 seconds and 16 take 4. A speed of 0 or less
        // snaps.
        const Vec3 left = itemRoot->transform().localPosition() - initPosition + ItemLocal(chosen);
        time = std::sqrt(left.Length()) / bounceBackSpeed;
    }
    SetScrollIndex(chosen, time);
}

void ScrollView::SetScrollIndex(int index, float time)
{
    if (itemRoot) engine::Tweens::Complete(*itemRoot, true);
    // An empty list gives index 0, not -1; the check below returns before that index is used.
    const int newIndex = std::max(0, std::min(ItemCount() - 1, index));
    // Reported before the index changes, so a listener calling GetScrollIndex here still reads the
    // old item.
    if (newIndex != currentIndex) Report(messageScroll, onScroll);
    currentIndex = targetIndex = newIndex;
    if (items.empty() || !itemRoot || !items[static_cast<std::size_t>(newIndex)]) return;

    // Root minus item is the same wherever the root is now, so the target does not depend on drag
    // progress: an item 20 to the right puts the root 20 left of initPosition.
    Vec3 target = itemRoot->transform().position() - items[static_cast<std::size_t>(newIndex)]->transform().position() +
                  initPosition;
    if (haveExpendSlot) target += Vec3(0.0f, kExpendSlotDrop, 0.0f);
    // With initPosition at zero, a vertical list has target.x 0 and is raised from its second item
    // on, while an item to the right makes target.x negative and prevents the raise.
    if ((target.y > kRaiseAboveY || newIndex >= 1) && target.x >= 0.0f) target.y += kRaise;

    if (time <= 0.0f) {
        itemRoot->transform().SetLocalPosition(target);
        ScrollEnd();
        return;
    }
    // The tween can outlast this component; the handle then reads as null and the end is not
    // reported.
    engine::Handle<ScrollView> self(this);
    engine::Tween::LocalMove(*itemRoot, target, time).SetEase(engine::Ease::OutCubic).OnComplete([self] {
        if (self) self->ScrollEnd();
    });
}

void ScrollView::ScrollEnd() { Report(messageScrollEnd, onScrollEnd); }

} // namespace Vantrel
