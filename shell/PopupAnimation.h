// The slide of a popup's panel: on show it comes into place from a screen edge with an
// elastic ease, on close it leaves through an edge. It sits on the popup's root as the
// popup's animation handler; the popup stack waits for each motion. The screen size and the
// panel's rest position are measured once, at creation. Fields are set on the template.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "shell/IAnimationHandler.h"

namespace engine {
class Camera;
}

namespace Vantrel {

class PopupAnimation : public engine::Component, public IAnimationHandler {
public:
    // The motion's direction: a show UP rises into place from below, a close UP leaves
    // through the top.
    enum class DIRECTION { NONE = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4, RANDOM = 5 };

    static constexpr float kDefaultShowDuration = 0.7f;
    static constexpr float kDefaultCloseDuration = 0.3f;
    static constexpr float kElasticAmplitude = 0.8f;
    static constexpr float kShowPeriodShare = 0.625f;
    static constexpr float kClosePeriodShare = 1.625f;
    // A show that ends farther than this share of the screen's diagonal from the rest
    // position reports completion a little later.
    static constexpr float kFarShare = 0.1f;
    static constexpr int kLateCompletionFrames = 2;

    engine::Handle<engine::Camera> cam;
    engine::Handle<engine::SceneObject> target;
    engine::Handle<engine::SceneObject> bg;
    DIRECTION showDirection = DIRECTION::NONE;
    DIRECTION closeDirection = DIRECTION::NONE;
    float showDuration = kDefaultShowDuration;
    float closeDuration = kDefaultCloseDuration;
    engine::Ease showEase = engine::Ease::OutElastic;
    engine::Ease closeEase = engine::Ease::InElastic;
    std::vector<engine::Vec3> directions{engine::Vec3::Up(), engine::Vec3::Down(), engine::Vec3::Left(),
                                         engine::Vec3::Right()};

    float AdjustedShowTime() const { return showDuration * kShowPeriodShare; }
    float AdjustedCloseTime() const { return closeDuration * kClosePeriodShare; }
    engine::Vec3 originalPos() const { return originalPos_; }
    engine::Vec2 screenSize() const { return screenSize_; }

    void Awake() override;

    engine::Routine CoShowAnimation() override;
    engine::Routine CoHideAnimation() override;
    void AnimateShow(std::function<void()> onComplete);
    void AnimateClose(std::function<void()> onComplete);

    engine::Vec2 GetScreenSize() const;
    engine::Vec3 GetRandomDestination() const;

private:
    // The far point of a show (`forShow`) or a close in `direction`; none for NONE.
    bool FarPoint(DIRECTION direction, bool forShow, engine::Vec3& point) const;
    void FinishShow(const std::function<void()>& onComplete) const;
    static engine::Routine WaitFor(std::shared_ptr<bool> done, engine::Handle<engine::Component> owner);
    // A motion cut short by the next one never completes: its waiting routine is let go
    // instead, so the stack is not held by a show or close that will not end.
    void ReleaseWaiter();
    engine::Routine WaitForMotion(std::shared_ptr<bool> done);

    engine::Vec3 originalPos_;
    std::shared_ptr<bool> waiter_;
    engine::Vec2 screenSize_;
};

}  // namespace Vantrel
