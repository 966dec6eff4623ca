/*
 * Keeps the playback settings in the component and borrows a voice from the output only when Play
 * first needs one. The other calls go through LiveVoice, which gives 0 when the output is gone or
 * was replaced, and then they do nothing. Setters store their value before passing it to a live
 * voice, and Play sends all the settings again, so changes made without a voice are not lost.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <utility>

#include "engine/audio/Audio.h"

namespace engine {

AudioSource::~AudioSource() { ReleaseVoice(); }

// The destructor may release again after this; by then voice_ is 0 and nothing happens.
void AudioSource::OnDestroy() { ReleaseVoice(); }

// Muting sends a gain of 0 and leaves volume_ alone, so unmuting brings back the old volume.
VoiceSettings AudioSource::Settings() const { return VoiceSettings{mute_ ? 0.0f : volume_, pitch_, loop_}; }

AudioBackend::VoiceId AudioSource::LiveVoice() const {
    // Ids can repeat from one output to the next, so an old id could name another source's voice;
    // the generation tells them apart.
    if (voice_ == 0 || !Audio::IsInitialized() || voiceGeneration_ != Audio::Generation()) return 0;
    return voice_;
}

AudioBackend::VoiceId AudioSource::EnsureVoice() {
    if (const auto voice = LiveVoice()) return voice;
    voice_ = Audio::Backend().CreateVoice();
    // Read after Backend(), which may run Init and raise the generation.
    voiceGeneration_ = Audio::Generation();
    return voice_;
}

void AudioSource::ReleaseVoice() {
    if (const auto voice = LiveVoice()) Audio::Backend().DestroyVoice(voice);
    // A voice of an older output went with that output, so its id is just forgotten.
    voice_ = 0;
}

void AudioSource::ApplySettings() {
    if (const auto voice = LiveVoice()) Audio::Backend().Apply(voice, Settings());
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the clip already in use leaves it playing.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    ApplySettings();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplySettings();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    ApplySettings();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplySettings();
}

void AudioSource::Play() {
    if (!clip_) return;
    // CreateVoice can give 0 when the output has no voice left. This Play is then silent, and the
    // next one asks again.
    if (const auto voice = EnsureVoice()) Audio::Backend().Play(voice, clip_, Settings(), 0.0f);
}

void AudioSource::Stop() {
    if (const auto voice = LiveVoice()) Audio::Backend().Stop(voice);
}

void AudioSource::Pause() {
    if (const auto voice = LiveVoice()) Audio::Backend().Pause(voice);
}

void AudioSource::UnPause() {
    if (const auto voice = LiveVoice()) Audio::Backend().Resume(voice);
}

bool AudioSource::isPlaying() const {
    const auto voice = LiveVoice();
    return voice && Audio::Backend().IsPlaying(voice);
}

bool AudioSource::isPaused() const {
    const auto voice = LiveVoice();
    return voice && Audio::Backend().IsPaused(voice);
}

float AudioSource::time() const {
    const auto voice = LiveVoice();
    return voice ? Audio::Backend().Time(voice) : 0.0f;
}

}  // namespace engine
