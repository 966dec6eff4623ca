// TutorialInstaller connects the play scene to the first-game tutorial: it fills the play
// scene's tutorial hooks (set up the page the game controller uses, whether it shows, the skip
// event, setting its step) with the tutorial page of the scene. Called once at start-up by the
// play screens' registration.
#pragma once

namespace Vantrel {

class Tavlor;
class TutorialManager;

class TutorialInstaller {
public:
    static void Install();

    // The page the live game controller uses, or none.
    static TutorialManager* CurrentPage();
    static TutorialManager* PageOf(const Tavlor& tavlor);
};

}  // namespace Vantrel
