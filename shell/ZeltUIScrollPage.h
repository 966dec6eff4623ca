// A horizontal pager on the 2D kit's scrollable area: the area's value (0..1) is cut into equal
// steps, one per page; after each drag it snaps to a page (a quick flick turns one page), shows
// a row of page icons with the current one marked, and asks a listener on eventListener
// (IScrollPage, or IScrollLevel with level packages) to fill the page objects. Pages are either
// laid out in the scene (customPages, extended from pageTemplate; designInEditor) or recycled:
// three page objects show the previous, current and next page. With level packages each page
// carries a PackagePage grid and the listener decides per level whether it is shown. Needs a
// ScrollableArea and a BoxCollider on its object and pageCamera; without them it warns and
// stays inert. Every completed page tween sends "OnCompleteSwipe" (the previous page index) to
// eventListener.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScrollableArea.h"
#include "engine/render/KitCamera.h"
#include "engine/tween/Tween.h"

namespace Vantrel {

class IScrollPage;
class IScrollLevel;

class ZeltUIScrollPage : public engine::Component {
public:
    enum class PAGE_ICON_ALIGN { DISABLE = 0, TOP = 1, BOTTOM = 2 };
    static constexpr const char* kCompleteSwipeMessage = "OnCompleteSwipe";
    static constexpr float kPageMoveSeconds = 0.5f;

    float pageGap = 0.0f;
    float iconOffset = 0.5f;
    float iconMargin = 1.0f;
    int packageWidth = 5;
    int packageHeight = 5;
    engine::Vec2 packageMargin;
    engine::Vec2 packageOffset;
    engine::Vec2 levelSize;
    std::string levelTemplate;
    bool useLevelPackage = false;
    bool designInEditor = true;
    std::vector<engine::Handle<engine::SceneObject>> customPages;
    int preparePageCount = 0;
    bool autoDeactivePage = true;
    std::string pageTemplate;
    engine::Handle<engine::KitCamera> pageCamera;
    bool pageLengthIsScreen = true;
    engine::Handle<engine::SceneObject> eventListener;
    std::string activePageIcon;
    std::string deactivePageIcon;
    PAGE_ICON_ALIGN pageIconAlign = PAGE_ICON_ALIGN::DISABLE;
    float movementSensitivity = 0.2f;
    float accelerationThresholdTime = 0.3f;
    float accelerationSensitivity = 0.5f;

    int PageIndex() const { return pageIndex_; }
    void SetPageIndex(int index);
    int PageCount() const { return pageCount_; }
    void SetPageCount(int count);
    float PageGap() const { return pageGap; }
    void SetPageGap(float gap);
    float valuePerPage() const { return valuePerPage_; }
    float threshold() const { return threshold_; }

    void ChangePage(int index, bool withAnimation, float duration);
    void GoTo(int targetIndex, float duration);
    void GoToNextPage() { ChangePage(pageIndex_ + 1, true, kPageMoveSeconds); }
    void GoToPrevPage() { ChangePage(pageIndex_ - 1, true, kPageMoveSeconds); }
    void Invalidate();
    void UpdatePage(engine::SceneObject* page, int updatePageIndex);
    void UpdatePages();
    void CreatePage(int count);
    void UpdateIcons();
    void TweenPage(float duration, float destinationValue);
    void StopTween();
    bool IsTweening() const;

    // The page objects: designed or created ones, or the three recycled ones.
    const std::vector<engine::Handle<engine::SceneObject>>& designPages() const { return designPages_; }
    const std::vector<engine::Handle<engine::SceneObject>>& pages() const { return pages_; }
    const std::vector<engine::Handle<engine::SceneObject>>& pageIcons() const { return pageIcons_; }
    engine::SceneObject* activeIcon() const { return activeIcon_.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Ready() const { return scroll_ && initialized_; }
    float PageLength() const;
    engine::SceneObject* MakePage();
    engine::SceneObject* CurrentPageObject() const;
    engine::SceneObject* DesignPage(int index) const;
    int NearestPage() const;
    void OnButtonDown();
    void OnButtonRelease();
    void ProcessPaging(float duration);
    void PlaceIconRoot();

    int pageIndex_ = 0;
    int pageCount_ = 0;
    int prevPageIndex_ = 0;
    bool initialized_ = false;
    float valuePerPage_ = 1.0f;
    float threshold_ = 0.0f;
    float downValue_ = 0.0f;
    float upValue_ = 0.0f;
    double pressTime_ = 0.0;
    float prevDestinationValue_ = 0.0f;
    engine::Tween tweener_;
    engine::Handle<engine::SceneObject> activeIcon_;
    engine::Handle<engine::SceneObject> iconsParent_;
    std::vector<engine::Handle<engine::SceneObject>> pageIcons_;
    IScrollPage* listener_ = nullptr;
    IScrollLevel* levelListener_ = nullptr;
    engine::Handle<engine::Component> listenerComponent_;
    engine::Handle<engine::ScrollableArea> scroll_;
    std::vector<engine::Handle<engine::SceneObject>> pages_;
    std::vector<engine::Handle<engine::SceneObject>> designPages_;
};

} // namespace Vantrel
