// The 2D kit's scrollable area: a content container that slides along x inside a visible
// length, steered by a normalised value (0: the content's start at the area's left, 1: its end
// at the area's right). A press on the area's collider drags the content with the pointer (the
// value follows, clamped to 0..1) and raises onDown; the press's end raises onRelease wherever
// the pointer is. Pagers drive it through the value and listen to those two events.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/input/IPointerHandler.h"

namespace engine {

class ScrollableArea : public Component, public IPointerHandler {
public:
    using Handler = std::function<void()>;

    ScrollableArea();

    // The object whose children scroll (made under the area at creation).
    SceneObject* contentContainer() const { return content_.get(); }
    float visibleAreaLength = 1.0f;
    float ContentLength() const { return contentLength_; }
    void SetContentLength(float length);
    float Value() const { return value_; }
    // Clamped to 0..1; moves the content container.
    void SetValue(float value);

    Handler onDown;
    Handler onRelease;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

private:
    // The length the content can travel (0 when it fits).
    float Travel() const;
    void PlaceContent();

    Handle<SceneObject> content_;
    float contentLength_ = 1.0f;
    float value_ = 0.0f;
    float pressX_ = 0.0f;
    float pressValue_ = 0.0f;
};

}  // namespace engine
