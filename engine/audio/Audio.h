// The audio system's switch: picks the sound output at start-up and hands it to
// the sources. Init(headless) uses the silent null output when headless, when
// ALSOFT_DRIVERS=null asks for it, or when no OpenAL device opens; otherwise
// OpenAL Soft. The launcher calls Init and Shutdown; a source used before Init
// sets the audio up itself as a windowed run would.
#pragma once

#include <cstdint>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Audio {
public:
    static void Init(bool headless);
    // Stops every voice and closes the device; sources set up again on next use.
    static void Shutdown();
    static bool IsInitialized();
    // The output in use (initialising when needed).
    static AudioBackend& Backend();
    // Rises with every Init: a source whose voice belongs to an older output makes a new one.
    static std::uint64_t Generation();
};

}  // namespace engine
