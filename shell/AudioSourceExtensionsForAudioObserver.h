// Attaches an AudioObserver to the object of an audio source, so that the source follows the
// shared volume rate and sound switches. Used by code that places sources on its own objects.
#pragma once

#include "engine/audio/AudioSource.h"
#include "shell/AudioObserver.h"

namespace Vantrel {

class AudioSourceExtensionsForAudioObserver {
public:
    // The observer on the source's object, added when missing.
    static AudioObserver* RegisterAudioObserver(engine::AudioSource& source);
};

}  // namespace Vantrel
