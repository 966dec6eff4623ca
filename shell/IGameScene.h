// The handler of a scene root (the play scene, the level editor): entered with the change's
// parameter ("OnEnterScene") and left ("OnLeaveScene") by the scene manager's scene change.
#pragma once

#include <any>

#include "shell/IHandlerBase.h"

namespace Vantrel {

class IGameScene : public IHandlerBase {
public:
    virtual void OnEnterScene(const std::any& param) = 0;
    virtual void OnLeaveScene() = 0;
};

}  // namespace Vantrel
