/*
 * Registers the answers in the constructor; their lambdas call virtually, so a deriving handler's
 * overrides run.
 */
#include "shell/GameSceneBase.h"

namespace Vantrel {

GameSceneBase::GameSceneBase() {
    Answer("DoDataExchange", [this] { DoDataExchange(); });
    Answer("OnEnterScene", [this](const std::any& param) { OnEnterScene(param); });
    Answer("OnLeaveScene", [this] { OnLeaveScene(); });
}

}  // namespace Vantrel
