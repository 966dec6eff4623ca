// ScrollRect: the retained-mode UI toolkit's scroll area. A drag on it (or on anything under it
// that does not handle the pointer itself) moves its content's anchored position with the
// pointer, along the axes it scrolls; the value-changed listeners hear every move. With
// inertia the content glides on after the release, slowing down; Clamped movement keeps the
// content covering the view, Unrestricted lets it go anywhere. Pointer events become the drag
// protocol of IDragHandler for every drag handler on its object, itself first, so that pagers
// on the same object hear the begin and end of each drag.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IPointerHandler.h"
#include "engine/render/RectTransform.h"

namespace engine {

class ScrollRect : public Component, public IPointerHandler, public IDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };
    using ValueListener = std::function<void(Vec2)>;
    static constexpr float kDecelerationRate = 0.135f;

    Handle<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    MovementType movementType = MovementType::Clamped;

    int AddValueListener(ValueListener listener);
    void RemoveValueListener(int token);
    bool dragging() const { return dragging_; }
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    void LateUpdate() override;

protected:
    // The content's anchored position moved to `position` (axes it does not scroll kept).
    void SetContentPosition(Vec2 position);
    void NotifyValueChanged();

private:
    template <class Call>
    void ForDragHandlers(Call call)
    {
        for (IDragHandler* handler : sceneObject()->GetComponents<IDragHandler>()) call(*handler);
    }
    float CanvasScale() const;
    Vec2 Clamp(Vec2 position) const;

    bool pressed_ = false;
    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 velocity_;
    Vec2 lastPosition_;
    std::vector<std::pair<int, ValueListener>> listeners_;
    int lastToken_ = 0;
};

}  // namespace engine
