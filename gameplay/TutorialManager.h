// TutorialManager is the overlay page of the first-game tutorial: five steps, each a small
// prepared board on which one placement completes the step, a pointing hand that shows the
// drag (or the press on the rotate button), masks over the board and the empty seats of the
// hand, and a last step that introduces the train booster. The play scene holds two copies
// (wide and tall screens); the game controller uses one, builds each step's board and asks the
// page to show it, and the page follows the pieces' press, release and rotation events while it
// is shown. The board reads its step for the star flight of the third board.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Sequence.h"
#include "gameplay/HandDragLoop.h"
#include "puzzle/board/BlockEvent.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/ITutorialStep.h"

namespace Vantrel {

class TutorialManager : public engine::Component, public puzzle::ITutorialStep {
public:
    static constexpr const char* TAG = "TutorialManager";
    static constexpr const char* kSkipMessage = "OnClickSkip";
    static constexpr const char* kTrainButton = "train";
    static constexpr const char* kTip1 = "Canvas/Tip1";
    static constexpr const char* kTip2 = "Canvas/Tip2";
    static constexpr const char* kArrow = "Canvas/Arrow";
    static constexpr const char* kTip = "Canvas/Tip";
    // The step whose stars take the tutorial's own flight, the rotate lesson and the booster step.
    static constexpr int kStarStep = 2;
    static constexpr int kRotateStep = 3;
    static constexpr int kPropsStep = 4;
    // The step of a finished or skipped tutorial.
    static constexpr int kFinishedStep = 5;
    // The booster tips need the booster step's page.
    static constexpr int kTipStepCount = 5;
    static constexpr float kTowardCamera = HandDragLoop::kTowardCamera;
    static constexpr engine::Vec3 kFingerRest{0.5f, -0.5f, 0.0f};
    static constexpr float kPressedScale = HandDragLoop::kPressedScale;

    // Raised by the skip button when somebody listens.
    static inline puzzle::BlockEvent<> OnTutorialSkip;

    // Page parts, set by the scene's builder (any may be missing).
    engine::Handle<engine::SceneObject> bg;
    std::vector<engine::Handle<engine::SceneObject>> steps;
    engine::Handle<engine::SceneObject> hand;
    engine::Handle<engine::SceneObject> handIcon;
    engine::Handle<engine::SceneObject> propsBar;
    engine::Handle<engine::SceneObject> rotateButton;
    std::vector<engine::Handle<engine::SceneObject>> handStart;
    std::vector<engine::Handle<engine::SceneObject>> handEnd;
    std::vector<engine::Handle<engine::SceneObject>> bottomMaskPositions;
    std::vector<engine::Handle<engine::SceneObject>> boardMasks;
    engine::Handle<puzzle::BlockManager> blockManager;

    TutorialManager();

    // Step 0, no rotation counted, the bottom masks moved to the height of the hand of pieces.
    void Setup();
    // Shows the page for the current step (hides it once the step is past the last one).
    void SetActiveStep();
    // A placement in tutorial mode: the next step.
    void OnGetRemoveableLines();
    // Right after a step's placement: the step's veil, hand and board mask go.
    void SetActiveBoardMask();
    // A booster button tapped during the tutorial: true (and the booster guide starts) only on
    // the booster step.
    bool checkToActivePropsGuide();
    // The train has been used on the booster step.
    void closeTutorialPage();
    // 1: the first tip under the arrow at the train button; 2: the second tip under the hand;
    // anything else hides both.
    void showPropsTip(int numer);
    void OnClickSkip();

    int CurrentStep() const override { return currentStep; }
    void SetCurrentStep(int value);
    int RotateCount() const { return rotateCount; }
    int StepCount() const { return static_cast<int>(steps.size()); }
    bool IsHandAnimating() const { return seq.IsActive(); }
    // Whether this page is the one showing (active and enabled).
    bool IsShowing() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayHandAnim();
    void AnimateTouch();
    void StopHandAnim();
    engine::Routine coPlayHandTouch();
    engine::Routine coHighlightTrain();
    engine::Routine showSetp4BoardMasks();
    void restoreProsBtn();
    void OnPiecePressed();
    void OnPieceReleased();
    void OnPieceRotated();
    engine::Vec3 HandStartPoint() const;
    float HandRowY() const;
    engine::SceneObject* TrainButton() const;
    bool OnScreen(float y) const;
    void SetHandShown(bool shown);
    // The current step's instruction.
    void SetTipShown(bool shown);
    void SetHandAt(engine::Vec3 world);

    int currentStep = 0;
    int rotateCount = 0;
    engine::Sequence seq;
    std::vector<int> pieceTokens_;
    int linesToken_ = 0;
    // The current lesson's lines were found: its finger stays away until the next step shows.
    bool lessonDone_ = false;
    engine::RoutineId lessonRoutine_ = 0;
};

}  // namespace Vantrel
