// What a paged level scroller tells the component that fills its pages: the current page
// changed, and a page object is to show page number pageIndex.
#pragma once

namespace engine {
class SceneObject;
}

namespace Vantrel {

class ZeltUIScrollPage;

class IScrollPage {
public:
    virtual ~IScrollPage() = default;
    virtual void OnChangedPage(ZeltUIScrollPage& scrollPage, engine::SceneObject* page, int pageIndex) = 0;
    virtual void OnUpdatePage(ZeltUIScrollPage& scrollPage, engine::SceneObject* page, int pageIndex) = 0;
};

} // namespace Vantrel
