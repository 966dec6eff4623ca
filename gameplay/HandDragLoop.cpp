/*
 * Composes the hand's drag gesture from tweens placed at fixed times on one sequence, with the
 * finger moving locally inside the hand. Nothing is positioned here, so the caller sets the
 * starting pose first.
 */
#include "gameplay/HandDragLoop.h"

#include "engine/tween/Tween.h"

namespace Vantrel {

namespace {

constexpr float kFingerIn = 0.3f;
constexpr float kPressAt = 0.3f;
constexpr float kPressSeconds = 0.2f;
constexpr float kDragAt = 0.6f;
constexpr float kDragSeconds = 0.8f;
// The drag runs from 0.6 to 1.4 seconds, so the lift starts just after it ends; changing a start
// or a length means rechecking its neighbours.
constexpr float kLiftAt = 1.42f;
constexpr float kLiftSeconds = 0.2f;
constexpr float kReturnAt = 1.65f;
constexpr float kFingerOut = 0.3f;
constexpr float kHandBack = 0.5f;
constexpr int kEndless = -1;

}  // namespace

engine::Sequence HandDragLoop::Play(engine::SceneObject& owner, engine::SceneObject& hand, engine::SceneObject& finger,
                                    engine::Vec3 dragTo, engine::Vec3 returnTo, engine::Vec3 fingerOut) {
    using engine::Ease;
    using engine::Tween;
    engine::Sequence seq = engine::Sequence::Create();
    seq.Insert(0, Tween::LocalMove(finger, {0, 0, 0}, kFingerIn).SetEase(Ease::Linear));
    seq.Insert(kPressAt, Tween::Scale(hand, kPressedScale, kPressSeconds).SetEase(Ease::OutCirc));
    seq.Insert(kDragAt, Tween::Move(hand, dragTo, kDragSeconds).SetEase(Ease::Linear));
    seq.Insert(kLiftAt, Tween::Scale(hand, 1.0f, kLiftSeconds).SetEase(Ease::Linear));
    seq.Insert(kReturnAt, Tween::LocalMove(finger, fingerOut, kFingerOut).SetEase(Ease::Linear));
    // The hand's return is the longest closing step and sets the loop length: 1.65 + 0.5 = 2.15
    // seconds.
    seq.Insert(kReturnAt, Tween::Move(hand, returnTo, kHandBack).SetEase(Ease::OutCirc));
    seq.SetTarget(owner).SetLoops(kEndless);
    return seq;
}

}  // namespace Vantrel
