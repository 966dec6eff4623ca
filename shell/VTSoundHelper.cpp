/*
 * Public calls first pass through State(), which on first use reads the stored settings,
 * initialises the player and applies the volumes. Setters change the cached setting, save it and
 * only then pass the new value on, and only if it really changed. The play calls check their
 * switch and hand over the cached volume; stops and queries ignore the switches.
 */
#include "shell/VTSoundHelper.h"

#include <cmath>
#include <optional>

#include "engine/audio/AudioListener.h"
#include "engine/core/Math.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/Preferences.h"
#include "shell/VTSound.h"

namespace Vantrel {

namespace {

constexpr int kSwitchOn = 1;
constexpr int kSwitchOff = 0;
constexpr float kDefaultVolume = 1.0f;

// A missing key reads as on; a stored number other than 1 reads as off.
bool ReadSwitch(const char* key) { return engine::Preferences::GetInt(key, kSwitchOn) == kSwitchOn; }

// Stored values are outside input: anything but a number in 0..1 is brought back into range.
float ReadVolume(const char* key) {
    const float stored = engine::Preferences::GetFloat(key, kDefaultVolume);
    // A stored 1.7 becomes 1 and -0.2 becomes 0, while NaN or infinity falls back to the default
    // of 1.
    return std::isfinite(stored) ? engine::math::Clamp01(stored) : kDefaultVolume;
}

}  // namespace

// Every entry point goes through here, so the first use of the class starts it up.
VTSoundHelper::Settings& VTSoundHelper::State() {
    // The reset hook is registered once and empties the optional, so the next call runs StartUp
    // again. References returned earlier must not be kept across such a reset.
    static std::optional<Settings> settings;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register([] { settings.reset(); });
    if (!settings) settings = StartUp();
    return *settings;
}

// Runs while the settings are still empty, so nothing in here may call State(): it would enter
// StartUp again without end.
VTSoundHelper::Settings VTSoundHelper::StartUp() {
    // The values follow the field order of Settings; swapping two volumes would still compile.
    const Settings settings{ReadSwitch(kEnableSFXKey), ReadSwitch(kEnableBGMKey), ReadVolume(kVolumeMasterKey),
                            ReadVolume(kVolumeSFXKey), ReadVolume(kVolumeBGMKey)};
    VTSound& player = VTSound::Instance();
    // Initialize registers the clips, so it has to come before the volume calls that go through
    // them.
    player.Initialize();
    player.SetVolumeSFX(settings.volumeSFX);
    player.SetVolumeBGM(settings.volumeBGM);
    engine::AudioListener::SetVolume(settings.volumeMaster);
    return settings;
}

bool VTSoundHelper::ChangeSwitch(bool& current, bool on, const char* key) {
    if (current == on) return false;
    current = on;
    engine::Preferences::SetInt(key, on ? kSwitchOn : kSwitchOff);
    engine::Preferences::Save();
    return true;
}

bool VTSoundHelper::ChangeVolume(float& current, float volume, const char* key) {
    if (!std::isfinite(volume)) return false;
    // Clamped before the comparison, so asking for 1.5 while the volume is already 1 counts as no
    // change and writes nothing.
    volume = engine::math::Clamp01(volume);
    if (current == volume) return false;
    current = volume;
    engine::Preferences::SetFloat(key, volume);
    engine::Preferences::Save();
    return true;
}

bool VTSoundHelper::EnableSFX() { return State().enableSFX; }

void VTSoundHelper::SetEnableSFX(bool on) { ChangeSwitch(State().enableSFX, on, kEnableSFXKey); }

bool VTSoundHelper::EnableBGM() { return State().enableBGM; }

void VTSoundHelper::SetEnableBGM(bool on) {
    // ChangeSwitch stands first so that the new value is saved in both directions; a repeated
    // switch-off returns false and starts no second fade.
    if (ChangeSwitch(State().enableBGM, on, kEnableBGMKey) && !on) StopBGMAll(true);
}

float VTSoundHelper::VolumeMaster() { return State().volumeMaster; }

void VTSoundHelper::SetVolumeMaster(float volume) {
    Settings& settings = State();
    if (ChangeVolume(settings.volumeMaster, volume, kVolumeMasterKey)) {
        // Passes the stored value, not the argument, because only the stored one is clamped.
        engine::AudioListener::SetVolume(settings.volumeMaster);
    }
}

float VTSoundHelper::VolumeSFX() { return State().volumeSFX; }

void VTSoundHelper::SetVolumeSFX(float volume) {
    Settings& settings = State();
    if (ChangeVolume(settings.volumeSFX, volume, kVolumeSFXKey)) VTSound::Instance().SetVolumeSFX(settings.volumeSFX);
}

float VTSoundHelper::VolumeBGM() { return State().volumeBGM; }

void VTSoundHelper::SetVolumeBGM(float volume) {
    Settings& settings = State();
    if (ChangeVolume(settings.volumeBGM, volume, kVolumeBGMKey)) VTSound::Instance().SetVolumeBGM(settings.volumeBGM);
}

void VTSoundHelper::Play(std::string_view clipName, bool loop, float pitch) {
    const Settings& settings = State();
    if (settings.enableSFX) VTSound::Instance().Play(clipName, settings.volumeSFX, loop, pitch);
}

void VTSoundHelper::Stop(std::string_view clipName) {
    // Called only for its start-up effect; without it a stop as the very first call would reach a
    // player that is not initialised.
    State();
    VTSound::Instance().Stop(clipName);
}

void VTSoundHelper::StopAll() {
    State();
    VTSound::Instance().StopAll();
}

bool VTSoundHelper::IsPlaying(std::string_view clipName) {
    State();
    return VTSound::Instance().IsPlaying(clipName);
}

void VTSoundHelper::PlayBGM(std::string_view clipName, int channel, bool loop, bool useFade) {
    const Settings& settings = State();
    if (settings.enableBGM) {
        // The name is copied into a string because the player queues the start, and the caller's
        // view may be gone by then.
        VTSound::Instance().PlayBGM(std::string(clipName), settings.volumeBGM, channel, loop, useFade);
    }
}

void VTSoundHelper::StopBGM(int channel, bool useFade, float fadeTime) {
    State();
    VTSound::Instance().StopBGM(channel, useFade, fadeTime);
}

void VTSoundHelper::StopBGMAll(bool useFade) {
    State();
    VTSound::Instance().StopBGMAll(useFade);
}

void VTSoundHelper::SetMaxChannelForClip(std::string_view clipName, int maxChn) {
    State();
    VTSound::Instance().SetMaxChannelForClip(clipName, maxChn);
}

}  // namespace Vantrel
