#include "engine/audio/AudioClips.h"

#include <map>
#include <mutex>
#include <utility>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct ClipRegistry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> placeholders;
    bool generated = false;
};

// The registry, with the generated sounds in it; the caller holds the lock.
ClipRegistry& Locked(std::unique_lock<std::mutex>& lock) {
    static ClipRegistry registry;
    lock = std::unique_lock(registry.mutex);
    if (!registry.generated) {
        registry.generated = true;
        for (auto& clip : SoundSynth::GenerateAll()) registry.clips[clip->name()] = std::move(clip);
    }
    return registry;
}

std::shared_ptr<const AudioClip> FindIn(const ClipRegistry& registry, std::string_view name) {
    const auto it = registry.clips.find(name);
    return it == registry.clips.end() ? nullptr : it->second;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClips::Get(std::string_view name) {
    std::unique_lock<std::mutex> lock;
    ClipRegistry& registry = Locked(lock);
    if (auto clip = FindIn(registry, name)) return clip;
    if (const auto it = registry.placeholders.find(name); it != registry.placeholders.end())
        return it->second;
    auto placeholder = SoundSynth::Placeholder(std::string(name));
    registry.placeholders.emplace(std::string(name), placeholder);
    lock.unlock();
    Log::Warning("Audio: no clip named \"" + std::string(name) + "\"; a placeholder beep plays instead");
    return placeholder;
}

std::shared_ptr<const AudioClip> AudioClips::Find(std::string_view name) {
    std::unique_lock<std::mutex> lock;
    return FindIn(Locked(lock), name);
}

bool AudioClips::Has(std::string_view name) { return Find(name) != nullptr; }

void AudioClips::Register(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    std::unique_lock<std::mutex> lock;
    ClipRegistry& registry = Locked(lock);
    registry.placeholders.erase(clip->name());
    registry.clips[clip->name()] = std::move(clip);
}

std::vector<std::string> AudioClips::Names() {
    std::unique_lock<std::mutex> lock;
    const ClipRegistry& registry = Locked(lock);
    std::vector<std::string> names;
    for (const auto& [name, clip] : registry.clips) names.push_back(name);
    return names;
}

}  // namespace engine
