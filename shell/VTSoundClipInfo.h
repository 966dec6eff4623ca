// One clip of the sound player with its growing pool of audio sources. A clip counts as
// audible while any of its sources has a volume above 0: sources start at volume 0 and a stop
// sets them back to 0, so the volume doubles as the mark of a sounding clip. An optional
// channel limit caps how many sources may sound at once. Owned and driven by VTSound.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"

namespace Vantrel {

class VTSound;

class VTSoundClipInfo {
public:
    VTSoundClipInfo(std::shared_ptr<const engine::AudioClip> clip, const VTSound& owner);

    std::shared_ptr<const engine::AudioClip> clip;
    // 0 or less: unlimited; n > 0: at most n sources.
    int maxCnt = 0;
    // In creation order; source n lives on the object "<clip name>_<n>" under "+VTSound".
    std::vector<engine::Handle<engine::AudioSource>> sources;

    const std::string& name() const { return clip->name(); }

    // Plays on the first idle source (a new one when unlimited); false when the limit skips it.
    bool Play(float volume, bool loop, float pitch = 1.0f);
    // Silences every source and stops those still sounding.
    void Stop();
    bool IsPlaying() const;
    // A limit fills the pool up to it at once; it never removes sources.
    void SetMaxChannel(int max);
    // The idx-th source, creating sources up to it; null for a negative index.
    engine::AudioSource* GetPlayer(int idx = 0);
    // Every source.
    void SetVolume(float vol);
    void SetPitch(float amount);
    engine::AudioSource* CreateAudioSource(const std::string& sourceName);
    void PlayClip(engine::AudioSource& source, float vol, bool loop, float pitch = 1.0f);

private:
    engine::AudioSource* FirstIdleSource() const;
    engine::AudioSource* AppendSource();

    const VTSound& owner_;
};

}  // namespace Vantrel
