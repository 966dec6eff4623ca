// The common base of everything the engine owns in the world: scene objects and their
// components. It carries the unique instance id and the lifetime that weak handles watch.
// The world creates and destroys these; game code never deletes one itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class Object {
public:
    // Where a handle looks to know whether its object still lives: a slot in one table of
    // generations, and the generation the object was born with. The slot's generation moves
    // on when the object dies, so every handle taken before reads as gone, and a slot reused
    // by a later object never revives them. One table kept dense means a pass over many
    // handles reads a few cache lines, not a heap block per object.
    struct Lifetime {
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
    };

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique for the whole run; never reused.
    int GetInstanceID() const { return instanceId_; }
    // Destroy() was asked for; the object still lives until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    // Watched by Handle<T>: it ends the moment the object is really destroyed.
    Lifetime GetLifetime() const { return lifetime_; }
    static bool Lives(Lifetime lifetime) { return GenerationAt(lifetime.slot) == lifetime.generation; }

protected:
    Object();

private:
    friend class World;

    static constexpr int kChunkBits = 12;
    static constexpr std::uint32_t kChunkSlots = std::uint32_t{1} << kChunkBits;
    // Chunks never move once made, so a slot's place stays put while the table grows.
    static constexpr std::size_t kMaxChunks = 4096;

    static std::uint32_t& GenerationAt(std::uint32_t slot) { return generations_[slot >> kChunkBits][slot & (kChunkSlots - 1)]; }
    // Ends the lifetime early (the world does this before it frees a tree, so that hooks run
    // during the teardown see the whole tree gone); the destructor does it otherwise.
    void EndLifetime();

    inline static std::array<std::uint32_t*, kMaxChunks> generations_{};

    int instanceId_;
    bool destroyPending_ = false;
    bool ended_ = false;
    Lifetime lifetime_;
};

}  // namespace engine
