/*
 * Plays clips by name through a pool of audio sources in soundPlayers, where an entry's index
 * decides its use: music channels address their source directly, while effects take an idle one or
 * add another. Awake has to run first, since it makes the root object, the name lookup and the
 * channel sources. Music fades carry a per-channel id, so a new request can find and end the
 * previous one.
 */
#include "shell/SoundManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "framework/NativeInterface.h"

namespace Vantrel {
namespace {

// The first source effects may reuse: with one music channel the source at index 1 is made
// at start-up and is never reused.
constexpr std::size_t kFirstReusedEffect = 2;

// Both lambdas test the handle because the tween may outlast the source; once it is gone the
// getter gives 0 and the setter does nothing.
engine::Tween FadeTo(engine::AudioSource& source, float volume, float seconds)
{
    engine::Handle<engine::AudioSource> handle(&source);
    return engine::Tween::To<float>([handle] { return handle ? handle->volume() : 0.0f; },
                                    [handle](const float& v) {
                                        if (handle) handle->SetVolume(v);
                                    },
                                    volume, seconds);
}

} // namespace

void SoundManager::Awake()
{
    SceneSingleton<SoundManager>::Awake();
    // A component already marked for destruction when the base Awake returns stops here, before it
    // makes a root object and sources.
    if (IsDestroyPending()) return;
    sounds = engine::World::Create(kRootName);
    if (clips.empty()) {
        Diagnostics::Debugger::LogWarning("SoundManager has no clips.");
        return;
    }
    // Empty slots are skipped, and of two clips with the same name the later one wins.
    for (const auto& clip : clips)
        if (clip) audioClips[clip->name()] = clip;
    // No effect can add a source before this loop, which keeps a channel's number equal to its
    // index in soundPlayers.
    for (int i = 0; i < BGMChannelCount; ++i) {
        CreateAudioSource();
        bgmChannels.push_back(i);
    }
}

engine::AudioSource* SoundManager::CreateAudioSource()
{
    if (!sounds) return nullptr;
    engine::SceneObject* player = engine::World::Create(kPlayerName, sounds.get());
    auto* source = player->AddComponent<engine::AudioSource>();
    soundPlayers.push_back(source);
    return source;
}

// The pool grows only when no reusable source is idle, and nothing here shrinks it.
engine::AudioSource* SoundManager::GetSoundPlayer()
{
    for (std::size_t i = kFirstReusedEffect; i < soundPlayers.size(); ++i)
        if (engine::AudioSource* source = soundPlayers[i].get(); source && !source->isPlaying()) return source;
    return CreateAudioSource();
}

std::shared_ptr<const engine::AudioClip> SoundManager::Clip(const std::string& soundName) const
{
    const auto found = audioClips.find(soundName);
    if (found != audioClips.end()) return found->second;
    Diagnostics::Debugger::LogWarning("Can't found audio clip - " + soundName);
    return nullptr;
}

void SoundManager::Play(const std::string& soundName, float volume, float pitch, bool loop)
{
    const auto clip = Clip(soundName);
    if (!clip) return;
    engine::AudioSource* source = GetSoundPlayer();
    if (!source) return;
    // A reused source still carries the settings of its last effect, so all four are set again.
    source->SetClip(clip);
    source->SetLoop(loop);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->Play();
}

void SoundManager::PlayBGM(const std::string& soundName, float volume, int channel, bool loop, bool useFade)
{
    Diagnostics::Debugger::Log("SoundManager.PlayBGM : " + soundName + " ch:" + std::to_string(channel));
    if (NativeInterface::IsMusicPlaying()) return;
    const auto clip = Clip(soundName);
    if (!clip) return;
    // Channels outside the music channels have no source of their own.
    if (channel < 0 || channel >= BGMChannelCount || static_cast<std::size_t>(channel) >= soundPlayers.size()) return;
    // Ends the channel's earlier fade before the volume is read or a new fade starts, so that two
    // fades don't compete over one source.
    engine::Tweens::Complete(FadeId(channel));
    engine::AudioSource* source = soundPlayers[static_cast<std::size_t>(channel)].get();
    if (!source) return;
    if (std::find(bgmChannels.begin(), bgmChannels.end(), channel) == bgmChannels.end()) bgmChannels.push_back(channel);

    if (source->isPlaying()) {
        // Asking for the clip already playing lets it run on; the new volume and loop values are
        // not applied.
        if (source->clip() == clip) return;
        if (!useFade) {
            source->SetClip(clip);
            source->SetLoop(loop);
            source->Play();
            return;
        }
        // Saved now because the fade has brought the volume to 0 by the time the callback swaps
        // clips. The timeline is 0.5 s down, 0.3 s silent, the swap at 0.8 s, then 0.5 s to the
        // requested volume. With 0.8 saved and 0.4 requested, the new clip starts at 0.8 and
        // reaches 0.4 after 1.3 s in all.
        const float before = source->volume();
        engine::Handle<engine::AudioSource> handle(source);
        auto sequence = engine::Sequence::Create();
        sequence.Append(FadeTo(*source, 0.0f, kFadeSeconds))
            .AppendInterval(kFadeGapSeconds)
            .AppendCallback([handle, clip, loop, before] {
                if (!handle) return;
                handle->SetClip(clip);
                handle->SetLoop(loop);
                handle->Play();
                handle->SetVolume(before);
            })
            .Append(FadeTo(*source, volume, kFadeSeconds))
            .SetId(FadeId(channel));
        return;
    }
    source->SetClip(clip);
    source->SetLoop(loop);
    if (useFade) {
        source->SetVolume(0.0f);
        FadeTo(*source, volume, kFadeSeconds).SetId(FadeId(channel));
    } else {
        source->SetVolume(volume);
    }
    source->Play();
}

void SoundManager::Stop(const std::string& soundName)
{
    // Scans the whole pool, so it cuts every playing copy of the clip, music channels included,
    // with no fade.
    for (const auto& player : soundPlayers)
        if (engine::AudioSource* source = player.get(); source && source->isPlaying() && source->clip() &&
                                                         source->clip()->name() == soundName)
            source->Stop();
}

void SoundManager::StopBGM()
{
    for (int channel : bgmChannels) {
        if (static_cast<std::size_t>(channel) >= soundPlayers.size()) continue;
        engine::AudioSource* source = soundPlayers[static_cast<std::size_t>(channel)].get();
        if (!source || !source->isPlaying()) continue;
        engine::Tweens::Complete(FadeId(channel));
        engine::Handle<engine::AudioSource> handle(source);
        auto sequence = engine::Sequence::Create();
        // The source keeps playing until the callback, so IsPlaySound can stay true during the
        // fade. The volume is left at 0, and the next PlayBGM on the idle channel sets it again.
        sequence.Append(FadeTo(*source, 0.0f, kFadeSeconds))
            .AppendCallback([handle] {
                if (handle) handle->Stop();
            })
            .SetId(FadeId(channel));
    }
}

bool SoundManager::IsPlaySound(const std::string& soundName) const
{
    return std::any_of(soundPlayers.begin(), soundPlayers.end(), [&](const auto& player) {
        const engine::AudioSource* source = player.get();
        return source && source->isPlaying() && source->clip() && source->clip()->name() == soundName;
    });
}

void SoundManager::SetBGMVolume(float volume)
{
    for (int channel : bgmChannels)
        if (static_cast<std::size_t>(channel) < soundPlayers.size())
            if (engine::AudioSource* source = soundPlayers[static_cast<std::size_t>(channel)].get())
                source->SetVolume(volume);
}

} // namespace Vantrel
