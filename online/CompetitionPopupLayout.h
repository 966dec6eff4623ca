// The look of the competition screens for the popup camera's 640 × 960 design: the
// "CompetitionPopup" panel with its list and close button, one competition (title and rows),
// one competitor's row (name card, runner icon, score, train on its track, prize box), the
// "more" button, and the runner icon that the play scene's strip also uses (template
// "Competition/CompetitionIcon"); and the competition sprites under the names the rows ask
// for. PlaySceneOnline registers it at start-up.
#pragma once

namespace engine {
class SceneObject;
}

namespace Vantrel {

class CompetitionItemHandler;
class CompetitionPlayerItemHandler;

class CompetitionPopupLayout {
public:
    static constexpr const char* kIconTemplate = "Competition/CompetitionIcon";
    // The list's units to the popup's.
    static constexpr float kListScale = 0.6f;
    static constexpr float kMoreHeight = 0.8f;

    static void Register();
    static void Build(engine::SceneObject& root);
    static CompetitionItemHandler* BuildItem(engine::SceneObject& content);
    static CompetitionPlayerItemHandler* BuildRow(engine::SceneObject& panel);
    static engine::SceneObject* BuildMore(engine::SceneObject& content);
    static void BuildIcon(engine::SceneObject& root);
};

} // namespace Vantrel
