// The handler of "LeaderBoardPopup": the back key closes it. The panel is enabled while the
// popup shows (it loads its view on enable) and disabled when it leaves, so a popup built at
// start-up asks the server nothing until the player opens it. Opened by the play scene's
// leaderboard button.
#pragma once

#include <any>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "shell/PopupWndBase.h"

namespace Vantrel {

class LeaderBoardPopupHandler : public PopupWndBase {
public:
    engine::Handle<engine::SceneObject> innerPanel;

    LeaderBoardPopupHandler();
    void OnEnterPopup(const std::any& param) override;
    void OnLeavePopup() override;
};

} // namespace Vantrel
