// A component that plays one clip at a time on its object: loop, volume (0..1),
// pitch and mute, with play, stop, pause and resume, and whether it is sounding
// and where. It owns one voice of the current output (made on first play) and
// gives it back when destroyed. The game's sound player keeps a pool of these.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A new clip stops the old one.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts the clip from its beginning (from a pause too); nothing without a clip.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const;
    // Play position in seconds.
    float time() const;

    void OnDestroy() override;

private:
    VoiceSettings Settings() const;
    // The voice on the current output, or 0 when it has none yet.
    AudioBackend::VoiceId LiveVoice() const;
    AudioBackend::VoiceId EnsureVoice();
    void ApplySettings();
    void ReleaseVoice();

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    AudioBackend::VoiceId voice_ = 0;
    std::uint64_t voiceGeneration_ = 0;
};

}  // namespace engine
