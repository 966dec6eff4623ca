/*
 * Works in two stages: the cameras and canvases are first listed as passes and sorted, then each
 * pass in turn gives its hits, already ordered within it. Both whole-screen queries go through one
 * collecting routine, which can stop at the first pass that yields anything. No state is kept here
 * between calls, so each query rebuilds its lists from the registries.
 */
#include "engine/input/Raycaster.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/WorldPointProbe.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIGraphic.h"

namespace engine {

namespace {

// The canvas flag tells which type the untyped pointer came from. Collect casts it back on that
// flag alone, so the two must be set together.
struct Pass {
    float depth;
    bool canvas;
    uint64_t sequence;
    const void* what;
};

// Input passes from the top of the screen down.
std::vector<Pass> InputPasses() {
    std::vector<Pass> passes;
    for (Camera* camera : Camera::allCameras()) {
        if (!camera->targetTexture()) passes.push_back({camera->depth(), false, camera->sequence(), camera});
    }
    for (Canvas* canvas : Canvas::registered()) {
        if (canvas->isActiveAndEnabled()) passes.push_back({canvas->depth(), true, canvas->sequence(), canvas});
    }
    // A camera at depth 5, a canvas at 2 and a camera at 2 come out in that order. The sequence
    // settles full ties, which std::sort would otherwise leave in no fixed order.
    std::sort(passes.begin(), passes.end(), [](const Pass& a, const Pass& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.canvas != b.canvas) return a.canvas;
        return a.sequence > b.sequence;
    });
    return passes;
}

bool InPixelRect(const Camera& camera, Vec2 p) {
    const Rect r = camera.pixelRect();
    // Both edges count as inside, so a point on a border shared by two cameras belongs to both,
    // and the pass order decides.
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

std::vector<RaycastHit> CanvasHits(const Canvas& canvas, Vec2 screenPoint) {
    std::vector<RaycastHit> hits;
    // The order the canvas returns is kept, since Collect takes the front hit as the one that gets
    // the pointer.
    for (UIGraphic* graphic : canvas.Raycast(screenPoint)) {
        RaycastHit hit;
        hit.object = graphic->sceneObject();
        hit.graphic = graphic;
        hit.canvas = const_cast<Canvas*>(&canvas);
        const Vec2 p = canvas.ScreenToCanvas(screenPoint);
        hit.point = {p.x, p.y, 0};
        hits.push_back(hit);
    }
    return hits;
}

std::vector<RaycastHit> Collect(Vec2 screenPoint, bool firstOnly) {
    std::vector<RaycastHit> all;
    for (const Pass& pass : InputPasses()) {
        std::vector<RaycastHit> hits;
        if (pass.canvas) {
            hits = CanvasHits(*static_cast<const Canvas*>(pass.what), screenPoint);
        } else {
            const auto& camera = *static_cast<const Camera*>(pass.what);
            // RaycastCamera does not test the viewport itself, so a direct caller also gets hits
            // for points outside it.
            if (!InPixelRect(camera, screenPoint)) continue;
            hits = Raycaster::RaycastCamera(camera, screenPoint);
        }
        // An empty pass lets the point fall through to the next one; the first pass with a hit
        // ends the search.
        if (firstOnly && !hits.empty()) return {hits.front()};
        all.insert(all.end(), hits.begin(), hits.end());
    }
    return all;
}

}  // namespace

std::vector<RaycastHit> Raycaster::RaycastAll(Vec2 screenPoint) { return Collect(screenPoint, false); }

std::optional<RaycastHit> Raycaster::Raycast(Vec2 screenPoint) {
    std::vector<RaycastHit> hits = Collect(screenPoint, true);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> Raycaster::RaycastCamera(const Camera& camera, Vec2 screenPoint) {
    const Vec3 world = camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    const float cameraZ = camera.transform().position().z;
    std::vector<std::pair<RaycastHit, uint64_t>> found;
    // The view looks along z, so the depth of the probe only matters for boxes tilted out of
    // the screen plane, which the game does not use.
    WorldPointProbe probe({world.x, world.y, 0});
    for (BoxCollider* collider : BoxCollider::registered()) {
        if (!collider->isActiveAndEnabled() || !camera.SeesLayer(collider->sceneObject()->layer())) continue;
        float z = 0;
        if (!collider->Contains(probe, &z)) continue;
        // A collider scrolled out of its list's view still contains the point, so only this test
        // keeps it from being hit there.
        if (const ClipRect* clip = collider->clip(); clip && !clip->worldRect().Contains({world.x, world.y})) continue;
        RaycastHit hit;
        hit.object = collider->sceneObject();
        hit.collider = collider;
        hit.camera = const_cast<Camera*>(&camera);
        hit.point = {world.x, world.y, z};
        // With the camera at z -10, a hit at z 2 is 12 away and one at z -1 is 9 away, so the
        // second comes first.
        hit.distance = z - cameraZ;
        found.emplace_back(hit, collider->sequence());
    }
    // Nearest first; at equal distance the later collider, which is drawn on top.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.first.distance != b.first.distance) return a.first.distance < b.first.distance;
        return a.second > b.second;
    });
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    for (auto& [hit, sequence] : found) hits.push_back(hit);
    return hits;
}

}  // namespace engine
