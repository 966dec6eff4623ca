// Horizontal paging on a retained-mode scroll area (on the same object): the content's children
// are pages laid side by side (the first centred in the view, pageGap apart); every frame while
// not dragged the content eases towards the chosen page; a quick swipe that ends still closest
// to its starting page turns one page. Pages that come into view or leave it are reported, and
// a row of page indicators (a mark on the current page's) can be built under the scroll area's
// parent. Without content it reports an error and stays inert.
//
// For screens that page: put the pages under the scroll area's content, follow onAppearPage /
// onDisappearPage to fill them, and move with MoveTo, MoveNext, MovePrev or CurrentIndex.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/ScrollRect.h"
#include "engine/render/RectTransform.h"

namespace Vantrel {

class UScrollPage : public engine::Component, public engine::IDragHandler {
public:
    enum class INDICATOR_POSITION { TOP = 0, BOTTOM = 1 };
    using PageCallback = std::function<void(int pageIndex, engine::RectTransform& page)>;
    static constexpr const char* kIndicatorsName = "Indicators";

    int pageGap = 0;
    float transferSpeed = 10.0f;
    float swipeMoveThreshold = 5.0f;
    float swipeTimeThreshold = 0.3f;
    bool useIndicator = false;
    float indicatorFromScroll = 10.0f;
    INDICATOR_POSITION indicatorPosition = INDICATOR_POSITION::BOTTOM;
    std::string indicatorSelected;
    std::string indicatorUnselected;
    PageCallback onAppearPage;
    PageCallback onDisappearPage;

    // The page closest to the view; -1 with an error when there is no content.
    int CurrentIndex() const;
    // Jumps to a page (valid indices only).
    void SetCurrentIndex(int index);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    void AddPage(engine::RectTransform& page);
    // The removed page (now without a parent), or null with an error for a bad index.
    engine::RectTransform* RemovePage(int index);
    void MoveTo(int index);
    void MoveNext();
    void MovePrev();
    void InvalidatePages();
    void InvalidateContentSize();
    void ArrangePages();
    void BuildIndicator();
    void UpdateIndicator();
    int GetClosestIndex() const;
    std::vector<int> GetVisiblePageIndices() const { return visiblePages_; }
    // The rectangle on the canvas a rectangle transform covers.
    static engine::Rect GetWorldRect(const engine::RectTransform& rectTransform);

    engine::Vec2 destination() const { return destination_; }
    const std::vector<engine::Handle<engine::SceneObject>>& indicators() const { return indicators_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;

private:
    float HalfViewWidth() const;
    engine::Vec2 ViewSize() const;
    void PlacePage(engine::RectTransform& page, float x);
    engine::SceneObject* MakeIndicator(engine::SceneObject& parent);

    bool dragging_ = false;
    float downValue_ = 0.0f;
    double pressTime_ = 0.0;
    int beginDragIndex_ = 0;
    engine::Vec2 destination_;
    engine::Vec2 indicatorSize_{20.0f, 20.0f};
    engine::Handle<engine::ScrollRect> scrollRect_;
    engine::Handle<engine::RectTransform> scrollRectTF_;
    engine::Handle<engine::SceneObject> indicatorRoot_;
    std::vector<int> visiblePages_;
    std::vector<engine::Handle<engine::RectTransform>> pages_;
    std::vector<engine::Handle<engine::SceneObject>> indicators_;
    int valueToken_ = 0;
    bool ready_ = false;
};

} // namespace Vantrel
