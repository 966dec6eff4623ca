// The leaderboard panel's row objects: rows taken off the screen wait here, deactivated, and
// are handed out again before a new one is made from the row template, so a rebuild of the
// list (each reply, each tab) reuses the rows it already has. Owned by LeaderBoardInnerPanel;
// the template is wired by LeaderBoardPopupLayout.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "online/LeaderBoardItem.h"

namespace engine {
class SceneObject;
}

namespace Vantrel {

class LeaderBoardObjectPool {
public:
    using RowTemplate = std::function<LeaderBoardItem*(engine::SceneObject& parent)>;

    std::vector<engine::Handle<LeaderBoardItem>> idleRowObjects;
    RowTemplate rowTemplate;

    // The last idle row, or a new one from the template under `parent`; null without a template.
    LeaderBoardItem* Take(engine::SceneObject& parent);
    // Deactivates the row and keeps it for the next Take.
    void Return(LeaderBoardItem& row);
};

} // namespace Vantrel
