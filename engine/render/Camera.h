// Camera: an orthographic view of the world drawn to the screen or into a render texture.
// The view is centred on the object's world position plus a view offset (its rotation is not
// used), 2 × orthographicSize units high and aspect × that wide. Cameras draw in ascending
// depth; each
// draws the renderers whose object layer is in its culling mask, by sorting layer, order in
// layer, then farther z first. Point conversions go between world, viewport (0..1 from the
// bottom-left of the camera's rectangle, z = distance from the camera plane) and screen
// (pixels of the target, origin bottom-left). The render pipeline and input read cameras.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/SceneChanges.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    static constexpr uint32_t kEverything = 0xffffffffu;
    static constexpr uint32_t kNothing = 0;
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera();
    ~Camera() override;

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { SceneChanges::Assign(orthographicSize_, halfHeight); }
    bool orthographic() const { return true; }
    // Width over height; follows the pixel rectangle unless set.
    float aspect() const;
    void SetAspect(float aspect) { SceneChanges::Assign(aspect_, aspect); }
    void ResetAspect() { aspect_ = 0; }
    float depth() const { return depth_; }
    void SetDepth(float depth) { SceneChanges::Assign(depth_, depth); }
    uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { SceneChanges::Assign(cullingMask_, mask); }
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { SceneChanges::Assign(clearFlags_, flags); }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color colour) { SceneChanges::Assign(backgroundColor_, colour); }
    // The part of the target the camera draws on, 0..1 from the bottom-left.
    Rect rect() const { return rect_; }
    void SetRect(Rect normalized) { SceneChanges::Assign(rect_, normalized); }
    float nearClipPlane() const { return nearClip_; }
    float farClipPlane() const { return farClip_; }
    void SetClipPlanes(float nearPlane, float farPlane) {
        SceneChanges::Mark();
        nearClip_ = nearPlane;
        farClip_ = farPlane;
    }

    // Where the view centre lies relative to the object's position (world units); a camera
    // whose position marks the bottom-left of its view shifts by half its view size.
    Vec2 viewOffset() const { return viewOffset_; }
    void SetViewOffset(Vec2 offset) { SceneChanges::Assign(viewOffset_, offset); }
    // The view centre in the world.
    Vec3 viewCentre() const;

    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { SceneChanges::Assign(target_, std::move(texture)); }

    // Size of the target in pixels (the screen unless a texture is set) and the camera's part.
    Vec2 targetSize() const;
    Rect pixelRect() const;
    // World units seen: (width, height) and the rectangle around the view centre.
    Vec2 viewSize() const;
    Rect viewRect() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // The world point that `to` shows where `from` shows `world` (screen point through from,
    // world point through to); z keeps the distance from the camera plane.
    static Vec3 ConvertPoint(const Camera& from, const Camera& to, Vec3 world);

    // Draws this camera once now into its target, whether it is enabled or not.
    void Render();

    // The first active, enabled camera tagged "MainCamera"; null when none.
    static Camera* main();
    // Active, enabled cameras in ascending depth (equal depths in creation order).
    static std::vector<Camera*> allCameras();
    static const std::vector<Camera*>& registered();
    uint64_t sequence() const { return sequence_; }

private:
    float orthographicSize_ = 5.0f;
    float aspect_ = 0;
    float depth_ = 0;
    uint32_t cullingMask_ = kEverything;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color backgroundColor_{0.12f, 0.16f, 0.28f, 1.0f};
    Rect rect_{0, 0, 1, 1};
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
    Vec2 viewOffset_;
    std::shared_ptr<RenderTexture> target_;
    uint64_t sequence_;
};

}  // namespace engine
