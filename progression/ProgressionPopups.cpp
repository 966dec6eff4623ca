/*
 * Makes the popups of this subsystem available by name: each handler's kPopupName is paired with
 * the layout function that builds it. The reward icons are registered first, as aliases of
 * built-in sprites.
 */
#include "progression/ProgressionPopups.h"

#include <memory>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/render/Sprites.h"
#include "progression/CardBoardPopup.h"
#include "progression/CardCollectionLayout.h"
#include "progression/CheckInHandler.h"
#include "progression/CheckInPopupLayout.h"
#include "progression/CheckInRewardHandler.h"
#include "progression/QuestPopupHandler.h"
#include "progression/QuestPopupLayout.h"
#include "progression/QuestRewardPopupHandler.h"
#include "shell/ScreenCatalog.h"

namespace Vantrel {

namespace {

// The reward icons are the game's built-in icons under the rewards' own names.
constexpr std::pair<const char*, const char*> kRewardIcons[] = {
    {"props/props_train_ic", "icon_train"}, {"props/props_barrel_ic", "icon_barrel"},
    {"props/props_color_ic", "icon_color"}, {"props/props_plant_ic", "icon_flower"},
    {"checkin/cup_ic", "icon_cup"},         {"checkin/no_ad_ic", "icon_no_ad"},
};

}  // namespace

void ProgressionPopups::RegisterRewardIcons() {
    for (const auto& [name, builtin] : kRewardIcons) {
        // The init capture copies the pointer to a string literal, so the factory stays valid
        // after the loop ends.
        engine::Sprites::Register(name, [source = builtin] {
            const std::shared_ptr<const engine::Sprite> sprite = engine::Sprites::Get(source);
            // The alias is a new sprite with its own copy of the image and the same rect, scale,
            // pivot and border. For example, "props/props_plant_ic" is made from "icon_flower".
            return std::make_shared<engine::Sprite>(std::make_shared<const engine::Image>(sprite->image()), sprite->rect(),
                                                    sprite->pixelsPerUnit(), sprite->pivot(), sprite->border());
        });
    }
}

void ProgressionPopups::Register() {
    RegisterRewardIcons();
    // Openers pass the same kPopupName constants to Scene::ShowPopup, so a renamed popup stays in
    // step with its entry here.
    ScreenCatalog::Add(ScreenKind::Popup, CheckInHandler::kPopupName, CheckInPopupLayout::BuildCheckInPopup);
    ScreenCatalog::Add(ScreenKind::Popup, CheckInRewardHandler::kPopupName, CheckInPopupLayout::BuildRewardPopup);
    ScreenCatalog::Add(ScreenKind::Popup, CardBoardPopup::kPopupName, CardCollectionLayout::Build);
    // The quest sprites are registered before the two quest layouts are added.
    QuestPopupLayout::RegisterSprites();
    ScreenCatalog::Add(ScreenKind::Popup, QuestPopupHandler::kPopupName, QuestPopupLayout::BuildQuestPopup);
    ScreenCatalog::Add(ScreenKind::Popup, QuestRewardPopupHandler::kPopupName, QuestPopupLayout::BuildRewardPopup);
}

}  // namespace Vantrel
