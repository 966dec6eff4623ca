// The look of "LeaderBoardPopup" for the popup camera's 640 × 960 design: the period and
// scope tabs, the rows panel with its scrolling view, the spinner, the error view with its
// retry button, the name editor and the close button; and one row (rank, flag, name, score),
// the template of the panel's row pool. The tab and medal pictures are the engine's own
// leaderboard sprites. PlaySceneOnline registers it at start-up.
#pragma once

namespace engine {
class SceneObject;
}

namespace Vantrel {

class LeaderBoardItem;

class LeaderBoardPopupLayout {
public:
    // The longest name the editor takes, in characters.
    static constexpr int kNameLimit = 16;

    static void Register();
    static void Build(engine::SceneObject& root);
    static LeaderBoardItem* BuildRow(engine::SceneObject& content);
};

} // namespace Vantrel
