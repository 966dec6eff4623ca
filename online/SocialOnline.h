// Fills what the game needs of the social platform: the framework template object gets the
// SocialPlatformContext with the game's leaderboard and achievement tables; the result
// popup's games-service hooks (signed in, sign in, the best score straight to the board, the
// re-send pass, the leaderboard screen) and the game controller's new-best report go to it
// through Context. The launcher calls Install once, before the boot.
#pragma once

namespace Vantrel {

class SocialOnline {
public:
    static void Install();
    // The result popup's and the controller's hooks alone (tests).
    static void InstallHooks();
};

} // namespace Vantrel
