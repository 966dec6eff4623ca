// Registers what the play scene is made of before the boot builds its screens: the scene
// "PlayScene" itself (its handler and object tree), the pooled templates of the board and the
// hand, and the pooled in-game effects ("wordEffect", "NewBestScore", "handManager"). It also
// tells the pieces that presses are ignored while a booster is armed, and gives the boot the
// running-game migration and reader. The launcher calls
// Register once, before Boot::Start.
#pragma once

namespace Vantrel {

class PlayScreens {
public:
    static void Register();
    // The effect templates alone (tests lend effects without the scene).
    static void RegisterEffectTemplates();

private:
    static void InstallBootHooks();
};

}  // namespace Vantrel
