// What every installer of the online side shares: whether online work can be done at all
// (the network is reachable and a game-server address is set), and the game-server tool of a
// given type on the object whose requests it should run on. Used by the result popup's and
// the play scene's installers; main thread.
#pragma once

#include "engine/core/SceneObject.h"

namespace Vantrel {

class OnlineTools {
public:
    // Without a game server address nothing online can work, whatever the network says.
    static bool IsOnline();

    // The host's tool of that type, added on first use.
    template <class Tool>
    static Tool& On(engine::SceneObject& host)
    {
        if (Tool* tool = host.GetComponent<Tool>())
            return *tool;
        return *host.AddComponent<Tool>();
    }
};

} // namespace Vantrel
