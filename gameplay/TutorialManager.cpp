/*
 * Runs one tutorial page: it shows the current step, moves the pointing hand and reacts to pieces
 * being pressed, released, turned and cleared. Setup resets the counters, SetCurrentStep stores a
 * number, and SetActiveStep then brings the page in line with it. Cleared lines advance the number
 * at once, but the page keeps showing the old step until SetActiveStep runs again. The hand has
 * one animation at a time, held in seq, and starting another kills the one before. Piece and line
 * events are heard only between OnEnable and OnDisable.
 */
#include "gameplay/TutorialManager.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/SceneObjectHelpers.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tween.h"
#include "gameplay/HandDragLoop.h"
#include "framework/Debugger.h"
#include "gameplay/PropsBarBehaviourScript.h"
#include "gameplay/Tavlor.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/Block.h"
#include "shell/Scene.h"

namespace Vantrel {

namespace {

using engine::Ease;
using engine::SceneObject;
using engine::Tween;
using engine::Vec3;

// The press on a button.
constexpr float kTouchDownSeconds = 0.5f;
// The release starts 0.3 s after the press has ended at 0.5 s, so the hand holds still in between
// and one round lasts 1.3 s.
constexpr float kTouchUpAt = 0.8f;
constexpr float kTouchUpSeconds = 0.5f;
// Where the booster guide puts the hand, in cell gaps from the step's board mask.
constexpr float kGuideHandGapsX = -2.0f;
constexpr float kGuideHandGapsY = 0.5f;
// The booster tips around the train button and the hand.
constexpr float kArrowFromTrainX = 1.5f;
// The vertical distances are for tips below their anchor; showPropsTip turns the sign round to put
// them above.
constexpr float kArrowFromTrainY = -2.0f;
constexpr float kTip1FromArrowY = -2.5f;
constexpr float kTip2FromHandY = -3.0f;
// How far inside the screen edge a tip must stay.
constexpr float kTipMargin = 1.0f;
// Rotations counted four at a time: the second of every four brings the drag back.
constexpr int kRotationCycle = 4;
// This and the next value mark the same turn, read before and after counting it: the second
// rotation finds 1 and leaves 2, the sixth finds 5 and leaves 6, which is 2 again modulo 4.
constexpr int kHandReturnsAfter = 1;
constexpr int kHandShownAfterRelease = 2;
constexpr int kLastDragHandStep = 1;
constexpr int kMiddleSeat = 1;
constexpr int kRestoredBarChild = 1;

template <class List>
SceneObject* At(const List& list, int index) {
    // Callers pass step numbers unchecked, such as -1 for the step before the first, and rely on
    // getting null for them.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

SceneObject* Below(const SceneObject& from, std::string_view path) {
    engine::Transform* found = from.transform().Find(path);
    return found ? found->sceneObject() : nullptr;
}

}  // namespace

TutorialManager::TutorialManager() {
    Answer(kSkipMessage, [this] { OnClickSkip(); });
}

void TutorialManager::OnEnable() {
    using puzzle::Block;
    // The order matters: OnDisable removes the tokens by position, press, release, then rotate.
    pieceTokens_ = {
        Block::OnMouseDownEvent.Add([this](Block*) { OnPiecePressed(); }),
        Block::OnMouseUpEvent.Add([this] { OnPieceReleased(); }),
        Block::OnRotateEvent.Add([this] { OnPieceRotated(); }),
    };
    linesToken_ = Tavlor::OnGetRemoveableLines.Add([this] { OnGetRemoveableLines(); });
}

void TutorialManager::OnDisable() {
    using puzzle::Block;
    if (pieceTokens_.size() == 3) {
        Block::OnMouseDownEvent.Remove(pieceTokens_[0]);
        Block::OnMouseUpEvent.Remove(pieceTokens_[1]);
        Block::OnRotateEvent.Remove(pieceTokens_[2]);
    }
    pieceTokens_.clear();
    Tavlor::OnGetRemoveableLines.Remove(linesToken_);
    linesToken_ = 0;
    // The hand's press loops without end, so it has to be killed here.
    StopHandAnim();
}

void TutorialManager::SetCurrentStep(int value) { currentStep = value; }

bool TutorialManager::IsShowing() const { return enabled() && sceneObject()->activeInHierarchy(); }

// Takes the height of the piece on the middle seat, falls back to the block manager's own height
// when that seat is empty, and to 0 without a manager.
float TutorialManager::HandRowY() const {
    const puzzle::BlockManager* manager = blockManager.get();
    if (!manager) return 0.0f;
    const auto& seats = manager->Blocks();
    if (kMiddleSeat < static_cast<int>(seats.size()) && seats[kMiddleSeat]) {
        return seats[kMiddleSeat]->transform().position().y;
    }
    return manager->transform().position().y;
}

// Resets the page without showing it. Only the height of the seat masks changes, to match the row
// where the pieces really lie; their x and z stay as laid out.
void TutorialManager::Setup() {
    SetCurrentStep(0);
    rotateCount = 0;
    const float y = HandRowY();
    for (const auto& mask : bottomMaskPositions) {
        SceneObject* object = mask.get();
        if (!object) continue;
        Vec3 at = object->transform().position();
        at.y = y;
        object->transform().SetPosition(at);
    }
}

// Safe order for a caller is to store the step first. The step pages are switched before any tip
// is placed, because showPropsTip does nothing while the booster page is inactive.
void TutorialManager::SetActiveStep() {
    lessonDone_ = false;
    engine::SetShown(bg, true);
    // In the booster step the hand stays as it is, and the guide shows it later.
    if (currentStep < kPropsStep) engine::SetShown(hand, true);
    // A step number past the last one closes the whole page.
    sceneObject()->SetActive(currentStep < StepCount());
    for (int i = 0; i < StepCount(); ++i) {
        if (SceneObject* page = At(steps, i)) page->SetActive(i == currentStep);
    }
    // A rotate lesson still waiting for the rotate mode belongs to the step before.
    engine::Routines::Stop(lessonRoutine_);
    lessonRoutine_ = 0;
    // Nothing may start on a page that has just been closed or that sits under an inactive parent.
    if (!IsShowing()) return;
    if (currentStep == StepCount() - 1) {
        engine::Routines::Start(this, coHighlightTrain());
        showPropsTip(1);
    }
    // Earlier steps show the drag at once, the rotate step first points at the rotate button, and
    // later steps leave the hand without an animation.
    if (currentStep < kRotateStep) {
        PlayHandAnim();
    } else if (currentStep == kRotateStep) {
        lessonRoutine_ = engine::Routines::Start(this, coPlayHandTouch());
    } else {
        StopHandAnim();
    }
}

void TutorialManager::OnGetRemoveableLines() {
    // The lesson is done: no finger over the cleared lines and their score, nor on the emptied
    // seat, until the next step shows.
    lessonDone_ = true;
    SetHandShown(false);
    SetCurrentStep(currentStep + 1);
}

// Expects the step to have been advanced already, so the mask to hide is the one before: after
// step 1 is cleared the number is 2 and mask 1 goes. At step 0 there is no such mask and none is
// touched.
void TutorialManager::SetActiveBoardMask() {
    if (currentStep != kStarStep) engine::SetShown(bg, false);
    engine::SetShown(hand, false);
    if (SceneObject* mask = At(boardMasks, currentStep - 1)) mask->SetActive(false);
}

// True means the guide has been started, not that it is visible: its hand and tip follow over the
// next frames.
bool TutorialManager::checkToActivePropsGuide() {
    if (currentStep != kPropsStep) {
        Diagnostics::Debugger::Log(std::string(TAG) + ": no booster guide at step " + std::to_string(currentStep));
        return false;
    }
    engine::Routines::Start(this, showSetp4BoardMasks());
    return true;
}

void TutorialManager::closeTutorialPage() {
    sceneObject()->SetActive(false);
    restoreProsBtn();
}

// Puts the bar's second child back to world depth 0, keeping its x and y. A missing bar or one
// with fewer than two children is left alone.
void TutorialManager::restoreProsBtn() {
    SceneObject* bar = propsBar.get();
    if (!bar || bar->transform().childCount() <= kRestoredBarChild) return;
    engine::Transform* button = bar->transform().GetChild(kRestoredBarChild);
    Vec3 at = button->position();
    at.z = 0.0f;
    button->SetPosition(at);
}

void TutorialManager::OnClickSkip() {
    if (OnTutorialSkip.HasListeners()) OnTutorialSkip.Invoke();
}

// ---- the hand ----

void TutorialManager::SetHandShown(bool shown) { engine::SetShown(hand, shown); }

void TutorialManager::SetHandAt(Vec3 world) {
    if (SceneObject* h = hand.get()) h->transform().SetPosition(world);
}

// Takes x and z from the step's marker but the height from the hand's row, so the finger starts on
// the pieces even where the row differs from the layout. Without a marker x and z are 0.
Vec3 TutorialManager::HandStartPoint() const {
    const SceneObject* start = At(handStart, currentStep);
    const Vec3 at = start ? start->transform().position() : Vec3{};
    return {at.x, HandRowY(), at.z};
}

void TutorialManager::StopHandAnim() {
    if (seq.IsActive()) seq.Kill();
    // The killed sequence is dropped as well, so seq never keeps a finished handle.
    seq = engine::Sequence();
}

void TutorialManager::PlayHandAnim() {
    StopHandAnim();
    SceneObject* handObject = hand.get();
    SceneObject* finger = handIcon.get();
    SceneObject* end = At(handEnd, currentStep);
    if (!handObject || !finger || !end) return;
    const Vec3 start = HandStartPoint();
    handObject->transform().SetPosition(start);
    // A touch animation killed halfway leaves the hand partly shrunk, so the scale and the
    // finger's rest position are restored before the drag begins.
    handObject->transform().SetLocalScale({1, 1, 1});
    finger->transform().SetLocalPosition(kFingerRest);

    seq = HandDragLoop::Play(*sceneObject(), *handObject, *finger, HandDragLoop::TowardCamera(end->transform().position()),
                             HandDragLoop::TowardCamera(start), kFingerRest);
}

void TutorialManager::AnimateTouch() {
    StopHandAnim();
    SceneObject* handObject = hand.get();
    if (!handObject) return;
    seq = engine::Sequence::Create();
    seq.Insert(0, Tween::Scale(*handObject, kPressedScale, kTouchDownSeconds).SetEase(Ease::OutCirc));
    seq.Insert(kTouchUpAt, Tween::Scale(*handObject, 1.0f, kTouchUpSeconds).SetEase(Ease::Linear));
    seq.SetTarget(*sceneObject()).SetLoops(-1);
}

// Presses on the rotate button until the rotate mode is on, then moves to the piece and presses
// there. The wait has no time limit, which is why SetActiveStep stops this routine when the step
// changes. Without a block manager the wait ends at once.
engine::Routine TutorialManager::coPlayHandTouch() {
    if (SceneObject* button = rotateButton.get()) SetHandAt(HandDragLoop::TowardCamera(button->transform().position()));
    AnimateTouch();
    engine::WaitUntil rotateMode([this] { return !blockManager || blockManager->IsRotateMode(); });
    co_await rotateMode;
    SetHandAt(HandDragLoop::TowardCamera(HandStartPoint()));
    AnimateTouch();
}

// ---- the piece events ----

void TutorialManager::OnPiecePressed() { SetHandShown(false); }

void TutorialManager::OnPieceReleased() {
    // Once lines are cleared, a release must not bring the hand back; the flag holds until
    // SetActiveStep clears it.
    if (lessonDone_) return;
    // In the first two steps the hand always returns after a release. Later it depends on the
    // turns so far: after two, 2 % 4 = 2 shows it, after three it stays hidden.
    SetHandShown(currentStep <= kLastDragHandStep || rotateCount % kRotationCycle == kHandShownAfterRelease);
}

void TutorialManager::OnPieceRotated() {
    StopHandAnim();
    // The count before this turn decides: the second turn finds 1 and restarts the drag, the third
    // finds 2 and hides the hand.
    const int before = rotateCount++;
    const bool fits = before % kRotationCycle == kHandReturnsAfter;
    if (fits) {
        SetHandShown(true);
        PlayHandAnim();
    } else {
        SetHandShown(false);
    }
    // Turned to fit, the piece is dragged next: the instruction to turn it has done its work.
    if (currentStep == kRotateStep) SetTipShown(!fits);
}

void TutorialManager::SetTipShown(bool shown) {
    SceneObject* page = At(steps, currentStep);
    // A step page with no object at this path is simply left unchanged.
    if (SceneObject* tip = page ? Below(*page, kTip) : nullptr) tip->SetActive(shown);
}

// ---- the booster step ----

SceneObject* TutorialManager::TrainButton() const {
    SceneObject* bar = propsBar.get();
    return bar ? Scene::FindInChildren(bar, kTrainButton) : nullptr;
}

engine::Routine TutorialManager::coHighlightTrain() {
    co_await engine::NextFrame{};
    SceneObject* bar = propsBar.get();
    if (auto* script = bar ? bar->GetComponent<PropsBarBehaviourScript>() : nullptr) {
        script->highlightPropsBtn(GameProps::PropsType::Train);
    }
}

// Places the guide in sequence: the mask, a frame later the hand, and another frame later the
// second tip. The tip comes last because its height is taken from the hand.
engine::Routine TutorialManager::showSetp4BoardMasks() {
    SceneObject* mask = At(boardMasks, currentStep);
    if (mask) mask->SetActive(true);
    co_await engine::NextFrame{};
    if (mask) {
        const Vec3 at = mask->transform().position();
        const float gap = puzzle::TLConst::TILE_GAP;
        // With a cell gap of 1.5 the hand goes 3 units left of the mask's centre and 0.75 above
        // it, keeping its own depth.
        SetHandAt({at.x + kGuideHandGapsX * gap, at.y + kGuideHandGapsY * gap, hand ? hand->transform().position().z : at.z});
    }
    SetHandShown(true);
    co_await engine::NextFrame{};
    showPropsTip(2);
}

// The tips keep their distances from the train button and the hand, but a tip that would land
// off the screen goes to the other side of its anchor: with the bar along the bottom edge the
// arrow and the first tip sit above the train button instead of below it.
bool TutorialManager::OnScreen(float y) const {
    const engine::Camera* camera = Scene::FindCameraForObject(sceneObject());
    if (!camera) return true;
    // Only the height is tested. With the camera at 0 and a half height of 12, y from -11 to 11
    // counts as on screen.
    return std::abs(y - camera->transform().position().y) <= camera->orthographicSize() - kTipMargin;
}

// 1 shows the first tip with the arrow, 2 shows the second tip alone, and another number hides
// both tips but leaves the arrow as it is.
void TutorialManager::showPropsTip(int numer) {
    SceneObject* page = At(steps, kPropsStep);
    if (StepCount() < kTipStepCount || !page || !page->activeSelf()) return;
    SceneObject* tip1 = Below(*page, kTip1);
    SceneObject* tip2 = Below(*page, kTip2);
    SceneObject* arrow = Below(*page, kArrow);
    SceneObject* train = TrainButton();
    float side = 1.0f;
    if (arrow && train) {
        const Vec3 button = train->transform().position();
        // With the button at -11 and a limit of -11, the arrow would land at -13, so side becomes
        // -1 and the arrow goes to -9 instead.
        side = OnScreen(button.y + kArrowFromTrainY) ? 1.0f : -1.0f;
        const float z = arrow->transform().position().z;
        arrow->transform().SetPosition({button.x + kArrowFromTrainX, button.y + side * kArrowFromTrainY, z});
        // Mirrored across the row, the arrow still points at the button.
        const Vec3 turn = arrow->transform().localEulerAngles();
        arrow->transform().SetLocalEulerAngles({turn.x, turn.y, side * std::abs(turn.z)});
    }
    if (numer == 2) {
        if (tip1) tip1->SetActive(false);
        if (arrow) arrow->SetActive(false);
        if (tip2) {
            const Vec3 at = tip2->transform().position();
            const float handY = hand ? hand->transform().position().y : at.y;
            // This tip picks its side from the hand, independently of the arrow: a hand at -9
            // would put it at -12, and beyond a limit of -11 it goes to -6.
            const float y = OnScreen(handY + kTip2FromHandY) ? handY + kTip2FromHandY : handY - kTip2FromHandY;
            tip2->transform().SetPosition({at.x, y, at.z});
            tip2->SetActive(true);
        }
    } else if (numer == 1) {
        if (tip1) {
            const Vec3 at = tip1->transform().position();
            const float arrowY = arrow ? arrow->transform().position().y : at.y;
            // Stacks on the arrow's new place and on the same side, so an arrow at -9 above the
            // button puts the tip at -6.5.
            tip1->transform().SetPosition({at.x, arrowY + side * kTip1FromArrowY, at.z});
            tip1->SetActive(true);
        }
        if (tip2) tip2->SetActive(false);
    } else {
        if (tip1) tip1->SetActive(false);
        if (tip2) tip2->SetActive(false);
    }
}

}  // namespace Vantrel
