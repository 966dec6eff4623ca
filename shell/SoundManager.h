// The older channel player: a fixed set of music channels (sources 0 .. BGMChannelCount - 1)
// and a growing list of effect sources under "+SoundManager", playing clips by name from the
// clip list set in the scene. Music changes fade over half a second per channel (tween id
// "BGM_Fade" + channel). The game plays its sounds through VTSound; this player acts only when
// a scene holds it, reached through the static facade Sound.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "shell/SceneSingleton.h"

namespace Vantrel {

class SoundManager : public SceneSingleton<SoundManager> {
public:
    static constexpr const char* kFullTypeName = "VTCommon.SoundManager";
    static constexpr const char* kRootName = "+SoundManager";
    static constexpr const char* kPlayerName = "SoundPlayer";
    static constexpr const char* kFadeIdPrefix = "BGM_Fade";
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kFadeGapSeconds = 0.3f;

    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    int BGMChannelCount = 1;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> audioClips;
    std::vector<engine::Handle<engine::AudioSource>> soundPlayers;
    engine::Handle<engine::SceneObject> sounds;
    std::vector<int> bgmChannels;

    void Play(const std::string& soundName, float volume = 1.0f, float pitch = 1.0f, bool loop = false);
    void PlayBGM(const std::string& soundName, float volume = 1.0f, int channel = 0, bool loop = true,
                 bool useFade = true);
    void Stop(const std::string& soundName);
    void StopBGM();
    bool IsPlaySound(const std::string& soundName) const;
    void SetBGMVolume(float volume);
    bool IsExistSound(const std::string& soundName) const { return audioClips.count(soundName) > 0; }
    engine::AudioSource* CreateAudioSource();
    engine::AudioSource* GetSoundPlayer();

    void Awake() override;

private:
    std::shared_ptr<const engine::AudioClip> Clip(const std::string& soundName) const;
    static std::string FadeId(int channel) { return kFadeIdPrefix + std::to_string(channel); }
};

} // namespace Vantrel
