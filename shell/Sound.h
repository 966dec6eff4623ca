// The static facade of the older channel player (SoundManager): effects and music by clip name,
// each call going to the scene's SoundManager, behind the two switches it shares with VTSound
// ("Sound.enableSFX", "Sound.enableBGM"; 1 on, default 1). Setting a switch writes and saves it
// every time; switching music off stops it first.
#pragma once

#include <string>

namespace Vantrel {

class Sound {
public:
    static constexpr const char* kEnableSfxKey = "Sound.enableSFX";
    static constexpr const char* kEnableBgmKey = "Sound.enableBGM";

    static bool EnableSFX();
    static void SetEnableSFX(bool enable);
    static bool EnableBGM();
    static void SetEnableBGM(bool enable);

    static void Play(const std::string& soundName, float volume = 1.0f, float pitch = 1.0f, bool loop = false);
    static void PlayBGM(const std::string& soundName, float volume = 1.0f, int channel = 0, bool loop = true,
                        bool useFade = true);
    static void Stop(const std::string& soundName);
    static void StopByName(const std::string& soundName) { Stop(soundName); }
    static void StopBGM();
    static bool IsPlaySound(const std::string& soundName);
    // The audio listener's volume.
    static void SetVolume(float vol);
    static void SetBGMVolume(float volume);

    // Reads the switches again from the preference store. For tests.
    static void Reset();
};

} // namespace Vantrel
