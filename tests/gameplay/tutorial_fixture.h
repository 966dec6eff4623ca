// The first start of the play scene on a fresh install: the tutorial page the game controller
// uses, its step, its hand and its boosters' tips, and a scripted pointer that drags a piece of
// the hand onto the board like a player.
#pragma once

#include <string>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/TutorialManager.h"
#include "playscene_fixture.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/BlockTile.h"
#include "puzzle/board/Board.h"
#include "puzzle/board/BoardTile.h"

namespace playscenetest {

class TutorialFixture : public PlaySceneFixture {
protected:
    static constexpr int kBoosterStep = Vantrel::TutorialManager::kPropsStep;
    static constexpr int kFinished = Vantrel::TutorialManager::kFinishedStep;

    TutorialFixture() {
        engine::Input::Install();
        engine::Input::Reset();
    }
    ~TutorialFixture() override { engine::Input::Reset(); }

    // A fresh install enters the play scene; the tutorial's first board follows the transition.
    void StartTutorial() {
        Enter();
        runtime.AdvanceSeconds(kPastTransition);
        runtime.StepFrames(2);
    }

    // The controller's tutorial board for `step`, as its stepping builds it after a placement.
    void ShowStep(int step) {
        Page()->SetCurrentStep(step);
        Page()->SetActiveBoardMask();
        Controller()->NewGameForTutorial(kSide, kSide, step);
        runtime.StepFrames(2);
    }

    static Vantrel::TutorialManager* Page() {
        Vantrel::Tavlor* controller = Controller();
        return controller ? dynamic_cast<Vantrel::TutorialManager*>(controller->Tutorial()) : nullptr;
    }
    static puzzle::Board& Board() { return *Controller()->board; }
    static puzzle::BlockManager& Hand() { return *Controller()->blockManager; }
    static puzzle::Block* Seat(int index) {
        const auto& seats = Hand().Blocks();
        return index < static_cast<int>(seats.size()) ? seats[static_cast<std::size_t>(index)].get() : nullptr;
    }
    static bool Shown(const engine::Handle<engine::SceneObject>& object) {
        return object && object->activeInHierarchy();
    }
    static bool HandShown() { return Shown(Page()->hand); }
    static int ShownStepPage() {
        for (int i = 0; i < Page()->StepCount(); ++i) {
            if (Shown(Page()->steps[static_cast<std::size_t>(i)])) return i;
        }
        return -1;
    }
    static engine::SceneObject* Tip(const char* path) {
        engine::Transform* found = Page()->steps[kBoosterStep]->transform().Find(path);
        return found ? found->sceneObject() : nullptr;
    }
    static int EnabledCells() {
        int enabled = 0;
        for (const auto& tile : Board().Tiles()) enabled += tile && tile->Enable() ? 1 : 0;
        return enabled;
    }
    static int LentPieces() {
        int lent = 0;
        for (const auto& piece : Hand().Blocks()) {
            lent += piece && piece->State == Vantrel::VTRecycler::RECYCLE_STATE::OCCUPIED ? 1 : 0;
        }
        return lent;
    }

    // Drops the piece with its first cell on (column, row) and lets the placement and the
    // step's wait run.
    void Drop(puzzle::Block& piece, int column, int row) {
        DragToCell(piece, Board(), column, row);
        runtime.StepFrames(2);
    }

    // Taps the object's centre with the scripted pointer.
    void Tap(engine::Vec3 world) {
        engine::ScriptedInput::Press(Screen(world));
        engine::ScriptedInput::Wait(1);
        engine::ScriptedInput::Release(Screen(world));
        runtime.StepFrames(2);
    }
};

}  // namespace playscenetest
