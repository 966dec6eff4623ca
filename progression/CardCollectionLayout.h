// The look of "CardCollectionPopup", laid out for the popup camera's 640 × 960 design: the
// list panel (tabs, total score, the card rows in two columns in a scrolling view, close), the detail
// panel (the figure's stage, name, level, description, progress, the two purchases, the card-won panel)
// and the row template. Also paints each card's row pictures (owned, and the "_Unlock"
// silhouette) under the names the card table gives.
#pragma once

namespace engine {
class SceneObject;
}

namespace Vantrel {

class CardCollectionLayout {
public:
    static void Build(engine::SceneObject& root);
    // One row in the list's content, at list position `index`.
    static engine::SceneObject* BuildRow(engine::SceneObject& content, int index);
    // Names and places a row for list position `index` (rows are reused at other positions).
    static void PlaceRow(engine::SceneObject& row, int index);
    static void RegisterCardSprites();
    // The scrolling length of a list of `cardCount` rows, from the view's top to below the last.
    static float ListLength(int cardCount);

private:
    static engine::SceneObject* BuildDetail(engine::SceneObject& root);
};

}  // namespace Vantrel
