// Registers the play scene's two booster offer popups with the screen catalogue: the
// more-boosters popup (a panel with a scroll view whose content receives the free-video row)
// and the magic-block popup (a free-try page and a watch-a-video page). PlayScreens calls
// Register once at start-up.
#pragma once

namespace engine {
class SceneObject;
}

namespace Vantrel {

class OfferPopups {
public:
    static void Register();

    // The objects of each popup under its root (tests build them without the catalogue).
    static void BuildMorePropsPopup(engine::SceneObject& root);
    static void BuildMagicBlockPopup(engine::SceneObject& root);
};

}  // namespace Vantrel
