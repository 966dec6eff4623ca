// The ear of the scene: one master volume over every sound (the game's master
// volume setting drives it), and a pause over every sound (a full-screen ad
// holds the game's sound while it plays). Static, like the single listener of a
// scene; the volume survives a change of output (Audio applies it on Init).
#pragma once

namespace engine {

class AudioListener {
public:
    // 0..1; values outside are clamped.
    static void SetVolume(float volume);
    static float volume();

    // Pausing holds every sounding voice where it is; unpausing lets those voices go on.
    static void SetPause(bool paused);
    static bool pause();
};

}  // namespace engine
