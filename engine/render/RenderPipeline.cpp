#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawnFrame.h"
#include "engine/render/LookBuilds.h"
#include "engine/render/Pixel.h"
#include "engine/render/Raster.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Veil.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

RenderPipeline::Stats stats;

enum class PassKind { Camera = 0, Canvas = 1, Veil = 2 };

struct Pass {
    float depth;
    PassKind kind;
    uint64_t sequence;
    const void* what;
};

// The camera's rectangle on target in pixels (y down), rounded to whole pixels.
PixelRect ViewportOf(const Camera& camera, const Image& target) {
    const Rect r = camera.pixelRect();
    const float h = static_cast<float>(target.height());
    const int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.x + r.width));
    const int y0 = static_cast<int>(std::lround(h - (r.y + r.height))), y1 = static_cast<int>(std::lround(h - r.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Touching counts, so that flat things (a horizontal line) are not culled.
bool Touches(const Rect& a, const Rect& b) {
    return a.xMax() >= b.xMin() && a.xMin() <= b.xMax() && a.yMax() >= b.yMin() && a.yMin() <= b.yMax();
}

struct Visible {
    Renderer* renderer;
    float z;
};

// A renderer that draws this frame, with what culling reads of it: its layer, world bounds and
// clip are the same for every camera, so they are worked out once per frame, not per camera.
struct Live {
    Renderer* renderer;
    int layer;
    Rect bounds;
    const ClipRect* clip;
};

// Asks the memory for the cache lines of a renderer and of its object before they are read:
// the live renderers lie scattered over the heap, and a frame's pixels push them out of the
// caches, so fetched one after the other each costs a trip to memory.
constexpr std::size_t kRendererLines = 6;
constexpr std::size_t kObjectLines = 4;
constexpr std::size_t kFetchAhead = 8;
constexpr std::size_t kLine = 64;

void Fetch(const void* at, std::size_t lines) {
    for (std::size_t i = 0; i < lines; ++i) __builtin_prefetch(static_cast<const char*>(at) + i * kLine);
}

// The renderers that draw this frame, whatever camera sees them: asked once per frame rather
// than once per camera.
std::vector<Live> LiveRenderers() {
    const std::vector<Renderer*>& all = Renderer::live();
    std::vector<Live> live;
    live.reserve(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        // A renderer two steps ahead, then its object once the renderer is at hand.
        if (i + 2 * kFetchAhead < all.size()) Fetch(all[i + 2 * kFetchAhead], kRendererLines);
        if (i + kFetchAhead < all.size()) Fetch(all[i + kFetchAhead]->sceneObject(), kObjectLines);
        Renderer* r = all[i];
        if (r->isActiveAndEnabled()) live.push_back({r, r->sceneObject()->layer(), r->cullBounds(), r->clip()});
    }
    return live;
}

std::vector<Visible> VisibleRenderers(const Camera& camera, const Rect& view, const std::vector<Live>& live) {
    std::vector<Visible> visible;
    for (const Live& l : live) {
        if (!camera.SeesLayer(l.layer)) continue;
        if (!Touches(l.bounds, view)) continue;
        if (l.clip && !l.clip->worldRect().Overlaps(l.bounds)) continue;
        // The world origin, as position() gives it, kept with the transform.
        visible.push_back({l.renderer, l.renderer->transform().worldAxes().origin.z});
    }
    std::sort(visible.begin(), visible.end(), [](const Visible& a, const Visible& b) {
        if (a.renderer->sortingLayer() != b.renderer->sortingLayer()) return a.renderer->sortingLayer() < b.renderer->sortingLayer();
        if (a.renderer->sortingOrder() != b.renderer->sortingOrder()) return a.renderer->sortingOrder() < b.renderer->sortingOrder();
        if (a.z != b.z) return a.z > b.z;
        return a.renderer->sequence() < b.renderer->sequence();
    });
    return visible;
}

void DrawVeil(const Veil& veil, const DrawContext& context) {
    const Image& target = context.target();
    const Color c = veil.color();
    const Rect v = veil.viewportRect();
    const float w = static_cast<float>(target.width()), h = static_cast<float>(target.height());
    // Target pixels run y down; the viewport runs y up.
    const float x0 = v.xMin() * w, x1 = v.xMax() * w, top = (1.0f - v.yMax()) * h, bottom = (1.0f - v.yMin()) * h;
    if (!veil.texture()) {
        const PixelRect area{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(top)),
                             static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(bottom - top))};
        context.FillRect(area, c);
        return;
    }
    const float a = math::Clamp01(c.a);
    const float r = math::Clamp01(c.r) * a, g = math::Clamp01(c.g) * a, b = math::Clamp01(c.b) * a;
    const Raster::Vertex corners[] = {{x0, bottom, 0, 0, r, g, b, a}, {x1, bottom, 1, 0, r, g, b, a},
                                      {x0, top, 0, 1, r, g, b, a}, {x1, top, 1, 1, r, g, b, a}};
    const int triangles[] = {0, 2, 3, 0, 3, 1};
    context.DrawTriangles(corners, triangles, veil.texture().get(), TextureId(veil.texture().get()), Raster::Wrap::Clamp);
}

// The parts of the target that need the black base fill: all of it, less the viewport of a
// first camera that clears its own (a whole-frame fill under it would be a wasted pass).
std::vector<PixelRect> LeftUncleared(const std::vector<Pass>& passes, const Image& target) {
    const PixelRect whole{0, 0, target.width(), target.height()};
    if (passes.empty() || passes.front().kind != PassKind::Camera) return {whole};
    const auto& camera = *static_cast<const Camera*>(passes.front().what);
    const PixelRect cleared = ViewportOf(camera, target).Intersect(whole);
    if (camera.clearFlags() != CameraClearFlags::SolidColor || cleared.empty()) return {whole};
    const PixelRect strips[] = {
        {0, 0, whole.w, cleared.y},
        {0, cleared.bottom(), whole.w, whole.h - cleared.bottom()},
        {0, cleared.y, cleared.x, cleared.h},
        {cleared.right(), cleared.y, whole.w - cleared.right(), cleared.h},
    };
    std::vector<PixelRect> left;
    for (const PixelRect& strip : strips) {
        if (!strip.empty()) left.push_back(strip);
    }
    return left;
}

}  // namespace

namespace {

// Draws one camera's pass into target, or writes it into list at its place (passOrder).
void CameraPass(const Camera& camera, Image& target, DrawList* list, uint64_t passOrder, const std::vector<Live>& live) {
    const PixelRect viewport = ViewportOf(camera, target);
    if (viewport.empty()) return;
    ++stats.cameras;
    const Rect view = camera.viewRect();
    const DrawContext context(target, viewport, view, list);
    if (camera.clearFlags() == CameraClearFlags::SolidColor) {
        const Color c = camera.backgroundColor();
        const uint32_t colour = Pixel::FromStraight(c.r, c.g, c.b, c.a);
        if (list) {
            list->AddClear(passOrder, viewport.Intersect({0, 0, target.width(), target.height()}), colour);
        } else {
            Raster::Clear(target, viewport, colour);
        }
    }
    for (const Visible& v : VisibleRenderers(camera, view, live)) {
        // The renderer's place among the pass's renderers is its sort key, which names it too.
        uint64_t order = passOrder;
        HashMix(order, static_cast<uint32_t>(v.renderer->sortingLayer()));
        HashMix(order, static_cast<uint32_t>(v.renderer->sortingOrder()));
        HashMix(order, std::bit_cast<uint32_t>(v.z));
        HashMix(order, v.renderer->sequence());
        const DrawContext ordered = context.Ordered(order);
        if (const ClipRect* clip = v.renderer->clip()) {
            v.renderer->Draw(ordered.Clipped(ordered.ToPixels(clip->worldRect())));
        } else {
            v.renderer->Draw(ordered);
        }
        ++stats.renderers;
    }
}

uint64_t PassOrder(const Pass& pass) {
    uint64_t order = static_cast<uint64_t>(pass.kind) + 1;
    HashMix(order, std::bit_cast<uint32_t>(pass.depth));
    HashMix(order, pass.sequence);
    return order;
}

// The order of the black that lies under everything when no camera covers the whole frame.
constexpr uint64_t kBaseOrder = 0;

// Draws the render textures, then writes the screen's passes into list.
void Record(Image& target, DrawList& list) {
    stats = {};
    list.Clear();
    LookBuilds::Open();
    const std::vector<Live> live = LiveRenderers();
    std::vector<Pass> passes;
    for (Camera* camera : Camera::allCameras()) {
        if (camera->targetTexture()) {
            CameraPass(*camera, camera->targetTexture()->image(), nullptr, 0, live);
            list.MarkLive(&camera->targetTexture()->image());
        } else {
            passes.push_back({camera->depth(), PassKind::Camera, camera->sequence(), camera});
        }
    }
    for (Canvas* canvas : Canvas::registered()) {
        if (canvas->isActiveAndEnabled()) passes.push_back({canvas->depth(), PassKind::Canvas, canvas->sequence(), canvas});
    }
    for (Veil* veil : Veil::registered()) {
        if (veil->isActiveAndEnabled() && veil->color().a > 0) passes.push_back({veil->depth(), PassKind::Veil, veil->sequence(), veil});
    }
    std::sort(passes.begin(), passes.end(), [](const Pass& a, const Pass& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.sequence < b.sequence;
    });
    const PixelRect whole{0, 0, target.width(), target.height()};
    for (const PixelRect& strip : LeftUncleared(passes, target)) list.AddClear(kBaseOrder, strip, Pixel::kOpaque);
    for (const Pass& pass : passes) {
        const uint64_t order = PassOrder(pass);
        switch (pass.kind) {
            case PassKind::Camera: CameraPass(*static_cast<const Camera*>(pass.what), target, &list, order, live); break;
            case PassKind::Canvas: static_cast<const Canvas*>(pass.what)->Draw(target, &list, order); break;
            case PassKind::Veil:
                DrawVeil(*static_cast<const Veil*>(pass.what), DrawContext(target, whole, {0, 0, 1, 1}, &list).Ordered(order));
                break;
        }
    }
    LookBuilds::Close();
}

DrawList& FrameList() {
    static DrawList list;
    return list;
}

}  // namespace

void RenderPipeline::RenderCameraInto(const Camera& camera, Image& target) {
    CameraPass(camera, target, nullptr, 0, LiveRenderers());
}

void RenderPipeline::RenderCamera(const Camera& camera) {
    if (camera.targetTexture()) {
        RenderCameraInto(camera, camera.targetTexture()->image());
    } else if (Window::isOpen()) {
        RenderCameraInto(camera, Window::frame());
    }
}

void RenderPipeline::RenderFrame(Image& target) {
    DrawList& list = FrameList();
    Record(target, list);
    list.Replay(target, {0, 0, target.width(), target.height()});
    list.Clear();
}

std::vector<PixelRect> RenderPipeline::RenderChanges(Image& target, DrawnFrame& last) {
    DrawList& list = FrameList();
    Record(target, list);
    std::vector<PixelRect> changed = last.Draw(list, target);
    // The looks it holds may go now.
    list.Clear();
    return changed;
}

RenderPipeline::Stats RenderPipeline::lastFrameStats() { return stats; }

}  // namespace engine
