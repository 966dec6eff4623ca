// A scroller of world-space items driven by the pointer: a press on the scroll view's own
// collider anchors a drag; the item root follows the finger along the line from the current
// item towards its neighbour in the drag's direction (at half strength when pulled away from
// it, not at all across it), steps to the neighbour once the drag has passed it, and on release
// settles on the neighbour (a drag of more than bounceBackRate of the way) or back on the current
// item with an out-cubic tween. Begin, scroll and end are reported by named messages to
// targetObject and by callbacks. The item root must be a direct child with scale 1; the items
// direct children of the item root.
//
// For screens that list things: put the items under itemRoot, fill `items`, and follow
// onScrollEnd / GetScrollIndex().
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace Vantrel {

class ScrollView : public engine::Component {
public:
    using Callback = std::function<void(ScrollView&)>;

    engine::Handle<engine::Camera> viewCamera;
    bool haveExpendSlot = false;
    engine::Handle<engine::SceneObject> itemRoot;
    std::vector<engine::Handle<engine::SceneObject>> items;
    float margin = 0.0f;
    bool marginLock = true;
    float scrollSensitivity = 1.0f;
    float bounceBackSpeed = 1.0f;
    float bounceBackRate = 0.25f;
    engine::Vec2 defaultDirection{1.0f, 0.0f};
    engine::Handle<engine::SceneObject> targetObject;
    std::string messageScrollBegin;
    std::string messageScroll;
    std::string messageScrollEnd;
    Callback onScrollBegin;
    Callback onScroll;
    Callback onScrollEnd;

    int currentIndex = 0;
    int targetIndex = 0;
    engine::Vec3 initPosition;
    engine::Vec3 rootPosition;
    engine::Vec3 downPosition;
    engine::Vec3 currentPosition;
    bool buttonDown = false;

    // Settles on item `index` (lowered to the last item) over `time` seconds, at once for 0.
    void SetScrollIndex(int index, float time);
    int GetScrollIndex() const { return currentIndex; }
    void ScrollEnd();

    void Awake() override;
    void Start() override { SetScrollIndex(currentIndex, 0.0f); }
    void Update() override;

private:
    bool CanScroll() const;
    // The pointer's world point when the ray through it hits this view's own collider.
    bool PointerOnView(engine::Vec3& world) const;
    void Press();
    void Drag();
    void Release();
    void Report(const std::string& message, const Callback& callback);
    engine::Vec3 ItemLocal(int index) const;
    int ItemCount() const { return static_cast<int>(items.size()); }
};

} // namespace Vantrel
