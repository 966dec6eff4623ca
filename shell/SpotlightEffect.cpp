/*
 * Starts the spotlight's own animation and then waits for the same duration, so the awaiting
 * transition resumes about when it ends.
 */
#include "shell/SpotlightEffect.h"

#include "shell/GUISceneSpotlight.h"

namespace Vantrel {

engine::Routine SpotlightEffect::Out(float duration, std::string mode) {
    GUISceneSpotlight::Show(duration, mode);
    co_await engine::WaitSeconds{duration};
}

engine::Routine SpotlightEffect::In(float duration, std::string mode) {
    // The pause comes on top of the duration: 0.5 takes 0.7 seconds.
    co_await engine::WaitSeconds{kEnterPause};
    GUISceneSpotlight::Hide(duration, mode);
    co_await engine::WaitSeconds{duration};
}

}  // namespace Vantrel
