// SceneChanges: one counter for the whole process that moves whenever something that can show
// on screen changes: a transform, the active state of an object or component, a layer, and
// every setter of the render components (sprites, texts, meshes, cameras, canvases, veils).
// A change to what is hidden (an inactive object, a disabled renderer) marks nothing.
// The window's Render phase compares it with the value of its last drawn frame and draws and
// presents only when it moved, so an idle window costs the game logic alone. Setters mark it
// only when the value really changes, so code that writes the same value every frame keeps the
// screen idle. A second counter moves only when the scene's shape changes: an object attached
// to or detached from a parent, a component added or destroyed; what walks a subtree to set it
// up walks it again only then. Main thread only, like the scene it watches.
#pragma once

#include <cstdint>
#include <utility>

namespace engine {

class SceneChanges {
public:
    static void Mark() { ++version_; }
    static uint64_t version() { return version_; }
    static void MarkStructure() { ++structure_; }
    static uint64_t structure() { return structure_; }

    // Assigns value to field and marks a change when they differed and what they belong to is
    // shown (an active object, an enabled component): showing it later marks a change anyway.
    template <typename T, typename U>
    static void Assign(T& field, U&& value, bool shown = true) {
        if (field == value) return;
        field = std::forward<U>(value);
        if (shown) Mark();
    }

private:
    inline static uint64_t version_ = 0;
    inline static uint64_t structure_ = 0;
};

}  // namespace engine
