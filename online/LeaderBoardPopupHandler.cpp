/*
 * Ties the popup's visits to its panel's active flag; while the innerPanel handle is empty,
 * entering and leaving change nothing.
 */
#include "online/LeaderBoardPopupHandler.h"

#include "online/LeaderBoardInnerPanel.h"
#include "shell/Scene.h"

namespace Vantrel {

LeaderBoardPopupHandler::LeaderBoardPopupHandler()
{
    Answer("OnEscape", [] { Scene::ClosePopup(LeaderBoardInnerPanel::kPopupName); });
}

void LeaderBoardPopupHandler::OnEnterPopup(const std::any&)
{
    if (innerPanel)
        innerPanel->SetActive(true);
}

void LeaderBoardPopupHandler::OnLeavePopup()
{
    if (innerPanel)
        innerPanel->SetActive(false);
}

} // namespace Vantrel
