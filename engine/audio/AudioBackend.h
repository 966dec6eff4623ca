// What the audio sources need from a sound output: voices (one per source) that
// play a clip with a gain, a pitch and a loop flag, report whether they still
// sound and where they are, and a listener gain over everything. OpenALBackend
// plays through a device; NullAudioBackend only keeps the state in time. Chosen
// and owned by Audio.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct VoiceSettings {
    float gain = 1.0f;   // 0..1, the source's volume (0 when muted)
    float pitch = 1.0f;  // playback speed
    bool loop = false;
};

class AudioBackend {
public:
    using VoiceId = int;

    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    // Starts `clip` from `offsetSeconds`; a voice that was sounding starts over.
    virtual void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip,
                      const VoiceSettings& settings, float offsetSeconds) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // Changes gain, pitch and loop of a voice, sounding or not.
    virtual void Apply(VoiceId voice, const VoiceSettings& settings) = 0;
    // Sounding now (not paused, not finished).
    virtual bool IsPlaying(VoiceId voice) = 0;
    virtual bool IsPaused(VoiceId voice) = 0;
    // Play position in seconds within the clip.
    virtual float Time(VoiceId voice) = 0;
    virtual void SetListenerGain(float gain) = 0;
    // Every voice there is now.
    virtual std::vector<VoiceId> Voices() const = 0;
};

}  // namespace engine
