/*
 * Play reuses the first idle source and grows the pool only when the clip has no limit. A new
 * source is created silent and appended, then receives clip, loop flag, volume and pitch before it
 * starts. Idle is judged by isPlaying() but audible by volume, so one source can be both.
 */
#include "shell/VTSoundClipInfo.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "shell/VTSound.h"

namespace Vantrel {

VTSoundClipInfo::VTSoundClipInfo(std::shared_ptr<const engine::AudioClip> clip_, const VTSound& owner)
    : clip(std::move(clip_)), owner_(owner) {}

bool VTSoundClipInfo::Play(float volume, bool loop, float pitch) {
    engine::AudioSource* source = FirstIdleSource();
    if (!source) {
        // With maxCnt 2 and both sources busy, a third call is skipped and returns false; with
        // maxCnt 0 it appends source number 2 and plays there.
        if (maxCnt >= 1) {
            if (owner_.warnOnSkip) {
                engine::Log::Warning("VTSoundHelper : ChannelCount(" + std::to_string(maxCnt) + ") for clip[" +
                                     name() + "] exceeded. skipping..");
            }
            return false;
        }
        source = AppendSource();
    }
    PlayClip(*source, volume, loop, pitch);
    return true;
}

void VTSoundClipInfo::Stop() {
    // Every source goes to 0, also a one-shot that ended by itself: otherwise it would keep
    // counting as audible forever.
    for (const auto& handle : sources) {
        engine::AudioSource* source = handle.get();
        if (!source) continue;
        source->SetVolume(0.0f);
        if (source->isPlaying()) source->Stop();
    }
}

bool VTSoundClipInfo::IsPlaying() const {
    for (const auto& handle : sources) {
        if (handle && handle->volume() > 0.0f) return true;
    }
    return false;
}

// Play never grows a limited pool, so the sources must exist beforehand: with one present, a limit
// of 3 appends numbers 1 and 2. A max of 0 or less lifts the limit and appends nothing.
void VTSoundClipInfo::SetMaxChannel(int max) {
    maxCnt = max;
    while (max > 0 && static_cast<int>(sources.size()) < max) AppendSource();
}

engine::AudioSource* VTSoundClipInfo::GetPlayer(int idx) {
    if (idx < 0) return nullptr;
    while (static_cast<int>(sources.size()) <= idx) AppendSource();
    // Null also when the handle no longer resolves to a source.
    return sources[static_cast<std::size_t>(idx)].get();
}

void VTSoundClipInfo::SetVolume(float vol) {
    for (const auto& handle : sources) {
        if (handle) handle->SetVolume(vol);
    }
}

void VTSoundClipInfo::SetPitch(float amount) {
    for (const auto& handle : sources) {
        if (handle) handle->SetPitch(amount);
    }
}

engine::AudioSource* VTSoundClipInfo::CreateAudioSource(const std::string& sourceName) {
    engine::SceneObject* object = engine::World::Create(sourceName, VTSound::soundParent());
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetVolume(0.0f);
    return source;
}

void VTSoundClipInfo::PlayClip(engine::AudioSource& source, float vol, bool loop, float pitch) {
    source.SetClip(clip);
    source.SetLoop(loop);
    source.SetVolume(vol);
    source.SetPitch(pitch);
    source.Play();
}

engine::AudioSource* VTSoundClipInfo::FirstIdleSource() const {
    for (const auto& handle : sources) {
        if (handle && !handle->isPlaying()) return handle.get();
    }
    return nullptr;
}

engine::AudioSource* VTSoundClipInfo::AppendSource() {
    // The size is read before the append, so the number in the name equals the source's index,
    // starting at 0.
    engine::AudioSource* source = CreateAudioSource(name() + "_" + std::to_string(sources.size()));
    sources.emplace_back(source);
    return source;
}

}  // namespace Vantrel
