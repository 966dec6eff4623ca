/*
 * Shows one free-video row for the booster it was opened with. Entry reads the booster, resets and
 * measures the scroll content, loads the table if needed, then rebuilds the row; the measuring
 * must come before the rebuilding, because the row is placed from contentRect.
 */
#include "gameplay/MorePropsPopupHandler.h"

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "shell/Scene.h"
#include "shell/ScreenParam.h"

namespace Vantrel {

MorePropsPopupHandler::MorePropsPopupHandler() {
    Answer("OnClickClose", [this] { OnClickClose(); });
    Answer("OnEscape", [this] { OnEscape(); });
}

// Tries the enum first and an integer second. The integer is cast without a range check; a value
// that matches no row makes Find return null, and the popup opens without a row.
GameProps::PropsType MorePropsPopupHandler::ReadType(const std::any& param) {
    if (const auto* type = std::any_cast<GameProps::PropsType>(&param)) return *type;
    if (const std::optional<int> value = ScreenParam::Read<int>(param)) return static_cast<GameProps::PropsType>(*value);
    return GameProps::PropsType::None;
}

void MorePropsPopupHandler::OnEnterPopup(const std::any& param) {
    currentType = ReadType(param);
    ScrollToTop();
    // A failed load also fills the optional, with an empty table, so it is not tried again while
    // this object lives.
    if (!shopGoods) shopGoods = MorePropsItemTable::Load();
    ReplaceRow();
}

void MorePropsPopupHandler::OnClickClose() { Scene::ClosePopup(kPopupName); }

void MorePropsPopupHandler::OnEscape() { Scene::ClosePopup(kPopupName); }

void MorePropsPopupHandler::ScrollToTop() {
    if (!scrollContent) return;
    contentRect = Scene::GetBound(*scrollContent);
    // The content rests with its origin on the view's: that is the view scrolled to its top.
    const engine::Vec3 at = scrollContent->transform().localPosition();
    scrollContent->transform().SetLocalPosition({0, 0, at.z});
}

void MorePropsPopupHandler::ReplaceRow() {
    if (currentPropObject) {
        // Hidden at once: destruction waits for the end of the frame.
        currentPropObject->SetActive(false);
        engine::World::Destroy(currentPropObject.get());
    }
    // Cleared before the early returns below, so that a booster without a row leaves neither the
    // old row nor its height behind.
    currentPropObject = nullptr;
    adHeight = 0;
    const AdGoodsItem* item = shopGoods ? shopGoods->Find(currentType) : nullptr;
    if (!item || !scrollContent) return;
    engine::SceneObject* row = engine::Templates::Instantiate(kRowTemplate, scrollContent.get());
    if (!row) return;
    row->transform().SetLocalScale({1, 1, 1});
    // OFFSETY is in design pixels and positions are in world units: with a yMax of 2.4 the row
    // lands at 2.4 - 282 / 100 = -0.42.
    row->transform().SetLocalPosition({0, contentRect.yMax() - OFFSETY / kPixelsPerUnit, 0});
    // Converted back to design pixels: a row 1.5 units high gives 150 + 282 = 432.
    adHeight = Scene::GetBound(*row).height * kPixelsPerUnit + OFFSETY;
    row->SendMessage(kFillRowMessage, *item, engine::SendOptions::RequireReceiver);
    currentPropObject = row;
}

}  // namespace Vantrel
