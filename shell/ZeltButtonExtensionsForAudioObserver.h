// Attaches an AudioObserver to a sprite-kit sound button's object, giving the button a press
// sound when it has none, so that its sounds follow the shared volume rate and switches.
#pragma once

#include <string>

#include "shell/AudioObserver.h"
#include "shell/ZeltUISound.h"

namespace Vantrel {

class ZeltButtonExtensionsForAudioObserver {
public:
    // The observer on the button's object, added when missing; an audio source is added there
    // too when missing. `buttonPressedSound` (a clip name) becomes the press sound only when
    // the button has none.
    static AudioObserver* RegisterAudioObserver(ZeltUISound& button, const std::string& buttonPressedSound = "");
};

}  // namespace Vantrel
