/*
 * Works out what each voice would be doing from the engine clock, with no sound and no regular
 * update. A voice holds an anchor: a play position and the clock time at which it was taken.
 * Settle moves the anchor of a playing voice to now and wraps or stops it at the clip's end, so
 * methods that depend on the present position call it first. Unknown ids are ignored, or answered
 * with false, 0 or null.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {
namespace {

// Time cannot run backwards or stand still for a sounding voice.
constexpr double kMinPitch = 0.01;

}  // namespace

double NullAudioBackend::Now() { return Time::realtimeSinceStartup(); }

AudioBackend::VoiceId NullAudioBackend::CreateVoice() {
    // Ids start at 1, which leaves 0 free for AudioSource to mean no voice.
    const VoiceId id = nextVoice_++;
    voices_[id] = Voice{};
    return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) { voices_.erase(voice); }

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioBackend::Settle(Voice& voice) {
    if (voice.state != State::Playing) return;
    const double now = Now();
    const double pitch = std::max(kMinPitch, static_cast<double>(voice.settings.pitch));
    // With an anchor at 0.5 s, 2 s passed and a pitch of 1.5, the position is 3.5 s. In a 3 s clip
    // a looping voice wraps to 0.5 s, and a one-shot stops at 0.
    double position = voice.anchorTime + (now - voice.anchorClock) * pitch;
    const double length = voice.clip ? voice.clip->length() : 0.0;
    if (position >= length) {
        // A clip of no length stops even when looping, as fmod by 0 gives no number.
        if (voice.settings.loop && length > 0.0) {
            position = std::fmod(position, length);
        } else {
            voice.state = State::Stopped;
            position = 0.0;
        }
    }
    voice.anchorClock = now;
    voice.anchorTime = position;
}

void NullAudioBackend::Play(VoiceId id, const std::shared_ptr<const AudioClip>& clip,
                            const VoiceSettings& settings, float offsetSeconds) {
    Voice* voice = Find(id);
    if (!voice) return;
    voice->clip = clip;
    voice->settings = settings;
    voice->state = clip ? State::Playing : State::Stopped;
    voice->anchorClock = Now();
    voice->anchorTime = std::max(0.0f, offsetSeconds);
    // Settling at once wraps or stops a voice whose offset lies at or past the clip's end.
    Settle(*voice);
}

void NullAudioBackend::Stop(VoiceId id) {
    if (Voice* voice = Find(id)) {
        voice->state = State::Stopped;
        voice->anchorTime = 0.0;
    }
}

void NullAudioBackend::Pause(VoiceId id) {
    Voice* voice = Find(id);
    if (!voice) return;
    // A one-shot that has already run out becomes Stopped here, so it is not paused and later
    // resumed.
    Settle(*voice);
    if (voice->state == State::Playing) voice->state = State::Paused;
}

void NullAudioBackend::Resume(VoiceId id) {
    Voice* voice = Find(id);
    if (!voice || voice->state != State::Paused) return;
    voice->state = State::Playing;
    // Only the clock is taken anew; the position stays, so the time spent paused does not count as
    // played.
    voice->anchorClock = Now();
}

void NullAudioBackend::Apply(VoiceId id, const VoiceSettings& settings) {
    Voice* voice = Find(id);
    if (!voice) return;
    Settle(*voice);  // the time played so far ran at the old pitch
    // A voice that ran 2 s at pitch 1 and then 1 s at pitch 2 stands at 4 s. Without the settle
    // all 3 s would count at pitch 2 and give 6 s.
    voice->settings = settings;
}

bool NullAudioBackend::IsPlaying(VoiceId id) {
    Voice* voice = Find(id);
    if (!voice) return false;
    Settle(*voice);
    return voice->state == State::Playing;
}

float NullAudioBackend::GainOf(VoiceId id) const {
    const auto it = voices_.find(id);
    // This is the voice's own gain; the listener gain is not multiplied in.
    return it == voices_.end() ? 0.0f : it->second.settings.gain;
}

bool NullAudioBackend::IsPaused(VoiceId id) {
    // No settle is needed, as time alone does not move a voice into or out of the paused state.
    Voice* voice = Find(id);
    return voice && voice->state == State::Paused;
}

float NullAudioBackend::Time(VoiceId id) {
    Voice* voice = Find(id);
    if (!voice) return 0.0f;
    Settle(*voice);
    return static_cast<float>(voice->anchorTime);
}

std::vector<AudioBackend::VoiceId> NullAudioBackend::Voices() const {
    std::vector<VoiceId> ids;
    for (const auto& [id, voice] : voices_) ids.push_back(id);
    return ids;
}

}  // namespace engine
