// A sound held in memory: 16-bit PCM samples (mono, or stereo interleaved) at a
// sample rate, under the name the game plays it by. Clips are made once (the
// generated sounds at start-up) and shared read-only by the registry
// (AudioClips), the sources that play them and the backends that upload them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kMaxChannels = 2;

    // `channels` is 1 or 2 (other counts are taken as 1); a trailing partial frame
    // of stereo samples is dropped.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    // Sample frames (one sample per channel each).
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds.
    float length() const;
    // Unique per clip for the whole run; backends key their uploads on it.
    std::uint64_t uid() const { return uid_; }

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<std::int16_t> samples_;
    std::uint64_t uid_;
};

}  // namespace engine
