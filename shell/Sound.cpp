/*
 * Stands between callers and SoundManager, letting new sounds and music through only while their
 * switch is on. The switches are read from Preferences at first use and then answered from memory;
 * the setters update memory and storage together. Stopping, querying and volume changes ignore the
 * switches.
 */
#include "shell/Sound.h"

#include <optional>

#include "engine/audio/AudioListener.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/Preferences.h"
#include "shell/SoundManager.h"

namespace Vantrel {
namespace {

constexpr int kOn = 1;

struct Switches {
    bool sfx;
    bool bgm;
};

// Empty means not read yet, so after a Reset the next query loads the stored values again.
std::optional<Switches>& Stored()
{
    static std::optional<Switches> switches;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&Sound::Reset);
    return switches;
}

Switches& Current()
{
    auto& switches = Stored();
    // A key that was never written counts as on; a stored value other than 1 counts as off.
    if (!switches)
        switches = Switches{engine::Preferences::GetInt(Sound::kEnableSfxKey, kOn) == kOn,
                            engine::Preferences::GetInt(Sound::kEnableBgmKey, kOn) == kOn};
    return *switches;
}

void Write(const char* key, bool on)
{
    engine::Preferences::SetInt(key, on ? 1 : 0);
    engine::Preferences::Save();
}

} // namespace

bool Sound::EnableSFX() { return Current().sfx; }

// Effects already playing go on; the switch only holds back later Play calls.
void Sound::SetEnableSFX(bool enable)
{
    Current().sfx = enable;
    Write(kEnableSfxKey, enable);
}

bool Sound::EnableBGM() { return Current().bgm; }

void Sound::SetEnableBGM(bool enable)
{
    // Music already playing would otherwise go on, as the switch is checked only when a piece
    // starts. Switching on again starts nothing by itself.
    if (!enable) StopBGM();
    Current().bgm = enable;
    Write(kEnableBgmKey, enable);
}

void Sound::Play(const std::string& soundName, float volume, float pitch, bool loop)
{
    // Checked before Instance(), so a muted call does not create a manager.
    if (!EnableSFX()) return;
    if (SoundManager* manager = SoundManager::Instance()) manager->Play(soundName, volume, pitch, loop);
}

void Sound::PlayBGM(const std::string& soundName, float volume, int channel, bool loop, bool useFade)
{
    if (!EnableBGM()) return;
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayBGM(soundName, volume, channel, loop, useFade);
}

void Sound::Stop(const std::string& soundName)
{
    if (SoundManager* manager = SoundManager::Instance()) manager->Stop(soundName);
}

void Sound::StopBGM()
{
    if (SoundManager* manager = SoundManager::Instance()) manager->StopBGM();
}

bool Sound::IsPlaySound(const std::string& soundName)
{
    SoundManager* manager = SoundManager::Instance();
    return manager && manager->IsPlaySound(soundName);
}

// Goes to the audio listener directly and so works without a SoundManager.
void Sound::SetVolume(float vol) { engine::AudioListener::SetVolume(vol); }

void Sound::SetBGMVolume(float volume)
{
    if (SoundManager* manager = SoundManager::Instance()) manager->SetBGMVolume(volume);
}

void Sound::Reset() { Stored().reset(); }

} // namespace Vantrel
