// Sound output through OpenAL Soft: one device and context, one buffer per clip
// (uploaded on its first play and kept), one source per voice. Open() fails
// cleanly when no device can be opened, and Audio then falls back to the null
// output.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenALBackend final : public AudioBackend {
public:
    ~OpenALBackend() override;

    // Opens the default device; false (with a warning) when there is none.
    bool Open();

    const char* name() const override { return "openal"; }
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
              float offsetSeconds) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Apply(VoiceId voice, const VoiceSettings& settings) override;
    bool IsPlaying(VoiceId voice) override;
    bool IsPaused(VoiceId voice) override;
    float Time(VoiceId voice) override;
    void SetListenerGain(float gain) override;
    std::vector<VoiceId> Voices() const override;

private:
    struct Upload {
        std::shared_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };

    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    unsigned SourceOf(VoiceId voice) const;
    int SourceState(VoiceId voice) const;
    void Close();

    void* device_ = nullptr;
    void* context_ = nullptr;
    std::unordered_map<std::uint64_t, Upload> buffers_;
    std::unordered_map<VoiceId, unsigned> sources_;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine
