// A sound held in memory: 16-bit PCM samples (mono, or stereo interleaved) at a
// sample rate, under the name the game plays it by. A clip is made with its
// samples, or with its length and a maker that produces them at the first call
// of samples() (the generated sounds: an output that never needs the samples,
// such as the silent one, never pays for them). Clips are shared read-only by
// the registry (AudioClips), the sources that play them and the backends that
// upload them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kMaxChannels = 2;
    using SampleMaker = std::function<std::vector<std::int16_t>()>;

    // `channels` is 1 or 2 (other counts are taken as 1); a trailing partial frame
    // of stereo samples is dropped.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);
    // A clip of `frames` sample frames whose samples `maker` produces once, when first asked
    // for; what it gives is cut or padded with silence to that length.
    AudioClip(std::string name, int channels, int sampleRate, std::size_t frames, SampleMaker maker);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Makes the samples on the first call (thread-safe).
    const std::vector<std::int16_t>& samples() const;
    // Whether the samples exist yet.
    bool made() const;
    // Sample frames (one sample per channel each).
    std::size_t frames() const { return frames_; }
    // Seconds.
    float length() const;
    // Unique per clip for the whole run; backends key their uploads on it.
    std::uint64_t uid() const { return uid_; }

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::size_t frames_;
    mutable SampleMaker maker_;
    mutable std::once_flag madeOnce_;
    mutable std::vector<std::int16_t> samples_;
    mutable std::atomic<bool> made_;
    std::uint64_t uid_;
};

}  // namespace engine
