/*
 * Drives the lesson's hand: StartAnimation poses the hand and finger and keeps the sequence that
 * HandDragLoop returns, and StopAnimation ends it. Separately, the block press and release events
 * toggle the finger's visibility between OnEnable and OnDisable. The scene parts are handles,
 * checked before use.
 */
#include "gameplay/HandManager.h"

#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "gameplay/DashBound.h"
#include "gameplay/HandDragLoop.h"
#include "puzzle/board/Block.h"

namespace Vantrel {


void HandManager::OnEnable() {
    // The callbacks capture this, so the tokens are kept for OnDisable to remove them.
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
    // Stopping comes before the handle check, so no earlier drag keeps running even when this call
    // returns early.
    StopAnimation();
    engine::SceneObject* handObject = hand.get();
    engine::SceneObject* finger = handImage.get();
    if (!handObject || !finger) return;
    const engine::Vec3 start = HandDragLoop::TowardCamera(startPos);
    handObject->transform().SetPosition(start);
    handObject->transform().SetLocalScale({1, 1, 1});
    finger->transform().SetLocalPosition(kFingerRest);

    // The return point is the same shifted start the hand was placed at, so each loop ends where
    // it began; a start z of 0 becomes -10.
    seq = HandDragLoop::Play(*sceneObject(), *handObject, *finger, HandDragLoop::TowardCamera(endPos), start, kFingerReturn);
}

void HandManager::StopAnimation() {
    if (seq.IsActive()) seq.Kill();
    // An empty sequence replaces the killed one, so no handle to it is kept.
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
