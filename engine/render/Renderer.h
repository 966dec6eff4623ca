// Renderer: the base of every component that draws in the world through cameras (sprites,
// texts, meshes, particles). It carries the sorting layer and order that, with z, decide the
// drawing order inside one camera, and knows its world bounds for culling and layout. The
// render pipeline finds every renderer through the registry kept here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/SceneChanges.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/ClipRect.h"

namespace engine {

class DrawContext;

class Renderer : public Component {
public:
    ~Renderer() override;

    int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { SceneChanges::Assign(sortingLayer_, layer, isActiveAndEnabled()); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { SceneChanges::Assign(sortingOrder_, order, isActiveAndEnabled()); }

    // Named values of the look (a gauge's angle, say) that effects write and read; 0 when
    // never set.
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) {
        float& field = floats_[name];
        if (field != value) ++floatsVersion_;
        SceneChanges::Assign(field, value, isActiveAndEnabled());
    }
    // Moves on whenever one of the named values changes: a reader that follows one every
    // frame asks for it only when this has moved.
    uint64_t floatsVersion() const { return floatsVersion_; }

    // The axis-aligned world rectangle covered by what this renderer draws.
    virtual Rect worldBounds() const = 0;
    // A world rectangle holding worldBounds() and all this renderer draws, for culling: it
    // may be larger where that is much cheaper to find.
    virtual Rect cullBounds() const { return worldBounds(); }
    virtual void Draw(const DrawContext& context) = 0;

    // Drawing is cut to this rectangle's world rectangle while it lives (a scrolling list's view).
    ClipRect* clip() const { return clip_.get(); }
    void SetClip(ClipRect* clip) {
        if (clip_.get() == clip) return;
        clip_ = clip;
        if (isActiveAndEnabled()) SceneChanges::Mark();
    }

    // Every renderer alive, in creation order.
    static const std::vector<Renderer*>& registered();
    // The renderers enabled on active objects, in no set order: a frame draws only these, and
    // most of the registered ones wait parked in pools.
    static const std::vector<Renderer*>& live();
    uint64_t sequence() const { return sequence_; }

protected:
    Renderer();
    // World rectangle around a rectangle of the object's local plane (kept while the local
    // rectangle and the transform chain stay the same: culling asks every frame).
    Rect WorldBoundsOf(const Rect& local) const;

private:
    static constexpr std::size_t kNotLive = static_cast<std::size_t>(-1);

    void LivenessChanged(bool live) final;

    struct KeptBounds {
        uint64_t stamp = 0;
        Rect local;
        Rect world;
    };
    mutable KeptBounds keptBounds_;
    std::map<std::string, float, std::less<>> floats_;
    uint64_t floatsVersion_ = 0;
    Handle<ClipRect> clip_;
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    uint64_t sequence_;
    std::size_t registrySlot_;  // this renderer's place in registered()
    std::size_t liveSlot_ = kNotLive;  // and in live()
};

}  // namespace engine
