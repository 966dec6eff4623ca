/*
 * Fills the play scene's hooks with small functions that find the tutorial page at the moment they
 * are called, through the live controller or the one passed in. No page is stored here, so the
 * hooks can be installed before a scene exists, and without a page they report false or do
 * nothing.
 */
#include "gameplay/TutorialInstaller.h"

#include <utility>

#include "gameplay/PlaySceneServices.h"
#include "gameplay/Tavlor.h"
#include "gameplay/TutorialManager.h"

namespace Vantrel {

// Gives null both when the controller has no page and when its page is of another type.
TutorialManager* TutorialInstaller::PageOf(const Tavlor& tavlor) {
    return dynamic_cast<TutorialManager*>(tavlor.Tutorial());
}

TutorialManager* TutorialInstaller::CurrentPage() {
    const Tavlor* controller = Tavlor::Live();
    return controller ? PageOf(*controller) : nullptr;
}

void TutorialInstaller::Install() {
    PlaySceneServices::Hooks hooks;
    hooks.setupTutorial = [](Tavlor& tavlor) {
        TutorialManager* page = PageOf(tavlor);
        if (!page) return false;
        // The board picks its page by another camera's shape; it must read the step of this one.
        if (puzzle::Board* board = tavlor.board.get()) board->tutorial = page;
        page->Setup();
        return true;
    };
    hooks.isTutorialActive = [] {
        const TutorialManager* page = CurrentPage();
        return page && page->IsShowing();
    };
    hooks.subscribeTutorialSkip = [](std::function<void()> onSkip) {
        return TutorialManager::OnTutorialSkip.Add(std::move(onSkip));
    };
    hooks.unsubscribeTutorialSkip = [](int token) { TutorialManager::OnTutorialSkip.Remove(token); };
    hooks.setTutorialStep = [](int step) {
        TutorialManager* page = CurrentPage();
        if (!page) return;
        // The number goes first, because SetActiveStep shows whatever step is stored.
        page->SetCurrentStep(step);
        page->SetActiveStep();
    };
    PlaySceneServices::Install(std::move(hooks));
}

}  // namespace Vantrel
