// One completion banner: the quest's title and "Congrats! Quest completed!", each over a dark
// shadow copy so that it reads on any background. It draws in front of the board, the hand and
// their effects (its own sorting orders, above theirs). Pooled ("QuestBanner"): the banner handler
// lends one per achieved quest and gives it back when it has gone up again. Main thread.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/render/TextRenderer.h"
#include "framework/VTRecycler.h"

namespace Vantrel {

class QuestBanner : public VTRecycler {
public:
    static constexpr const char* kPoolItem = "QuestBanner";
    // The sorting order of its panel; the shadows and texts take the next two.
    static constexpr int kPanelOrder = 50;

    engine::Handle<engine::TextRenderer> title, titleShadow, description, descriptionShadow;

    // Makes the pool's template known (once is enough; again does no harm).
    static void RegisterTemplate();

    void SetTexts(const std::string& titleText, const std::string& descriptionText);
};

}  // namespace Vantrel
