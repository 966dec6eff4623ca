/*
 * Moves and scales an object for the gap between the design aspect and the camera's. RecalcLayout
 * captures the transform, settles the camera and both aspects, then runs the horizontal pass and,
 * on a view narrower than the design, the vertical one. Both passes work from the captured
 * position, so calling RecalcLayout again would take the already adapted place as the design.
 */
#include "shell/GUIAnchor2.h"

#include <array>
#include <charconv>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "framework/Debugger.h"
#include "shell/OrientationObserver.h"

namespace Vantrel {

namespace {

std::string ShortestText(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string GUIAnchor2::Range::ToString() const {
    return "min(" + ShortestText(min) + "), max(" + ShortestText(max) + ")";
}

bool GUIAnchor2::IsPortrate() {
    return OrientationObserver::IsPortrate(OrientationObserver::CurrentScreenOrientation());
}

void GUIAnchor2::RecalcLayout() {
    position_ = transform().position();
    localScale_ = transform().localScale();
    if (!viewCamera) {
        // Only the paired flags measure from the camera's position, so only they warn before the
        // main camera is taken.
        if ((anchor.left && anchor.right) || (anchor.top && anchor.bottom)) {
            Diagnostics::Debugger::LogWarning(kInvalidCameraWarning);
        }
        viewCamera = engine::Camera::main();
    }
    const engine::Camera* camera = viewCamera.get();
    if (!camera) return;
    aspect_ = IsPortrate() ? kPortraitAspect : kLandscapeAspect;
    float c = camera->aspect();
    // A portrait design seen through a landscape camera (or the reverse) compares the ratio turned.
    if (c > 0 && ((c < 1 && aspect_ > 1) || (c > 1 && aspect_ < 1))) c = 1 / c;
    // An exact match needs no change, and the range's ends are excluded: with the default range a
    // ratio of 2 is left alone.
    if (c == aspect_ || c <= range.min || c >= range.max) return;
    RecalcLayoutNormal(c);
    if (c < aspect_) RecalcLayoutOrthgraphic(c);
}

void GUIAnchor2::RecalcLayoutNormal(float cameraAspect) {
    const engine::Camera& camera = *viewCamera;
    const float h = camera.orthographicSize();
    const float camX = camera.transform().position().x;
    const float c = cameraAspect;
    bool moved = true;
    float x = position_.x;
    if (anchor.left && anchor.right) {
        x = rate * ((position_.x - camX) * c / aspect_) + camX;
    } else if (anchor.left) {
        // The view's left edge lies h * aspect from the centre. With h = 5, a design of 1.5 and a
        // camera of 1.8, it moves out by 1.5, and so does the object at rate 1.
        x = position_.x + rate * h * (aspect_ - c);
    } else if (anchor.right) {
        x = position_.x - rate * h * (aspect_ - c);
    } else {
        moved = false;
    }
    if (moved) transform().SetPosition({x, position_.y, position_.z});
    const float factor = rate * c / aspect_;
    // Each scale mode is handled in one pass only, so the two passes never multiply the same
    // change in twice.
    if (scale == eScaleType::ALL) {
        transform().SetLocalScale(transform().localScale() * factor);
    } else if (scale == eScaleType::HORIZON) {
        transform().SetLocalScale({localScale_.x * factor, localScale_.y, localScale_.z});
    }
}

void GUIAnchor2::RecalcLayoutOrthgraphic(float cameraAspect) {
    const engine::Camera& camera = *viewCamera;
    const float h = camera.orthographicSize();
    const float camY = camera.transform().position().y;
    const float c = cameraAspect;
    bool moved = true;
    float y = position_.y;
    if (anchor.top && anchor.bottom) {
        y = rate * (aspect_ * (position_.y - camY) / c) + camY;
    } else if (anchor.top) {
        // At constant width the half height grows from h to h * aspect_ / c. With h = 6, a 2:3
        // design and c = 0.5, the top edge rises by 2, and the object with it.
        y = position_.y + (aspect_ / c - 1) * h * rate;
    } else if (anchor.bottom) {
        y = position_.y - (aspect_ / c - 1) * h * rate;
    } else {
        moved = false;
    }
    if (moved) transform().SetPosition({position_.x, y, position_.z});
    const float factor = aspect_ * rate / c;
    if (scale == eScaleType::ORTH_ALL) {
        transform().SetLocalScale(transform().localScale() * factor);
    } else if (scale == eScaleType::ORTH_HORIZON) {
        transform().SetLocalScale({localScale_.x, localScale_.y * factor, localScale_.z});
    }
}

}  // namespace Vantrel
