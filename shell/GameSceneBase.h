// A convenience base for scene handlers: a component implementing IGameScene that answers the
// protocol's scene messages ("DoDataExchange", "OnEnterScene", "OnLeaveScene") with its
// virtual methods. Optional messages ("OnDidEnterScene", "OnEscape", ...) are answered by the
// deriving handler itself with Answer().
#pragma once

#include <any>

#include "engine/core/Component.h"
#include "shell/IGameScene.h"

namespace Vantrel {

class GameSceneBase : public engine::Component, public IGameScene {
public:
    void DoDataExchange() override {}
    void OnEnterScene(const std::any&) override {}
    void OnLeaveScene() override {}

protected:
    GameSceneBase();
};

}  // namespace Vantrel
