/*
 * Plays clips by name, as effects and as music on numbered channels. Initialize fills clipDic,
 * where names are looked up, so it has to run before anything can be played. Effect calls act at
 * once, while music starts, music stops and pitch changes are queued on the main-thread dispatcher
 * and carried out by StartBGM, EndBGM and ChangePitch. clipsForBGM holds the clip assigned to each
 * channel and fadeClips_ the clips in its fade, so a new start or stop can finish the old fade and
 * stop what it left silent.
 */
#include "shell/VTSound.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/audio/AudioClips.h"
#include "engine/core/ProcessState.h"
#include "engine/core/EngineScenes.h"
#include "engine/core/World.h"
#include "engine/routine/MainThreadDispatcher.h"
#include "engine/storage/SettingsAssets.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "framework/Debugger.h"

namespace Vantrel {

using Diagnostics::Debugger;

namespace {

using SourceHandle = engine::Handle<engine::AudioSource>;

// The source's volume from where it stands to `to`.
engine::Tween VolumeTween(SourceHandle source, float to, float duration) {
    // The handle is tested at every step because the source may be destroyed while the tween runs.
    return engine::Tween::To<float>([source] { return source ? source->volume() : 0.0f; },
                                    [source](const float& v) {
                                        if (source) source->SetVolume(v);
                                    },
                                    to, duration);
}

}  // namespace

std::unique_ptr<VTSound>& VTSound::Loaded() {
    static std::unique_ptr<VTSound> instance;
    // A static initialiser runs once, so Reset is registered a single time however often the slot
    // is asked for. After a Reset the next Instance call loads the settings again.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&VTSound::Reset);
    return instance;
}

VTSound& VTSound::Instance() {
    auto& instance = Loaded();
    if (!instance) instance = Load();
    return *instance;
}

void VTSound::Reset() { Loaded().reset(); }

engine::SceneObject* VTSound::soundParent() { return soundParent_.get(); }

// Returns a player in every case, which Instance relies on when it dereferences the result.
// Without a usable clip list it is an empty one, on which Initialize does nothing.
std::unique_ptr<VTSound> VTSound::Load() {
    auto player = std::make_unique<VTSound>();
    const auto asset = engine::SettingsAssets::Load(kSettingsAssetName);
    if (!asset) return player;
    const auto clips = asset->find("audioClips");
    if (clips == asset->end() || !clips->is_array()) {
        Debugger::LogWarning(std::string(kSettingsAssetName) + " holds no clip list; sounds stay silent");
        return player;
    }
    if (const auto warn = asset->find("warnOnSkip"); warn != asset->end() && warn->is_boolean()) {
        player->warnOnSkip = warn->get<bool>();
    }
    for (const auto& entry : *clips) {
        if (player->audioClips.size() == kMaxClips) {
            Debugger::LogError(std::string(kSettingsAssetName) + " lists more than " + std::to_string(kMaxClips) +
                               " clips; the rest are left out");
            break;
        }
        // Entries that name no clip are unset slots of the list.
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) continue;
        player->audioClips.push_back(engine::AudioClips::Get(entry.get_ref<const std::string&>()));
    }
    return player;
}

void VTSound::Initialize() {
    // An empty clip list does not count as initialized, so a later call can still succeed once
    // there are clips.
    if (initialized_ || audioClips.empty()) return;
    initialized_ = true;
    engine::SceneObject* parent = engine::World::Create(kSoundParentName);
    // The parent is made only once, so it has to outlive scene changes.
    engine::EngineScenes::DontDestroyOnLoad(parent);
    soundParent_ = parent;
    // A name listed twice keeps its first clip.
    for (const auto& clip : audioClips) {
        // Channels, fades and queued tween steps hold plain pointers to these ClipInfo objects, so
        // an entry must stay in clipDic while they are in use.
        if (clip) clipDic.try_emplace(clip->name(), std::make_unique<ClipInfo>(clip, *this));
    }
}

void VTSound::Play(std::string_view clipName, float volume, bool loop, float pitch) {
    if (ClipInfo* info = FindClipInfoByName(clipName)) info->Play(volume, loop, pitch);
}

void VTSound::Stop(std::string_view clipName) {
    if (ClipInfo* info = FindClipInfoByName(clipName)) info->Stop();
}

void VTSound::StopAll() {
    for (const auto& [name, info] : clipDic) info->Stop();
}

bool VTSound::IsPlaying(std::string_view clipName) const {
    const ClipInfo* info = FindClipInfoByName(clipName);
    return info && info->IsPlaying();
}

void VTSound::SetMaxChannelForClip(std::string_view clipName, int maxChn) {
    if (ClipInfo* info = FindClipInfoByName(clipName)) info->SetMaxChannel(maxChn);
}

void VTSound::PlayBGM(std::string clipName, float volume, int channel, bool loop, bool useFade) {
    // The work runs later, so the closure owns its copy of the name instead of referring to the
    // caller's string.
    engine::MainThreadDispatcher::Enqueue([this, clipName = std::move(clipName), volume, channel, loop, useFade] {
        StartBGM(clipName, volume, channel, loop, useFade);
    });
}

void VTSound::StopBGM(int channel, bool useFade, float fadeTime) {
    engine::MainThreadDispatcher::Enqueue([this, channel, useFade, fadeTime] { EndBGM(channel, useFade, fadeTime); });
}

void VTSound::StopBGMAll(bool useFade) {
    for (int channel = 0; channel < static_cast<int>(clipsForBGM.size()); ++channel) {
        StopBGM(channel, useFade, kFadeSeconds);
    }
}

bool VTSound::IsPlayingBGM(int channel) const {
    const ClipInfo* info = Channel(channel);
    return info && info->IsPlaying();
}

void VTSound::SetPitch(std::string clipName, float amount, bool useFade) {
    engine::MainThreadDispatcher::Enqueue(
        [this, clipName = std::move(clipName), amount, useFade] { ChangePitch(clipName, amount, useFade); });
}

void VTSound::SetVolumeSFX(float volume) {
    for (const auto& [name, info] : clipDic) {
        if (!IsMusicClip(*info)) info->SetVolume(volume);
    }
}

void VTSound::SetVolumeBGM(float volume) {
    for (const ClipInfo* info : clipsForBGM) {
        if (!info) continue;
        if (engine::AudioSource* source = FirstSource(*info)) source->SetVolume(volume);
    }
}

float VTSound::VolumeOfBGM() const {
    const ClipInfo* info = Channel(0);
    const engine::AudioSource* source = info ? FirstSource(*info) : nullptr;
    return source ? source->volume() : 0.0f;
}

VTSound::ClipInfo* VTSound::FindClipInfoByName(std::string_view clipName) const {
    const auto found = clipDic.find(clipName);
    return found == clipDic.end() ? nullptr : found->second.get();
}

engine::TweenId VTSound::FadeId(int channel) { return kFadeIdPrefix + std::to_string(channel); }

engine::AudioSource* VTSound::FirstSource(const ClipInfo& info) {
    return info.sources.empty() ? nullptr : info.sources.front().get();
}

// A clip counts as music for as long as it is assigned to a channel, even after it has stopped,
// since EndBGM leaves the assignment in place.
bool VTSound::IsMusicClip(const ClipInfo& info) const {
    for (const ClipInfo* assigned : clipsForBGM) {
        if (assigned == &info) return true;
    }
    return false;
}

VTSound::ClipInfo* VTSound::Channel(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(clipsForBGM.size())) return nullptr;
    return clipsForBGM[static_cast<std::size_t>(channel)];
}

void VTSound::StartBGM(const std::string& clipName, float volume, int channel, bool loop, bool useFade) {
    if (channel < 0 || channel >= kMaxBGMChannels) {
        Debugger::LogError("VTSound.PlayBGM fail : channel out of range " + std::to_string(channel));
        return;
    }
    // Starting channel 2 first makes three slots, with 0 and 1 null, so readers of clipsForBGM
    // must expect null entries.
    if (static_cast<int>(clipsForBGM.size()) <= channel) clipsForBGM.resize(static_cast<std::size_t>(channel) + 1);
    ClipInfo* prev = clipsForBGM[static_cast<std::size_t>(channel)];
    ClipInfo* cur = FindClipInfoByName(clipName);
    if (!cur) {
        Debugger::LogError("VTSound.PlayBGM fail : clip not found " + clipName);
        return;
    }
    // Assigned only once the clip is known to exist; an unknown name leaves the channel's present
    // music alone.
    clipsForBGM[static_cast<std::size_t>(channel)] = cur;
    // The old fade is settled first because that can stop prev, and the steps below depend on
    // whether prev still sounds.
    CompleteFade(channel);
    // A silent clip may still hold a sounding source (music at volume 0): stop it, so that the
    // start below takes that source again instead of sounding the clip twice.
    if (prev && !prev->IsPlaying()) prev->Stop();
    if (useFade) {
        FadeToBGM(prev, *cur, volume, channel, loop);
        return;
    }
    // Stop comes before Play because prev and cur may be the same clip, which would otherwise be
    // cut off right after its start.
    if (prev) prev->Stop();
    cur->Play(volume, loop, 1.0f);
}

// Builds one sequence: fade the old clip out and pause if it is audible, start the new clip, raise
// its volume, then stop the old one. With nothing audible before, it begins at the start of the
// new clip.
void VTSound::FadeToBGM(ClipInfo* prev, ClipInfo& cur, float volume, int channel, bool loop) {
    const bool prevAudible = prev && prev->IsPlaying();
    // The same clip again on its channel: it fades out, then starts over from silence.
    const bool restart = prevAudible && prev == &cur;
    const SourceHandle curFirst = cur.GetPlayer(0);
    const float startVolume = restart || !curFirst ? 0.0f : curFirst->volume();

    engine::Sequence fade = engine::Sequence::Create();
    fade.SetId(FadeId(channel));
    // CompleteFade looks here for clips that a fade cut short may leave sounding at volume 0.
    fadeClips_[channel] = {&cur};
    if (prevAudible) {
        fadeClips_[channel].push_back(prev);
        fade.Append(VolumeTween(FirstSource(*prev), 0.0f, kFadeSeconds)).AppendInterval(kFadeGapSeconds);
    }
    ClipInfo* next = &cur;
    fade.AppendCallback([next, restart, volume, loop] {
        if (restart) next->Stop();
        next->Play(volume, loop, 1.0f);
    });
    // The starting volume was taken before the sequence runs; reading it from the source here
    // would come after Play has been given the full volume.
    fade.Append(engine::Tween::Value<float>(startVolume, volume, kFadeSeconds, [curFirst](const float& v) {
        if (curFirst) curFirst->SetVolume(v);
    }));
    // Until this step the old clip may go on playing silently. A restart must skip it, since prev
    // is then the very clip that has just been started.
    if (prevAudible && !restart) fade.AppendCallback([prev] { prev->Stop(); });
}

void VTSound::EndBGM(int channel, bool useFade, float fadeTime) {
    if (channel < 0 || channel >= static_cast<int>(clipsForBGM.size())) return;
    ClipInfo* info = clipsForBGM[static_cast<std::size_t>(channel)];
    if (!info) {
        Debugger::Assert(false);
        return;
    }
    const engine::TweenId fadeId = FadeId(channel);
    // A start still fading in counts as sounding: it has not played its first step yet when
    // the stop comes in the same frame.
    if (!info->IsPlaying() && !engine::Tweens::IsTweening(fadeId)) return;
    // The new fade uses the same id, so the old one has to be finished before that id is given out
    // again.
    CompleteFade(channel);
    if (!useFade) {
        info->Stop();
        return;
    }
    engine::Sequence fade = engine::Sequence::Create();
    fade.SetId(fadeId);
    fadeClips_[channel] = {info};
    fade.Append(VolumeTween(FirstSource(*info), 0.0f, fadeTime)).AppendCallback([info] { info->Stop(); });
}

void VTSound::CompleteFade(int channel) {
    const bool cutShort = engine::Tweens::Complete(FadeId(channel)) > 0;
    // The entry is taken out even when the fade ended by itself, so its clips are not mistaken for
    // those of a later fade.
    auto fade = fadeClips_.extract(channel);
    if (!cutShort || fade.empty()) return;
    // Completing drops the fade's stop steps, which would leave faded-out clips sounding at
    // volume 0 and holding sources that the next start needs.
    for (ClipInfo* info : fade.mapped()) StopSilentSources(*info);
}

// Stops single sources, not the whole clip: after a cut-short change of music a source at volume 0
// stops, while one at 0.8 plays on.
void VTSound::StopSilentSources(ClipInfo& info) {
    for (const auto& handle : info.sources) {
        if (handle && handle->isPlaying() && handle->volume() <= 0.0f) handle->Stop();
    }
}

void VTSound::ChangePitch(const std::string& clipName, float amount, bool useFade) {
    ClipInfo* info = FindClipInfoByName(clipName);
    if (!info) return;
    // The id contains the clip's name, so a new change finishes an earlier bend of the same clip
    // and leaves other clips' bends running.
    const engine::TweenId pitchId = kPitchIdPrefix + clipName;
    engine::Tweens::Complete(pitchId);
    if (!useFade) {
        info->SetPitch(amount);
        return;
    }
    // The gradual change bends only the clip's first source, from its present pitch to the new
    // one.
    const SourceHandle first = info->GetPlayer(0);
    engine::Sequence bend = engine::Sequence::Create();
    bend.SetId(pitchId);
    bend.Append(engine::Tween::To<float>([first] { return first ? first->pitch() : 1.0f; },
                                         [first](const float& v) {
                                             if (first) first->SetPitch(v);
                                         },
                                         amount, kFadeSeconds));
}

}  // namespace Vantrel
