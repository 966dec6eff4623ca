// One competition in "CompetitionPopup": its title (the running clock of the elapsed time
// while it lasts, "Finished" afterwards) and one row per competitor, the player's live entry
// first while the competition runs. The clock ticks every second while the item lives and
// moves the rows every 5 seconds. Built by CompetitionPopupHandler.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextRenderer.h"
#include "online/CompetitionBean.h"
#include "online/CompetitionPlayerItemHandler.h"

namespace Vantrel {

class CompetitionItemHandler : public engine::Component {
public:
    static constexpr int kMoveEverySeconds = 5;
    static constexpr float kRowStep = 0.85f;

    engine::Handle<engine::SceneObject> panelObject;
    engine::Handle<engine::TextRenderer> titleObject;
    int second = 0;
    std::vector<engine::Handle<CompetitionPlayerItemHandler>> playerItemList;

    void UpdateContent(CompetitionBean competitionBean);
    void Timer();
    void Update() override;
    bool IsRunning() const { return running_; }
    float Height() const;

private:
    bool running_ = false;
    float clock_ = 0.0f;
};

} // namespace Vantrel
