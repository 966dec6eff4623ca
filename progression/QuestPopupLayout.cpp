/*
 * Builds the object trees of the quest popup, its rows and the reward popup, and stores the parts
 * in the handlers' and QuestItem's fields. BuildQuestPopup leaves the list empty;
 * QuestPopupHandler later calls BuildRow for each row it cannot reuse and fills it through SetUp.
 * Buttons are tied to their handlers by method name, as text, so a renamed handler must be renamed
 * here too. RegisterSprites supplies the background names that rows use, so it has to run before a
 * row is drawn. In depth, a larger z lies further back.
 */
#include "progression/QuestPopupLayout.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/DragScrollView.h"
#include "engine/input/ScrollableArea.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextRenderer.h"
#include "progression/QuestItem.h"
#include "progression/QuestPopupHandler.h"
#include "progression/QuestRewardPopupHandler.h"
#include "shell/AppPopupLayout.h"
#include "shell/UIItem.h"

namespace Vantrel {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using Layout = AppPopupLayout;

constexpr Vec2 kTitleAt{0, 4.05f};
constexpr Vec2 kCountAt{2.35f, 4.05f};
constexpr Vec2 kCloseAt{0, -3.95f};
constexpr float kListTop = 3.0f;
// Half of the 2.8 row pitch, so 1.4 list units.
constexpr float kHalfRow = QuestPopupHandler::ITEM_GAP_Y / 2;
constexpr float kRowsZ = -1.0f;
constexpr float kTitlePixels = 44.0f;
constexpr float kCountPixels = 26.0f;
constexpr float kRewardRootScale = 0.35f;
// The reward shape and its glow stand a little above the middle, so that a three-row shape
// clears both the title and the OK button.
constexpr float kRewardRow = 0.2f;
constexpr float kShineAbove = 0.1f;

// Row parts, in list units.
constexpr Vec2 kRowSize{13.4f, 2.6f};
// Larger than the row by 0.3 across and 0.2 down, so it shows as a rim of 0.15 at the sides and
// 0.1 above and below. Its height equals the row pitch, so neighbouring outlines meet without
// overlapping.
constexpr Vec2 kOutlineSize{13.7f, 2.8f};
constexpr Vec2 kHolderSize{2.2f, 2.2f};
constexpr Vec2 kActionSize{2.8f, 1.2f};
constexpr Vec2 kBarSize{1.68f, 0.3f};
constexpr float kTitleSize = 0.55f;
constexpr float kDescSize = 0.4f;
constexpr float kActionTextSize = 0.45f;
// The row's backing sprites are spread around this depth, behind the texts at 0 and the touchable
// parts at kOnRowZ.
constexpr float kBackZ = 0.2f;
constexpr float kOnRowZ = -0.1f;
// Texts draw above the row sprites they sit on.
constexpr int kTextSortingOrder = 1;
const engine::Color kOutlineColour{1.0f, 0.8f, 0.2f, 1};
// Nearly transparent, so the mask only lightens the row beneath it.
const engine::Color kMaskColour{1, 1, 1, 0.12f};
const engine::Color kRowText = engine::Color::White();
// A shadow sits a little below right of its text, behind it.
constexpr Vec3 kShadowOffset{0.04f, -0.04f, 0.01f};
const engine::Color kShadowColour{0.05f, 0.05f, 0.1f, 0.8f};
// The bursts of the shape switch: gold when switched on, grey when off.
constexpr int kSwitchBurstCount = 12;
constexpr float kSwitchBurstSeconds = 0.2f;
const engine::Color kActiveBurst{1.0f, 0.85f, 0.3f, 1};
const engine::Color kInactiveBurst{0.7f, 0.7f, 0.75f, 1};

// Pairs of the name a row asks for and the built-in sprite it is made from.
constexpr std::pair<const char*, const char*> kRowSprites[] = {
    {QuestItem::kBlockBg, "panel"},
    {QuestItem::kBlockBgOn, "button_green"},
};

engine::TextRenderer* AddRowText(SceneObject& parent, const std::string& name, Vec3 at, float size,
                                 engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    SceneObject* holder = engine::World::Create(name, &parent);
    holder->transform().SetLocalPosition(at);
    auto* text = holder->AddComponent<engine::TextRenderer>(std::string());
    text->SetSize(size);
    text->SetAnchor(anchor);
    // Alignment follows the anchor: MiddleLeft aligns left, and any other anchor is centred.
    text->SetAlignment(anchor == engine::TextAnchor::MiddleLeft ? engine::TextAlignment::Left
                                                                 : engine::TextAlignment::Center);
    text->SetColor(kRowText);
    text->SetSortingOrder(kTextSortingOrder);
    return text;
}

// A text with its shadow; the shadow is made first so that it draws behind.
engine::TextRenderer* AddShadowedRowText(SceneObject& parent, const std::string& name, Vec3 at, float size,
                                         engine::Handle<engine::TextRenderer>& shadow,
                                         engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    // The shadow goes out through the reference and the main text is returned, so the caller can
    // store both. Whoever changes one text later must change the other as well.
    shadow = AddRowText(parent, name + "Shadow", at + kShadowOffset, size, anchor);
    // Replaces the white that AddRowText gives every text.
    shadow->SetColor(kShadowColour);
    return AddRowText(parent, name, at, size, anchor);
}

engine::ParticleEmitter* AddSwitchBurst(SceneObject& parent, const std::string& name, engine::Color colour) {
    SceneObject* object = engine::World::Create(name, &parent);
    object->transform().SetLocalPosition({0, 0, kOnRowZ});
    auto* burst = object->AddComponent<engine::ParticleEmitter>();
    // Stopped and kept from playing on awake, so that building a row sets off no burst.
    burst->Stop();
    burst->SetPlayOnAwake(false);
    burst->SetLoop(false);
    burst->SetDuration(kSwitchBurstSeconds);
    // Emission is given per second: 12 particles within 0.2 seconds make a rate of 60.
    burst->SetRate(static_cast<float>(kSwitchBurstCount) / kSwitchBurstSeconds);
    burst->SetLifetime(0.5f);
    burst->SetSpeed(0.6f, 1.2f);
    burst->SetSize(0.2f, 0.04f);
    // Ends on the same colour at zero alpha, so particles fade out without changing hue.
    burst->SetColorOverLife(colour, {colour.r, colour.g, colour.b, 0});
    return burst;
}

// A part that sends `method` to the row when touched.
SceneObject* AddAction(SceneObject& row, const std::string& name, const std::string& sprite, const char* method) {
    SceneObject* action = Layout::AddSliced(row, name, sprite, {0, 0, kOnRowZ}, kActionSize);
    // The touch area has the size of the sprite; change both through kActionSize.
    action->AddComponent<engine::BoxCollider>(Vec3{kActionSize.x, kActionSize.y, 0.1f});
    action->AddComponent<engine::DragScrollView>();
    auto* item = action->AddComponent<UIItem>();
    // Clicks go to the row object, where the QuestItem sits, not to the button itself.
    item->SetMessageTarget(&row);
    item->SetMessage(UIItemEvent::Click, method);
    return action;
}

}  // namespace

void QuestPopupLayout::RegisterSprites() {
    for (const auto& [name, builtin] : kRowSprites) {
        // The lambda may run long after this loop, so it copies the source pointer, which points
        // to a string literal and stays valid.
        engine::Sprites::Register(name, [source = builtin] {
            const std::shared_ptr<const engine::Sprite> sprite = engine::Sprites::Get(source);
            // Makes a sprite with its own copy of the image, and carries over the border and pivot
            // so that it is sliced and placed like its source.
            return std::make_shared<engine::Sprite>(std::make_shared<const engine::Image>(sprite->image()),
                                                    sprite->rect(), sprite->pixelsPerUnit(), sprite->pivot(),
                                                    sprite->border());
        });
    }
    // Painted ahead, in frames of their own, so that a first open does not paint them.
    engine::Sprites::PaintAhead(QuestItem::kBlockBg);
    engine::Sprites::PaintAhead("button_red");
}

// Builds one row with its parts in place but with no quest in it. The caller must run SetUp, as
// AddRow does for new and reused rows alike.
QuestItem* QuestPopupLayout::BuildRow(SceneObject& questRoot) {
    SceneObject* row = engine::World::Create("QuestItem", &questRoot);
    auto* item = row->AddComponent<QuestItem>();
    // Back to front the layers are the outline at 0.25, the dark background at 0.2 and the mask at
    // 0.15. Equal depths would leave their order undefined here.
    item->outline = Layout::AddSliced(*row, "outline", "panel", {0, 0, kBackZ + 0.05f}, kOutlineSize, kOutlineColour);
    Layout::AddSliced(*row, "bg", "panel_dark", {0, 0, kBackZ}, kRowSize);
    item->maskBg = Layout::AddSliced(*row, "maskBg", "panel", {0, 0, kBackZ - 0.05f}, kRowSize, kMaskColour);
    SceneObject* badge = engine::World::Create("newBadge", row);
    // The row reaches 6.7 to the left and 1.3 up from its centre, so the star sits just inside the
    // top left corner.
    badge->transform().SetLocalPosition({-6.4f, 1.0f, kOnRowZ});
    badge->AddComponent<engine::SpriteRenderer>("icon_star")->SetColor(kOutlineColour);
    item->newBadge = badge;

    // Title, description and their shadows share this parent, so moving or hiding it takes all
    // four along.
    SceneObject* texts = engine::World::Create("texts", row);
    item->texts = texts;
    item->titleText = AddShadowedRowText(*texts, "title", {0, 0.45f, 0}, kTitleSize, item->titleTextShadow,
                                         engine::TextAnchor::MiddleLeft);
    item->descText = AddShadowedRowText(*texts, "desc", {0, -0.45f, 0}, kDescSize, item->descTextShadow,
                                        engine::TextAnchor::MiddleLeft);
    item->titleText->SetBold(true);
    // The shadow must have the same weight as its text, or the letters would not line up.
    item->titleTextShadow->SetBold(true);

    item->button = AddAction(*row, "button", "button_green", "OnClickGet");
    // This label is fixed, so no handle is kept; the two below start empty and are stored to be
    // written later.
    AddRowText(*item->button, "label", {0, 0, kOnRowZ}, kActionTextSize)->SetText("COLLECT");
    item->videoButton = AddAction(*row, "videoButton", "button_red", "OnClickVideo");
    item->videoButtonText = AddRowText(*item->videoButton, "label", {0, 0, kOnRowZ}, kActionTextSize);
    item->toggle = AddAction(*row, "toggle", "button_gray", "OnClickToggle");
    item->toggleText = AddRowText(*item->toggle, "label", {0, 0, kOnRowZ}, kActionTextSize);

    SceneObject* bar = Layout::AddSliced(*row, "progressBar", "panel", {0, 0, kOnRowZ}, kBarSize);
    item->progressBar = bar;
    // Starts with no width at the bar's left edge, x -0.84.
    SceneObject* fill = Layout::AddSliced(*bar, "progress", "button_green", {-kBarSize.x / 2, 0, kOnRowZ}, {0, kBarSize.y});
    item->progress = fill->GetComponent<engine::SpriteRenderer>();
    // With the pivot on the left edge, widening the fill makes it grow to the right only; a full
    // bar is 1.68 wide.
    item->progress->SetPivot({0, 0.5f});
    item->progressText = AddRowText(*bar, "progressText", {0, -0.5f, kOnRowZ}, kDescSize);

    SceneObject* timer = engine::World::Create("timer", row);
    item->timer = timer;
    item->timerText = AddShadowedRowText(*timer, "timerText", {0, 0, kOnRowZ}, kActionTextSize, item->timerTextShadow);

    SceneObject* holder = Layout::AddSliced(*row, "blockHolder", QuestItem::kBlockBg, {0, 0, kOnRowZ}, kHolderSize);
    item->blockHolder = holder;
    item->blockHolderBG = holder->GetComponent<engine::SpriteRenderer>();
    // Both bursts hang under the holder, so they appear at the shape wherever the holder is moved.
    item->activeEffect = AddSwitchBurst(*holder, "activeEffect", kActiveBurst);
    item->inactiveEffect = AddSwitchBurst(*holder, "inactiveEffect", kInactiveBurst);
    return item;
}

void QuestPopupLayout::BuildQuestPopup(SceneObject& root) {
    Layout::AddPanel(root, Layout::kTallPanelSize);
    Layout::AddText(root, "title", "QUESTS", kTitleAt, kTitlePixels);
    auto* handler = root.AddComponent<QuestPopupHandler>();
    // Shows 0/0 until BuildList writes the real count.
    handler->textAchievedCount = Layout::AddText(root, "textAchievedCount", "0/0", kCountAt, kCountPixels);
    SceneObject* list = engine::World::Create("scrollArea", &root);
    // Puts the view's top edge at 3.0 + 1.4 × 0.42 = 3.588. The rows' root lies 1.4 list units
    // lower, which brings the first row's centre back to kListTop.
    list->transform().SetLocalPosition({0, kListTop + kHalfRow * kListScale, 0});
    list->transform().SetLocalScale({kListScale, kListScale, 1});
    auto* area = list->AddComponent<engine::ScrollableArea>();
    area->direction = engine::ScrollableArea::Direction::Vertical;
    // 16.8 list units show six rows of 2.8, which is 7.056 units in the popup after scaling.
    area->visibleAreaLength = QuestPopupHandler::kVisibleLength;
    area->viewBreadth = kOutlineSize.x;
    // Grabs the list between the rows' buttons, behind the rows.
    list->AddComponent<engine::BoxCollider>(Vec3{kOutlineSize.x, QuestPopupHandler::kVisibleLength, 0.1f},
                                            Vec3{0, -QuestPopupHandler::kVisibleLength / 2, 0});
    handler->scrollArea = area;
    // Row centres start half a row below the view's top edge.
    SceneObject* rows = engine::World::Create("questRoot", area->contentContainer());
    rows->transform().SetLocalPosition({0, -kHalfRow, kRowsZ});
    handler->questRoot = rows;
    // The name must match the one QuestPopupHandler answers in its constructor.
    Layout::AddButton(root, "close", "CLOSE", kCloseAt, "OnClickClose", "button_gray");
}

void QuestPopupLayout::BuildRewardPopup(SceneObject& root) {
    Layout::AddPanel(root);
    auto* handler = root.AddComponent<QuestRewardPopupHandler>();
    // Left empty, as the quest's title is known only when the popup is entered.
    handler->title = Layout::AddText(root, "title", "", {0, 1.55f}, kTitlePixels);
    SceneObject* shine = engine::World::Create("shine", &root);
    // The positive z keeps the glow behind the reward piece.
    shine->transform().SetLocalPosition({0, kRewardRow + kShineAbove, 0.3f});
    shine->transform().SetLocalScale({2.5f, 2.5f, 1});
    shine->AddComponent<engine::SpriteRenderer>("glow");
    // Hidden from the start; the handler's Update switches it on after its delay.
    shine->SetActive(false);
    handler->shine = shine;
    SceneObject* reward = engine::World::Create("rewardRoot", &root);
    reward->transform().SetLocalPosition({0, kRewardRow, 0});
    // The piece keeps its own scale; the root brings play-scene cells to the panel's size.
    reward->transform().SetLocalScale({kRewardRootScale, kRewardRootScale, 1});
    handler->rewardRoot = reward;
    Layout::AddButton(root, "ok", "OK", {0, Layout::kButtonRow}, "OnClickOK");
}

}  // namespace Vantrel
