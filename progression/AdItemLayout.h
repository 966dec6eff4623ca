// The look of the more-boosters popup's free-video row, "Shop/AdItem": a panel with the
// booster's looping picture, the bundle size, the videos left today, the countdown and the
// video button, wired to an AdItemHandler on the row's root. The row's origin is its top
// edge, so the popup places it by its top. Also paints the sixteen frames of each booster's
// looping picture under the names the row asks for. Registered once at start-up.
#pragma once

#include <string>

#include "gameplay/GameProps.h"
#include "gameplay/MorePropsPopupHandler.h"

namespace engine {
class SceneObject;
}

namespace Vantrel {

class AdItemLayout {
public:
    static constexpr const char* kTemplateName = MorePropsPopupHandler::kRowTemplate;
    // World units of the popup camera (100 design pixels a unit).
    static constexpr float kRowWidth = 5.0f;
    static constexpr float kRowHeight = 1.6f;

    static void Register();
    static void Build(engine::SceneObject& root);

private:
    static void RegisterLoopFrames(GameProps::PropsType propsType);
};

}  // namespace Vantrel
