/*
 * Keeps the master volume and the pause flag in globals that do not depend on an output. SetVolume
 * stores the value and passes it on if an output exists. SetPause pauses the sounding voices and
 * records their ids with the output's generation, so that the release touches those voices alone,
 * and only on that same output.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

float g_volume = 1.0f;
bool g_paused = false;
// The voices the pause holds, with the output they belong to.
std::vector<AudioBackend::VoiceId> g_held;
std::uint64_t g_heldGeneration = 0;

// Each test starts with the sound let go.
[[maybe_unused]] const bool kResets = ProcessState::Register([] {
    g_paused = false;
    g_held.clear();
});

void HoldSoundingVoices() {
    g_held.clear();
    // Backend() would open an output just to pause it; without one nothing sounds.
    if (!Audio::IsInitialized()) return;
    AudioBackend& backend = Audio::Backend();
    g_heldGeneration = Audio::Generation();
    for (const AudioBackend::VoiceId voice : backend.Voices()) {
        // A voice its own source had paused is left out, so the release does not set it going.
        if (!backend.IsPlaying(voice)) continue;
        backend.Pause(voice);
        g_held.push_back(voice);
    }
}

void ReleaseHeldVoices() {
    if (Audio::IsInitialized() && Audio::Generation() == g_heldGeneration) {
        AudioBackend& backend = Audio::Backend();
        for (const AudioBackend::VoiceId voice : g_held) {
            // A voice stopped, restarted or destroyed during the hold no longer counts as paused
            // and is left as it is.
            if (backend.IsPaused(voice)) backend.Resume(voice);
        }
    }
    g_held.clear();
}

}  // namespace

void AudioListener::SetVolume(float volume) {
    g_volume = std::clamp(volume, 0.0f, 1.0f);
    if (Audio::IsInitialized()) Audio::Backend().SetListenerGain(g_volume);
}

float AudioListener::volume() { return g_volume; }

void AudioListener::SetPause(bool paused) {
    // A second pause in a row would clear the list and find the held voices no longer playing, so
    // they would never be resumed.
    if (paused == g_paused) return;
    g_paused = paused;
    paused ? HoldSoundingVoices() : ReleaseHeldVoices();
}

bool AudioListener::pause() { return g_paused; }

}  // namespace engine
