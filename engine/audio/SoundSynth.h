// Our own synthesiser for the game's sounds: every clip the game plays (clicks,
// placements, clears, chimes, jingles, the music loop) is built from tones,
// sweeps and filtered noise at start-up, so no recorded audio ships. AudioClips
// asks for the whole set once and for a placeholder beep per missing name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;

    // Every named sound of the game, mono 16-bit.
    static std::vector<std::shared_ptr<const AudioClip>> GenerateAll();
    // A short plain beep under `name`.
    static std::shared_ptr<const AudioClip> Placeholder(std::string name);
};

}  // namespace engine
