/*
 * Builds the competition screens' object trees in code and fills in the handles through which
 * their handler components reach the parts. Register publishes the sprites, the icon template and
 * the popup builder by name. Build makes the popup's frame with an empty scroll content, which
 * CompetitionPopupHandler later fills through BuildItem and BuildMore. BuildRow makes one
 * competitor's row and reuses BuildIcon for its runner. Taps travel as message names to a target
 * object, so a tap target must point at the object whose handler answers that name.
 */
#include "online/CompetitionPopupLayout.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/DragScrollView.h"
#include "engine/input/ScrollableArea.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextRenderer.h"
#include "online/CompetitionIconHandler.h"
#include "online/CompetitionItemHandler.h"
#include "online/CompetitionPlayerItemHandler.h"
#include "online/CompetitionPopupHandler.h"
#include "shell/AppPopupLayout.h"
#include "shell/ScreenCatalog.h"
#include "shell/UIItem.h"

namespace Vantrel {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using Layout = AppPopupLayout;

// The list's origin in popup units, with the content running down from it. The view is 7 popup
// units long, so it ends at y = -3.5, above the close button at -3.95; inside the list, scaled by
// 0.6, that same length is about 11.67 units.
constexpr float kListTop = 3.5f;
// The view in list units: down to the close button, across the rows.
constexpr float kViewLength = 7.0f / CompetitionPopupLayout::kListScale;
constexpr float kViewBreadth = 10.0f;
// The z step between layers of a row: the name's shadow sits at half of it, texts and marks at one
// step, the train and the prize box at two.
constexpr float kOnZ = -0.05f;
constexpr Vec2 kCardSize { 2.0f, 0.7f };
// A dark lane from the trains' start to past the finish mark: the white trains and marks, like
// the runner icons on their dark discs, read on it where the light panel would hide them.
constexpr Vec2 kLaneSize { 4.65f, 0.62f };
// Taken as the middle of the lane, this x and the width of 4.65 give a span from -1.2 to 3.45,
// which takes in the finish mark at 2.7.
constexpr float kLaneX = 1.125f;
constexpr float kIconX = -2.2f;
constexpr float kIconDiscScale = 0.62f;
constexpr float kScoreX = -1.55f;
constexpr float kRowTextPixels = 26.0f;
constexpr float kTitlePixels = 34.0f;
constexpr float kIconScale = 0.5f;
// The player's label, shown only on the play scene's strip, which draws the icon at half size:
// above the runner and large enough to read there.
constexpr float kMeLabelY = 1.0f;
constexpr float kMeLabelPixels = 72.0f;
constexpr float kShadowOffset = 0.025f;
const engine::Color kLane { 0.09f, 0.13f, 0.25f, 1 };

// The name the rows ask for, then the built-in sprite that supplies the picture. Names may share a
// picture: both train names use icon_train.
constexpr std::pair<const char*, const char*> kSprites[] = {
    { "Competition/card_me", "button_red" },
    { "Competition/card_user", "panel_dark" },
    { "Competition/train_me", "icon_train" },
    { "Competition/train_user", "icon_train" },
    { CompetitionIconHandler::kRunnerMe, "icon_star" },
    { CompetitionIconHandler::kRunnerOther, "circle" },
};

engine::TextRenderer* AddText(SceneObject& parent, const std::string& name, Vec3 at, float pixels)
{
    return Layout::AddLabel(parent, name, "", at, pixels);
}

} // namespace

void CompetitionPopupLayout::Register()
{
    for (const auto& [name, builtin] : kSprites) {
        // The source pointer is copied into the factory, which outlives the loop; it points at a
        // string literal, so it stays valid. The source sprite is looked up when the factory runs,
        // not here.
        engine::Sprites::Register(name, [source = builtin] {
            const std::shared_ptr<const engine::Sprite> sprite = engine::Sprites::Get(source);
            // The new sprite repeats the source's rect, scale, pivot and border, so a sliced card
            // stretches the same way under its new name.
            return std::make_shared<engine::Sprite>(std::make_shared<const engine::Image>(sprite->image()),
                sprite->rect(), sprite->pixelsPerUnit(), sprite->pivot(), sprite->border());
        });
    }
    engine::Templates::Register(kIconTemplate, BuildIcon);
    // The handler closes the popup by this same constant, so opening and closing must go on
    // sharing it.
    ScreenCatalog::Add(ScreenKind::Popup, CompetitionPopupHandler::kPopupName, Build);
}

// Works on an object that the caller has made: the template passes its own root, and BuildRow
// passes a child of the row. The runner starts with the other players' sprite.
void CompetitionPopupLayout::BuildIcon(SceneObject& root)
{
    auto* icon = root.AddComponent<CompetitionIconHandler>();
    SceneObject* runner = Layout::AddSprite(root, "countryRoundObject", CompetitionIconHandler::kRunnerOther, { 0, 0, 0 }, 1.0f);
    icon->countryRoundObject = runner->GetComponent<engine::SpriteRenderer>();
    SceneObject* flag = Layout::AddSprite(root, "countryObject", "", { 0.25f, -0.25f, kOnZ }, kIconScale);
    icon->countryObject = flag->GetComponent<engine::SpriteRenderer>();
    // The flag has no sprite yet, so it stays hidden until there is one to show.
    flag->SetActive(false);
    engine::TextRenderer* me = AddText(root, "textObject", { 0, kMeLabelY, kOnZ }, kMeLabelPixels);
    me->SetText("ME");
    icon->textObject = me->sceneObject();
    me->sceneObject()->SetActive(false);
}

// Returns the row's handler with its handles filled in, but without data: name and score are empty
// and the row still stands at the panel's origin. The world's object tree holds the row; the
// pointer is only borrowed.
CompetitionPlayerItemHandler* CompetitionPopupLayout::BuildRow(SceneObject& panel)
{
    SceneObject* row = engine::World::Create("CompetitionPlayerItem", &panel);
    auto* item = row->AddComponent<CompetitionPlayerItemHandler>();
    SceneObject* card = Layout::AddSliced(*row, "nameBgObject", "Competition/card_user", { -3.6f, 0, 0 }, kCardSize);
    item->nameBgObject = card;
    item->nameBgImage = card->GetComponent<engine::SpriteRenderer>();
    // The shadow is a copy of the name a little down and right, drawn under it.
    item->nameShadowObject = AddText(*card, "nameShadow", { kShadowOffset, -kShadowOffset, kOnZ / 2 }, kRowTextPixels);
    // Both labels come from the same helper, so the shadow's order is lowered explicitly rather
    // than left to the small z difference alone.
    item->nameShadowObject->SetSortingOrder(item->nameShadowObject->sortingOrder() - 1);
    item->nameObject = AddText(*card, "nameObject", { 0, 0, kOnZ }, kRowTextPixels);
    Layout::AddSprite(*row, "iconDisc", "circle", { kIconX, 0, 0 }, kIconDiscScale)
        ->GetComponent<engine::SpriteRenderer>()
        ->SetColor(kLane);
    // The icon gets an object of its own so that its scale does not touch the disc behind it. At
    // 0.5 the flag's offset of 0.25 becomes 0.125 in the row, and its scale of 0.5 becomes 0.25; z
    // stays unscaled, so the layers keep their distance.
    SceneObject* icon = engine::World::Create("competitionIconObject", row);
    icon->transform().SetLocalPosition({ kIconX, 0, kOnZ });
    icon->transform().SetLocalScale({ kIconScale, kIconScale, 1 });
    BuildIcon(*icon);
    item->competitionIconObject = icon->GetComponent<CompetitionIconHandler>();
    item->scoreObject = AddText(*row, "scoreObject", { kScoreX, 0, kOnZ }, kRowTextPixels);
    Layout::AddSliced(*row, "track", "panel_dark", { kLaneX, 0, 0 }, kLaneSize);
    item->endLineObject = Layout::AddSliced(*row, "endLineObject", "button_green", { 2.7f, 0, kOnZ }, { 0.08f, 0.6f });
    // The start position comes from the row handler's constant, so the layout and the handler
    // agree on where the track begins.
    SceneObject* train = Layout::AddSprite(*row, "trainObject", "", { CompetitionPlayerItemHandler::kTrackOriginX, 0, 2 * kOnZ }, 1.0f);
    item->trainObject = train;
    item->trainImageObject = train->GetComponent<engine::SpriteRenderer>();
    item->trainImageObject->SetSprite("Competition/train_user");
    SceneObject* box = Layout::AddSprite(*row, "rewardObject", "icon_gift", { 2.4f, 0, 2 * kOnZ }, 0.8f);
    box->AddComponent<engine::BoxCollider>(Vec3 { 0.8f, 0.8f, 0.1f });
    auto* tap = box->AddComponent<UIItem>();
    // The handler component sits on the row, not on the box, so the click message has to be sent
    // there.
    tap->SetMessageTarget(row);
    tap->SetMessage(UIItemEvent::Click, "OnClickBox");
    box->AddComponent<engine::DragScrollView>();
    item->rewardObject = box;
    // The prize box and the check mark start hidden, so a row that gets no data shows neither.
    box->SetActive(false);
    item->outObject = Layout::AddSprite(*row, "outObject", "icon_check", { 3.2f, 0, kOnZ }, 0.5f);
    item->outObject->SetActive(false);
    return item;
}

// The item's origin is its top edge, because AddItems stacks items downward by height; the title
// and the panel therefore have negative y. The panel is left without rows, and the popup's handler
// calls UpdateContent right after this.
CompetitionItemHandler* CompetitionPopupLayout::BuildItem(SceneObject& content)
{
    SceneObject* object = engine::World::Create("CompetitionItem", &content);
    auto* item = object->AddComponent<CompetitionItemHandler>();
    // Dark on the cream panel.
    item->titleObject = Layout::AddLabel(*object, "titleObject", "", { 0, -0.35f, kOnZ }, kTitlePixels, engine::Color::Black());
    SceneObject* panel = engine::World::Create("panelObject", object);
    panel->transform().SetLocalPosition({ 0, -1.2f, 0 });
    item->panelObject = panel;
    return item;
}

// The button hangs under a plain parent object, which is what the caller gets, so moving or
// destroying that one object takes the button with it.
SceneObject* CompetitionPopupLayout::BuildMore(SceneObject& content)
{
    SceneObject* more = engine::World::Create("MoreBottonItem", &content);
    SceneObject* button = Layout::AddButton(*more, "button", "MORE", { 0, 0 }, "OnClickMore");
    engine::Transform* popup = &content.transform();
    // OnClickMore is answered by the popup's handler, some levels above the content, so the search
    // climbs until it finds that component. Without one it stops at the topmost object, so the
    // target is not null.
    while (popup->parent() && !popup->sceneObject()->GetComponent<CompetitionPopupHandler>())
        popup = popup->parent();
    button->GetComponent<UIItem>()->SetMessageTarget(popup->sceneObject());
    button->AddComponent<engine::DragScrollView>();
    return more;
}

// Runs as the catalog's builder for this popup. The handler must have scrollView and scrollContent
// before OnEnterPopup, which skips the list work when they are missing.
void CompetitionPopupLayout::Build(SceneObject& root)
{
    Layout::AddPanel(root, Layout::kTallPanelSize);
    Layout::AddText(root, "title", "COMPETITIONS", { 0, 4.1f }, 40.0f);
    auto* handler = root.AddComponent<CompetitionPopupHandler>();
    SceneObject* list = engine::World::Create("scrollView", &root);
    list->transform().SetLocalPosition({ 0, kListTop, 0 });
    // Everything under the list is measured in list units from here on: a name card 2.0 wide comes
    // out 1.2 wide in the popup.
    list->transform().SetLocalScale({ kListScale, kListScale, 1 });
    auto* scroll = list->AddComponent<engine::ScrollableArea>();
    scroll->direction = engine::ScrollableArea::Direction::Vertical;
    scroll->visibleAreaLength = kViewLength;
    scroll->viewBreadth = kViewBreadth;
    // The collider is centred on its offset, so shifting it down by half the length makes it cover
    // the view from the list's origin to its lower end.
    list->AddComponent<engine::BoxCollider>(Vec3 { kViewBreadth, kViewLength, 0.1f }, Vec3 { 0, -kViewLength / 2, 0 });
    handler->scrollView = scroll;
    handler->scrollContent = engine::World::Create("scrollContent", scroll->contentContainer());
    Layout::AddButton(root, "close", "CLOSE", { 0, -3.95f }, "OnClickClose", "button_gray");
}

} // namespace Vantrel
