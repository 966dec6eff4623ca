// The sound player: the settings asset "VTSoundSettings" that lists the game's clips by name.
// It plays short effects on a growing pool of audio sources per clip, plays music on numbered
// channels with volume fades (tween id "BGM_Fade_<channel>"), and keeps every source under one
// persistent object "+VTSound". Music starts, music stops and pitch changes are posted to the
// main-thread dispatcher, so they run at the next drain in posting order. VTSoundHelper, the
// facade with the user's settings, is its only caller besides tests.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenId.h"
#include "shell/VTSoundClipInfo.h"

namespace Vantrel {

class VTSound {
public:
    using ClipInfo = VTSoundClipInfo;

    static constexpr const char* kSettingsAssetName = "VTSoundSettings";
    static constexpr const char* kSoundParentName = "+VTSound";
    static constexpr const char* kFadeIdPrefix = "BGM_Fade_";
    static constexpr const char* kPitchIdPrefix = "SetPitch_";
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kFadeGapSeconds = 0.3f;
    // Bounds on what the asset and callers may ask for.
    static constexpr std::size_t kMaxClips = 256;
    static constexpr int kMaxBGMChannels = 16;

    // Set in the asset.
    std::vector<std::shared_ptr<const engine::AudioClip>> audioClips;
    bool warnOnSkip = true;
    // Built by Initialize.
    std::map<std::string, std::unique_ptr<ClipInfo>, std::less<>> clipDic;
    // The clip last assigned to each music channel; null for a channel never assigned.
    std::vector<ClipInfo*> clipsForBGM;

    // The asset, loaded at the first call; an empty, silent player when it is missing or holds
    // no clip list.
    static VTSound& Instance();
    // Drops the player, so the next use loads it again.
    static void Reset();
    // The persistent parent of every source (null before Initialize made it).
    static engine::SceneObject* soundParent();

    // Registers the clips and makes the parent object; later calls change nothing.
    void Initialize();

    // Effects. Unknown names do nothing (and IsPlaying answers false).
    void Play(std::string_view clipName, float volume = 1.0f, bool loop = false, float pitch = 1.0f);
    void Stop(std::string_view clipName);
    void StopAll();
    bool IsPlaying(std::string_view clipName) const;
    void SetMaxChannelForClip(std::string_view clipName, int maxChn);

    // Music, queued to the main thread.
    void PlayBGM(std::string clipName, float volume = 1.0f, int channel = 0, bool loop = true, bool useFade = true);
    void StopBGM(int channel = 0, bool useFade = true, float fadeTime = kFadeSeconds);
    void StopBGMAll(bool useFade = true);
    // False for an empty or unknown channel.
    bool IsPlayingBGM(int channel = 0) const;
    void SetPitch(std::string clipName, float amount, bool useFade = true);

    // Every source of every clip not assigned to a music channel, idle ones included.
    void SetVolumeSFX(float volume);
    // The first source of each assigned channel's clip.
    void SetVolumeBGM(float volume);
    // The first source of channel 0's clip (0 while channel 0 is empty).
    float VolumeOfBGM() const;
    void SetVolumeOfBGM(float volume) { SetVolumeBGM(volume); }

    ClipInfo* FindClipInfoByName(std::string_view clipName) const;

private:
    static std::unique_ptr<VTSound> Load();
    static std::unique_ptr<VTSound>& Loaded();
    static engine::TweenId FadeId(int channel);
    static engine::AudioSource* FirstSource(const ClipInfo& info);

    bool IsMusicClip(const ClipInfo& info) const;
    ClipInfo* Channel(int channel) const;
    void StartBGM(const std::string& clipName, float volume, int channel, bool loop, bool useFade);
    void FadeToBGM(ClipInfo* prev, ClipInfo& cur, float volume, int channel, bool loop);
    void EndBGM(int channel, bool useFade, float fadeTime);
    // Completes the channel's running fade without its pending steps.
    void CompleteFade(int channel);
    static void StopSilentSources(ClipInfo& info);
    void ChangePitch(const std::string& clipName, float amount, bool useFade);

    bool initialized_ = false;
    // The clips that each channel's last fade worked on.
    std::map<int, std::vector<ClipInfo*>> fadeClips_;
    inline static engine::Handle<engine::SceneObject> soundParent_;
};

}  // namespace Vantrel
