/*
 * Converts points between world, viewport and screen for orthographic cameras, and keeps a list of
 * the existing ones. The conversions rest on viewCentre, viewSize and pixelRect, which are worked
 * out afresh on each call, so a moved object or a resized target counts at once. Constructor and
 * destructor keep the list that main and allCameras filter; drawing is left to RenderPipeline.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <atomic>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// Holds plain pointers in creation order and owns none of them.
std::vector<Camera*>& Registry() {
    // Never destroyed: a Camera the world still holds at exit outlives function statics.
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

// Counts from 1 and does not reuse the number of a destroyed camera.
uint64_t NextSequence() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

Camera::Camera() : sequence_(NextSequence()) { Registry().push_back(this); }

// Without this the list would keep a dangling pointer that main and allCameras follow.
Camera::~Camera() { std::erase(Registry(), this); }

float Camera::aspect() const {
    // Zero or less means not set.
    if (aspect_ > 0) return aspect_;
    const Rect px = pixelRect();
    return px.height > 0 ? px.width / px.height : 1.0f;
}

Vec2 Camera::targetSize() const {
    if (target_) return {static_cast<float>(target_->width()), static_cast<float>(target_->height())};
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// On an 800 x 600 target the rectangle (0.5, 0, 0.5, 1) gives (400, 0, 400, 600).
Rect Camera::pixelRect() const {
    const Vec2 size = targetSize();
    return {rect_.x * size.x, rect_.y * size.y, rect_.width * size.x, rect_.height * size.y};
}

Vec2 Camera::viewSize() const {
    const float h = 2.0f * orthographicSize_;
    return {h * aspect(), h};
}

Vec3 Camera::viewCentre() const { return transform().position() + Vec3(viewOffset_); }

Rect Camera::viewRect() const {
    const Vec2 size = viewSize();
    const Vec3 c = viewCentre();
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 c = viewCentre();
    const Vec2 size = viewSize();
    // With the centre at 0 and a width of 10, x = 2.5 gives 0.75. Points out of view fall outside
    // 0..1, and an empty view gives the middle.
    const float vx = size.x != 0 ? (world.x - c.x) / size.x + 0.5f : 0.5f;
    const float vy = size.y != 0 ? (world.y - c.y) / size.y + 0.5f : 0.5f;
    return {vx, vy, world.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec3 c = viewCentre();
    const Vec2 size = viewSize();
    return {c.x + (viewport.x - 0.5f) * size.x, c.y + (viewport.y - 0.5f) * size.y, c.z + viewport.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    const Rect px = pixelRect();
    return {px.x + viewport.x * px.width, px.y + viewport.y * px.height, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    const Rect px = pixelRect();
    const float vx = px.width != 0 ? (screen.x - px.x) / px.width : 0;
    const float vy = px.height != 0 ? (screen.y - px.y) / px.height : 0;
    return {vx, vy, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// Goes through pixels, so both cameras' targets need to share one pixel space.
Vec3 Camera::ConvertPoint(const Camera& from, const Camera& to, Vec3 world) {
    return to.ScreenToWorldPoint(from.WorldToScreenPoint(world));
}

void Camera::Render() { RenderPipeline::RenderCamera(*this); }

Camera* Camera::main() {
    for (Camera* camera : Registry()) {
        // Takes the first match in creation order, whatever its depth.
        if (camera->isActiveAndEnabled() && camera->sceneObject()->CompareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (Camera* camera : Registry()) {
        if (camera->isActiveAndEnabled()) cameras.push_back(camera);
    }
    // Has to be stable, so that cameras of equal depth keep the list's order.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

const std::vector<Camera*>& Camera::registered() { return Registry(); }

}  // namespace engine
