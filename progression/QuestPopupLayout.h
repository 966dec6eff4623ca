// The look of the quest screens, laid out for the popup camera's 640 × 960 design: the
// "QuestPopup" panel with its counter and the list's root (rows are laid out in list units,
// 2.8 a row, and the root scales them to the panel), one row with every part QuestItem shows
// or hides, and the "QuestRewardPopup" panel with the piece's root and its shine.
#pragma once

namespace engine {
class SceneObject;
}

namespace Vantrel {

class QuestItem;

class QuestPopupLayout {
public:
    // The list's units to the popup's.
    static constexpr float kListScale = 0.42f;

    static void BuildQuestPopup(engine::SceneObject& root);
    static void BuildRewardPopup(engine::SceneObject& root);
    // A row under the list's root, its parts found.
    static QuestItem* BuildRow(engine::SceneObject& questRoot);
    // The row backgrounds under the names the rows ask for.
    static void RegisterSprites();
};

}  // namespace Vantrel
