/*
 * Slides a popup's panel with tween sequences and lets routines wait for them. AnimateShow and
 * AnimateClose each cut short the motion before them, then start a sequence whose last step
 * reports completion. The Co versions wrap these with a shared flag that the callback sets and the
 * waiting routine checks every frame. Both motions use the same tween id and the same waiter, so
 * only one runs at a time.
 */
#include "shell/PopupAnimation.h"

#include <random>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "framework/TaskManager.h"

namespace Vantrel {

void PopupAnimation::Awake() {
    screenSize_ = GetScreenSize();
    if (target) originalPos_ = target->transform().localPosition();
}

engine::Vec2 PopupAnimation::GetScreenSize() const {
    if (!cam) return {};
    const float nearPlane = cam->nearClipPlane();
    // Opposite corners of the view, turned into world points, differ by its width and height in
    // world units.
    const engine::Vec3 size =
        cam->ViewportToWorldPoint({1, 1, nearPlane}) - cam->ViewportToWorldPoint({0, 0, nearPlane});
    return {size.x, size.y};
}

engine::Vec3 PopupAnimation::GetRandomDestination() const {
    if (directions.empty()) return {};
    static std::mt19937 generator{std::random_device{}()};
    // Both ends of the range are included. The list must not be empty here, as size() - 1 would
    // wrap round to a huge number.
    std::uniform_int_distribution<std::size_t> pick(0, directions.size() - 1);
    const std::size_t index = pick(generator);
    // The first two entries are the vertical ones.
    const float reach = index < 2 ? screenSize_.y : screenSize_.x;
    return directions[index] * reach;
}

// Returns false for NONE and leaves the point untouched. On a screen 10 units high, UP gives y =
// -10 for a show and y = 10 for a close. RANDOM pays no heed to forShow.
bool PopupAnimation::FarPoint(DIRECTION direction, bool forShow, engine::Vec3& point) const {
    const float height = screenSize_.y;
    const float width = screenSize_.x;
    // A show comes from the opposite side of where its direction points.
    const float sign = forShow ? -1.0f : 1.0f;
    switch (direction) {
        case DIRECTION::UP: point = engine::Vec3::Up() * (height * sign); return true;
        case DIRECTION::DOWN: point = engine::Vec3::Down() * (height * sign); return true;
        case DIRECTION::LEFT: point = engine::Vec3::Left() * (width * sign); return true;
        case DIRECTION::RIGHT: point = engine::Vec3::Right() * (width * sign); return true;
        case DIRECTION::RANDOM: point = GetRandomDestination(); return true;
        case DIRECTION::NONE: break;
    }
    return false;
}

void PopupAnimation::FinishShow(const std::function<void()>& onComplete) const {
    const float distance = target ? engine::Vec3::Distance(target->transform().localPosition(), originalPos_) : 0;
    // On a screen of 6 by 8 units the diagonal is 10, so a panel more than 1 unit from its rest
    // position reports late.
    if (distance > screenSize_.Length() * kFarShare) {
        engine::Log::Info("FIXME : PopupAnimation Wait 2 frame");
        if (onComplete) TaskManager::DoNextFrame(onComplete, kLateCompletionFrames);
        return;
    }
    if (onComplete) onComplete();
}

void PopupAnimation::ReleaseWaiter() {
    // The killed sequence will not set this flag any more, so it is set here and the routine
    // waiting on it ends at its next check.
    if (waiter_) *waiter_ = true;
    waiter_.reset();
}

void PopupAnimation::AnimateShow(std::function<void()> onComplete) {
    if (bg) bg->SetActive(true);
    ReleaseWaiter();
    engine::Tweens::Kill(GetInstanceID());
    // A show cut short may have left the panel on its way. It goes back first, because the motion
    // made below runs from the far point to where the panel stands now.
    if (target) target->transform().SetLocalPosition(originalPos_);
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.SetId(GetInstanceID());
    engine::Vec3 far;
    if (target && FarPoint(showDirection, true, far)) {
        sequence.Append(engine::Tween::LocalMove(*target, far, showDuration)
                            .SetEase(showEase, kElasticAmplitude, AdjustedShowTime())
                            .From());
    }
    // The callback may run after the component is gone, so it holds a handle instead of this. The
    // caller is still told in that case.
    engine::Handle<PopupAnimation> self(this);
    sequence.AppendCallback([self, onComplete = std::move(onComplete)] {
        if (self) {
            self->FinishShow(onComplete);
        } else if (onComplete) {
            onComplete();
        }
    });
}

// Unlike a show, a close does not put the panel back first: it leaves from wherever the panel is.
// With direction NONE the sequence holds just the callback.
void PopupAnimation::AnimateClose(std::function<void()> onComplete) {
    if (bg) bg->SetActive(false);
    ReleaseWaiter();
    engine::Tweens::Kill(GetInstanceID());
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.SetId(GetInstanceID());
    engine::Vec3 far;
    if (target && FarPoint(closeDirection, false, far)) {
        sequence.Append(engine::Tween::LocalMove(*target, far, closeDuration)
                            .SetEase(closeEase, kElasticAmplitude, AdjustedCloseTime()));
    }
    sequence.AppendCallback([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

// Static, with its arguments by value, so the routine holds its own flag and handle and never
// touches a destroyed component.
engine::Routine PopupAnimation::WaitFor(std::shared_ptr<bool> done, engine::Handle<engine::Component> owner) {
    // Ends with its component too, so a popup destroyed mid-motion cannot hold the stack.
    while (!*done && owner) co_await engine::NextFrame{};
}

engine::Routine PopupAnimation::WaitForMotion(std::shared_ptr<bool> done) {
    // Must follow AnimateShow or AnimateClose, which let go of the previous waiter. A motion that
    // has already completed needs none.
    if (!*done) waiter_ = done;
    return WaitFor(std::move(done), this);
}

engine::Routine PopupAnimation::CoShowAnimation() {
    auto done = std::make_shared<bool>(false);
    AnimateShow([done] { *done = true; });
    return WaitForMotion(std::move(done));
}

engine::Routine PopupAnimation::CoHideAnimation() {
    auto done = std::make_shared<bool>(false);
    AnimateClose([done] { *done = true; });
    return WaitForMotion(std::move(done));
}

}  // namespace Vantrel
