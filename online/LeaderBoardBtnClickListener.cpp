/*
 * Turns a click on one of the leaderboard popup's captions or buttons into a call on the panel,
 * chosen by the clicked object's name.
 */
#include "online/LeaderBoardBtnClickListener.h"

#include <string>

#include "framework/LogAndroidGridge.h"
#include "online/LeaderBoardContants.h"
#include "online/LeaderBoardInnerPanel.h"

namespace Vantrel {

LeaderBoardBtnClickListener::LeaderBoardBtnClickListener() { Answer("OnClick", [this] { OnClick(); }); }

void LeaderBoardBtnClickListener::OnClick()
{
    const std::string& name = sceneObject()->name();
    LogAndroidGridge::d(true, LeaderBoardContants::TAG, "click " + name);
    LeaderBoardInnerPanel* panel = innerPanel.get();
    if (!panel)
        return;
    // A name outside this list does nothing beyond the log line above. Selected and unselected
    // captions share a branch, because the panel itself ignores a tap on the view already chosen.
    if (name == "CloseBtn")
        panel->onClickClose();
    else if (name == "TodayBtn")
        panel->onClickDaliy();
    else if (name == "TotalBtn")
        panel->onClickTotal();
    else if (name == "CountryText" || name == "CountryUnselectText")
        panel->onClickLocateCountry();
    else if (name == "WorldText" || name == "WorldUnselectText")
        panel->onClickLocateWorld();
}

} // namespace Vantrel
