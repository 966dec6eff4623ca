// The ear of the scene: one master volume over every sound (the game's master
// volume setting drives it). Static, like the single listener of a scene; the
// value survives a change of output (Audio applies it on Init).
#pragma once

namespace engine {

class AudioListener {
public:
    // 0..1; values outside are clamped.
    static void SetVolume(float volume);
    static float volume();
};

}  // namespace engine
