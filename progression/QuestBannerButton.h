// The quests button of the pause and result popups, with its badge: the badge tells the player
// that a quest waits for collection, from the first achievement until the quest list is first
// opened ("IS_FIRST_QUEST" 0), and hides once nothing waits any more. The popups' layouts ask
// the quests to dress their button through the play scene's services; the button then follows
// the list's opening and each collection while it shows. Main thread.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"

namespace Vantrel {

class QuestBannerButton : public engine::Component {
public:
    engine::Handle<engine::SceneObject> newBadge;
    int achievedCount = 0;
    // The badge's bounce; nothing starts it, it is stopped with the button.
    engine::Sequence bounceAnimation;

    // Adds the badge and this component to a quests button.
    static QuestBannerButton* Dress(engine::SceneObject& button);

    QuestBannerButton();

    void OnEnable() override;
    void OnDisable() override;

    // Recounts the quests waiting for collection and shows the badge when it should.
    void UpdateUI();
    void AnimateBanner() {}
    void AnimateBounceMark() {}

    // The number of registered quests waiting for collection.
    static int CountAchieved();

private:
    void OnEnteredQuest();
    void OnClickGet();
    void ShowBadge();

    int enteredToken_ = 0;
    int collectedToken_ = 0;
};

}  // namespace Vantrel
