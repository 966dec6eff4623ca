/*
 * Keeps one process-wide table from names to generators and the sprites they made. Get runs a
 * generator on demand, while PaintAhead queues names that an end-of-frame hook feeds to Get
 * through PaintNextAhead. The generation number ties the table to its users, who compare it with
 * the one they saw last.
 */
#include "engine/render/Sprites.h"

#include <deque>
#include <map>
#include <set>

#include "engine/core/FrameLoop.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/Log.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/SpritePainter.h"

namespace engine {

namespace {

constexpr int kPlaceholderPixels = 32;
constexpr int kPlaceholderSquare = 8;

struct Entry {
    Sprites::Generator generator;
    std::shared_ptr<const Sprite> made;
};

struct Registry {
    std::map<std::string, Entry, std::less<>> entries;
    std::set<std::string, std::less<>> warned;
    std::shared_ptr<const Sprite> placeholder;
    // Starts above the 0 a new SpriteRenderer holds.
    uint64_t generation = 1;
    bool builtinsRegistered = false;
    std::deque<std::string> ahead;  // names to paint before anything shows them
    bool paintsAhead = false;       // the frame hook that paints them is installed
};

Registry& State() {
    static Registry registry;
    return registry;
}

// Registers the built-in art before the first real use, so a game sprite of the same name replaces
// it and not the reverse.
Registry& Ready() {
    Registry& r = State();
    if (!r.builtinsRegistered) {
        // Set before the call because Register comes back through Ready, which would otherwise
        // recurse without end.
        r.builtinsRegistered = true;
        BuiltinSprites::RegisterAll();
    }
    return r;
}

}  // namespace

void Sprites::Register(const std::string& name, Generator generator) {
    Registry& r = Ready();
    r.entries[name] = Entry{std::move(generator), nullptr};
    // Lets a name that was missing warn again if its new generator fails.
    r.warned.erase(name);
    ++r.generation;
    SceneChanges::Mark();
}

void Sprites::RegisterImage(const std::string& name, Image image, float pixelsPerUnit, Sprite::Border border) {
    auto sprite = Sprite::FromImage(std::move(image), pixelsPerUnit, border);
    Register(name, [sprite] { return sprite; });
}

std::shared_ptr<const Sprite> Sprites::Get(const std::string& name) {
    Registry& r = Ready();
    auto it = r.entries.find(name);
    // An entry whose generator is empty counts as unknown.
    if (it == r.entries.end() || !it->second.generator) {
        if (r.warned.insert(name).second) Log::Warning("Sprites: no sprite named \"" + name + "\"; showing a placeholder");
        return Placeholder();
    }
    Entry& entry = it->second;
    if (!entry.made) {
        entry.made = entry.generator();
        if (!entry.made) {
            // Keeps a failed generator from running again at each request; Exists is false for the
            // name from then on.
            entry.generator = nullptr;
            Log::Warning("Sprites: the generator of \"" + name + "\" made nothing; showing a placeholder");
            r.warned.insert(name);
            return Placeholder();
        }
    }
    return entry.made;
}

void Sprites::PaintAhead(const std::string& name) {
    Registry& r = State();
    r.ahead.push_back(name);
    if (r.paintsAhead) return;
    // Reset leaves this set, so the hook is not added twice.
    r.paintsAhead = true;
    // At the end of the frame, after it was drawn, so that the painting adds to no drawn frame.
    FrameLoop::AddHook(FramePhase::EndOfFrame, [] { PaintNextAhead(); });
}

bool Sprites::PaintNextAhead() {
    Registry& r = State();
    while (!r.ahead.empty()) {
        const std::string name = std::move(r.ahead.front());
        r.ahead.pop_front();
        auto it = Ready().entries.find(name);
        // Names with nothing to paint are skipped within the same call, so they do not use up a
        // frame's turn.
        if (it == r.entries.end() || !it->second.generator || it->second.made) continue;
        Get(name);
        return true;
    }
    return false;
}

bool Sprites::Exists(const std::string& name) {
    Registry& r = Ready();
    auto it = r.entries.find(name);
    return it != r.entries.end() && it->second.generator != nullptr;
}

std::shared_ptr<const Sprite> Sprites::Placeholder() {
    Registry& r = State();
    if (!r.placeholder) {
        SpritePainter painter(kPlaceholderPixels, kPlaceholderPixels);
        painter.Checker(kPlaceholderSquare, Color(1, 0, 1, 1), Color(0, 0, 0, 1));
        // 32 pixels at 32 per unit make it one unit wide, four squares to a side.
        r.placeholder = Sprite::FromImage(painter.Take(), static_cast<float>(kPlaceholderPixels));
    }
    return r.placeholder;
}

bool Sprites::IsPlaceholder(const std::shared_ptr<const Sprite>& sprite) {
    // Compares identity, so a null sprite is not the placeholder, even before one is made.
    return sprite && sprite == State().placeholder;
}

uint64_t Sprites::Generation() { return State().generation; }

std::vector<std::string> Sprites::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Ready().entries) names.push_back(name);
    return names;
}

void Sprites::Reset() {
    Registry& r = State();
    r.entries.clear();
    r.warned.clear();
    r.ahead.clear();
    r.builtinsRegistered = false;
    // Raised, not restarted, so sprites cached by renderers are seen as stale. The placeholder is
    // kept.
    ++r.generation;
}

}  // namespace engine
