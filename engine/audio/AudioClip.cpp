#include "engine/audio/AudioClip.h"

#include <atomic>
#include <utility>

namespace engine {
namespace {

constexpr int kFallbackSampleRate = 22050;

std::uint64_t NextUid() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      channels_(channels == kMaxChannels ? kMaxChannels : 1),
      sampleRate_(sampleRate > 0 ? sampleRate : kFallbackSampleRate),
      samples_(std::move(samples)),
      uid_(NextUid()) {
    samples_.resize(frames() * static_cast<std::size_t>(channels_));
}

float AudioClip::length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }

}  // namespace engine
