// Sits on each tab caption and on the close button of "LeaderBoardPopup": a click acts by the
// object's name ("CloseBtn", "TodayBtn", "TotalBtn", "CountryText", "CountryUnselectText",
// "WorldText", "WorldUnselectText") on the panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Vantrel {

class LeaderBoardInnerPanel;

class LeaderBoardBtnClickListener : public engine::Component {
public:
    engine::Handle<LeaderBoardInnerPanel> innerPanel;

    LeaderBoardBtnClickListener();
    void OnClick();
};

} // namespace Vantrel
