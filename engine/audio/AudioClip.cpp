/*
 * Holds a clip's PCM samples, given at construction or produced by a maker at the first request.
 * The frame count is fixed at construction, so length and frames can be read without making the
 * samples. samples() fills the vector once under a once_flag and then publishes it through made_,
 * after which readers skip the once_flag.
 */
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

int ChannelsOf(int channels) { return channels == AudioClip::kMaxChannels ? AudioClip::kMaxChannels : 1; }

}  // namespace

// frames_ is declared before samples_, so the parameter is counted before it is moved from. Five
// stereo samples give 2 frames, and the resize then cuts the fifth.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      channels_(ChannelsOf(channels)),
      sampleRate_(sampleRate > 0 ? sampleRate : kFallbackSampleRate),
      frames_(samples.size() / static_cast<std::size_t>(channels_)),
      samples_(std::move(samples)),
      made_(true),
      uid_(NextUid()) {
    samples_.resize(frames_ * static_cast<std::size_t>(channels_));
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::size_t frames, SampleMaker maker)
    : name_(std::move(name)),
      channels_(ChannelsOf(channels)),
      sampleRate_(sampleRate > 0 ? sampleRate : kFallbackSampleRate),
      frames_(frames),
      maker_(std::move(maker)),
      made_(false),
      uid_(NextUid()) {}

const std::vector<std::int16_t>& AudioClip::samples() const {
    if (made_.load(std::memory_order_acquire)) return samples_;
    std::call_once(madeOnce_, [this] {
        if (maker_) samples_ = maker_();
        // Lets go of whatever the maker captured, as it is not called again.
        maker_ = nullptr;
        samples_.resize(frames_ * static_cast<std::size_t>(channels_));
        // The release store comes after the resize, so a reader that sees true also sees the
        // finished vector.
        made_.store(true, std::memory_order_release);
    });
    return samples_;
}

bool AudioClip::made() const { return made_.load(std::memory_order_acquire); }

float AudioClip::length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }

}  // namespace engine
