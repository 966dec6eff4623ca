/*
 * Finds clips by name in one process-wide registry guarded by a mutex. A lookup tries the clips
 * already kept, then asks SoundSynth and keeps what it gives. Get alone goes on to a placeholder,
 * held in a map of its own so that Find and Has still report the name as absent.
 */
#include "engine/audio/AudioClips.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

// The transparent comparator lets find take a string_view without building a string for each
// lookup.
struct ClipRegistry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> placeholders;
};

// The registry; the caller holds the lock.
ClipRegistry& Locked(std::unique_lock<std::mutex>& lock) {
    static ClipRegistry registry;
    [[maybe_unused]] static const bool resets = ProcessState::Register(&AudioClips::Reset);
    lock = std::unique_lock(registry.mutex);
    return registry;
}

// A registered clip, else the generated sound of that name (its samples wait for the first
// play), kept from now on.
std::shared_ptr<const AudioClip> FindIn(ClipRegistry& registry, std::string_view name) {
    if (const auto it = registry.clips.find(name); it != registry.clips.end()) return it->second;
    auto generated = SoundSynth::Generate(name);
    // A null result is not kept, so an unknown name is asked of SoundSynth again at each lookup.
    if (generated) registry.clips.emplace(std::string(name), generated);
    return generated;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClips::Get(std::string_view name) {
    std::unique_lock<std::mutex> lock;
    ClipRegistry& registry = Locked(lock);
    if (auto clip = FindIn(registry, name)) return clip;
    if (const auto it = registry.placeholders.find(name); it != registry.placeholders.end())
        return it->second;
    auto placeholder = SoundSynth::Placeholder(std::string(name));
    // Storing the beep is also what limits the warning to one: the next Get of this name returns
    // from the placeholder lookup above.
    registry.placeholders.emplace(std::string(name), placeholder);
    // The warning needs nothing from the registry, so other threads need not wait for it.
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
    // std::move is only a cast, so the name is still read from a valid clip before the assignment
    // empties the pointer. Sources that hold a replaced clip keep it through their own shared_ptr.
    registry.clips[clip->name()] = std::move(clip);
}

std::vector<std::string> AudioClips::Names() {
    std::unique_lock<std::mutex> lock;
    const ClipRegistry& registry = Locked(lock);
    const std::vector<std::string> generated = SoundSynth::Names();
    // The set sorts the names and merges one that is both generated and registered; placeholder
    // names are left out.
    std::set<std::string> names(generated.begin(), generated.end());
    for (const auto& [name, clip] : registry.clips) names.insert(name);
    return {names.begin(), names.end()};
}

void AudioClips::Reset() {
    std::unique_lock<std::mutex> lock;
    ClipRegistry& registry = Locked(lock);
    registry.clips.clear();
    registry.placeholders.clear();
}

}  // namespace engine
