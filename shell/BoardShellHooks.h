// Fills the board's hooks on the shell: the current scene's camera, the bounds of an object
// and the sound player. Installed with the play scene's screens, before any board is built.
#pragma once

namespace Vantrel {

class BoardShellHooks {
public:
    static void Install();
};

} // namespace Vantrel
