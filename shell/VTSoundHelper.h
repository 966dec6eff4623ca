// The static sound facade every caller of the game uses: effects and music through the sound
// player (VTSound) under the user's settings, two switches (effects, music) and three volumes
// (master, effects, music). Each setting is read from the preference store at the first use of
// this class and written and saved there at once whenever a setter changes it; setting the
// current value writes nothing. Start-up order: read the five keys, initialise the player,
// apply the effect and music volumes to it, then the master volume to the audio listener.
// Main thread.
#pragma once

#include <string>
#include <string_view>

namespace Vantrel {

class VTSoundHelper {
public:
    static constexpr const char* kEnableSFXKey = "Sound.enableSFX";
    static constexpr const char* kEnableBGMKey = "Sound.enableBGM";
    static constexpr const char* kVolumeMasterKey = "Sound.volumeMaster";
    static constexpr const char* kVolumeSFXKey = "Sound.volumeSFX";
    static constexpr const char* kVolumeBGMKey = "Sound.volumeBGM";
    static constexpr float kDefaultFadeSeconds = 0.5f;

    // Effects already sounding go on when effects are switched off.
    static bool EnableSFX();
    static void SetEnableSFX(bool on);
    // Switching music off fades every channel out; switching it on starts nothing.
    static bool EnableBGM();
    static void SetEnableBGM(bool on);
    // Volumes are 0..1 (others are clamped; a value that is no number is ignored).
    static float VolumeMaster();
    static void SetVolumeMaster(float volume);
    static float VolumeSFX();
    static void SetVolumeSFX(float volume);
    static float VolumeBGM();
    static void SetVolumeBGM(float volume);

    // Only while effects are on.
    static void Play(std::string_view clipName, bool loop = false, float pitch = 1.0f);
    // Whatever the switch.
    static void Stop(std::string_view clipName);
    static void StopAll();
    static bool IsPlaying(std::string_view clipName);
    // Only while music is on.
    static void PlayBGM(std::string_view clipName, int channel = 0, bool loop = true, bool useFade = true);
    // Whatever the switch.
    static void StopBGM(int channel = 0, bool useFade = true, float fadeTime = kDefaultFadeSeconds);
    static void StopBGMAll(bool useFade = true);
    static void SetMaxChannelForClip(std::string_view clipName, int maxChn);

private:
    struct Settings {
        bool enableSFX;
        bool enableBGM;
        float volumeMaster;
        float volumeSFX;
        float volumeBGM;
    };

    // The settings, started up at the first call.
    static Settings& State();
    static Settings StartUp();
    // True when `volume` differs from `current` and was stored into it (clamped).
    static bool ChangeVolume(float& current, float volume, const char* key);
    static bool ChangeSwitch(bool& current, bool on, const char* key);
};

}  // namespace Vantrel
