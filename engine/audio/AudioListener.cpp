#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace engine {
namespace {

float g_volume = 1.0f;

}  // namespace

void AudioListener::SetVolume(float volume) {
    g_volume = std::clamp(volume, 0.0f, 1.0f);
    if (Audio::IsInitialized()) Audio::Backend().SetListenerGain(g_volume);
}

float AudioListener::volume() { return g_volume; }

}  // namespace engine
