#include "gameplay/HandManager.h"

#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "gameplay/DashBound.h"
#include "puzzle/board/Block.h"

namespace Vantrel {

namespace {

constexpr float kFingerIn = 0.3f;
constexpr float kPressAt = 0.3f;
constexpr float kPressSeconds = 0.2f;
constexpr float kDragAt = 0.6f;
constexpr float kDragSeconds = 0.8f;
constexpr float kLiftAt = 1.42f;
constexpr float kLiftSeconds = 0.2f;
constexpr float kReturnAt = 1.65f;
constexpr float kFingerOut = 0.3f;
constexpr float kHandBack = 0.5f;

}  // namespace

void HandManager::OnEnable() {
    pressToken_ = puzzle::Block::OnMouseDownEvent.Add([this](puzzle::Block*) { SetFingerShown(false); });
    releaseToken_ = puzzle::Block::OnMouseUpEvent.Add([this] { SetFingerShown(true); });
}

void HandManager::OnDisable() {
    puzzle::Block::OnMouseDownEvent.Remove(pressToken_);
    puzzle::Block::OnMouseUpEvent.Remove(releaseToken_);
}

void HandManager::SetFingerShown(bool shown) {
    if (engine::SceneObject* finger = handImage.get()) finger->SetActive(shown);
}

void HandManager::StartAnimation(engine::Vec3 startPos, engine::Vec3 endPos) {
    StopAnimation();
    engine::SceneObject* handObject = hand.get();
    engine::SceneObject* finger = handImage.get();
    if (!handObject || !finger) return;
    const engine::Vec3 start = TowardCamera(startPos);
    handObject->transform().SetPosition(start);
    handObject->transform().SetLocalScale({1, 1, 1});
    finger->transform().SetLocalPosition(kFingerRest);

    using engine::Ease;
    using engine::Tween;
    seq = engine::Sequence::Create();
    seq.Insert(0, Tween::LocalMove(*finger, {0, 0, 0}, kFingerIn).SetEase(Ease::Linear));
    seq.Insert(kPressAt, Tween::Scale(*handObject, kPressedScale, kPressSeconds).SetEase(Ease::OutCirc));
    seq.Insert(kDragAt, Tween::Move(*handObject, TowardCamera(endPos), kDragSeconds).SetEase(Ease::Linear));
    seq.Insert(kLiftAt, Tween::Scale(*handObject, 1.0f, kLiftSeconds).SetEase(Ease::Linear));
    seq.Insert(kReturnAt, Tween::LocalMove(*finger, kFingerReturn, kFingerOut).SetEase(Ease::Linear));
    seq.Insert(kReturnAt, Tween::Move(*handObject, start, kHandBack).SetEase(Ease::OutCirc));
    seq.SetTarget(*sceneObject()).SetLoops(-1);
}

void HandManager::StopAnimation() {
    if (seq.IsActive()) seq.Kill();
    seq = engine::Sequence();
}

bool HandManager::IsAnimating() const { return seq.IsActive(); }

void HandManager::SetPositionBG(engine::Vec3 position) {
    if (engine::SceneObject* object = bg.get()) object->transform().SetPosition(position);
}

void HandManager::SetPositionMask(engine::Vec3 position) {
    if (engine::SceneObject* object = mask.get()) object->transform().SetPosition(position);
}

void HandManager::SetPositionDashBound(engine::Vec3 position) {
    if (DashBound* outline = dashBound.get()) outline->transform().SetPosition(position);
}

}  // namespace Vantrel
