// "MorePropsPopup": offered when the player taps a booster that is used up and has no video
// badge. It shows that booster's free-video row: an instance of the row template made under
// the scroll content, filled by the row's own component (which lives with the progression
// subsystem and answers the fill message), so this popup needs nothing from above it. The
// row table is read on the first entry and kept while the popup object lives; the row is
// built again at every entry, so its counts are those of the moment of opening. The close
// button and the back key close it without a result.
#pragma once

#include <any>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "gameplay/GameProps.h"
#include "gameplay/MorePropsItemTable.h"
#include "shell/PopupWndBase.h"

namespace Vantrel {

class MorePropsPopupHandler : public PopupWndBase {
public:
    static constexpr const char* kPopupName = "MorePropsPopup";
    static constexpr const char* kRowTemplate = "Shop/AdItem";
    // Answered by the row's component with the row's AdGoodsItem.
    static constexpr const char* kFillRowMessage = "UpdateContent";
    // Design pixels from the top of the scroll content to the top of the row.
    static constexpr float OFFSETY = 282.0f;
    static constexpr float kPixelsPerUnit = 100.0f;

    // Set on the popup's template.
    engine::Handle<engine::SceneObject> scrollContent;
    engine::Handle<engine::SceneObject> scrollView;

    // The content's rectangle around its origin, in world units, taken at every entry.
    engine::Rect contentRect;
    std::optional<MorePropsItemTable> shopGoods;
    GameProps::PropsType currentType = GameProps::PropsType::None;
    engine::Handle<engine::SceneObject> currentPropObject;
    // The row's height plus OFFSETY, in design pixels.
    float adHeight = 0;

    MorePropsPopupHandler();

    // param: the booster (GameProps::PropsType, or its integer value).
    void OnEnterPopup(const std::any& param) override;
    void OnClickClose();
    void OnEscape();

    static GameProps::PropsType ReadType(const std::any& param);

private:
    void ScrollToTop();
    void ReplaceRow();
};

}  // namespace Vantrel
