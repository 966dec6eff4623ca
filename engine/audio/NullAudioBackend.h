// The silent output for headless runs and machines without a sound device: it
// plays nothing but keeps every voice's state true to time on the engine clock,
// so a one-shot clip stops sounding once its length (divided by its pitch) has
// passed, a looping one wraps, and a paused one holds its place. Chosen by Audio.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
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
    void SetListenerGain(float gain) override { listenerGain_ = gain; }
    std::vector<VoiceId> Voices() const override;

    // What a real output would hear, for checks of headless runs.
    float listenerGain() const { return listenerGain_; }
    std::size_t voiceCount() const { return voices_.size(); }
    // Gain of a voice (0 for an unknown one).
    float GainOf(VoiceId voice) const;

private:
    enum class State { Stopped, Playing, Paused };
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        State state = State::Stopped;
        double anchorClock = 0.0;  // engine clock when `anchorTime` was taken
        double anchorTime = 0.0;   // play position at that moment
    };

    static double Now();
    Voice* Find(VoiceId voice);
    // Brings a playing voice's position up to now; a finished one-shot stops.
    void Settle(Voice& voice);

    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    float listenerGain_ = 1.0f;
};

}  // namespace engine
