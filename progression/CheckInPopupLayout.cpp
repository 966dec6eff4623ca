/*
 * Builds the object trees of the two check-in popups and recolours a day cell when its state
 * changes. The builders create named children under the popup's root, aim the touch messages at
 * that root and add the handler component to it last. CheckInHandler then reaches the objects by
 * path, such as Form/Days/Day3, so names and nesting here must change together with its lookups.
 * The icons and amounts in the day cells are left for that handler to fill.
 */
#include "progression/CheckInPopupLayout.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "progression/CheckInHandler.h"
#include "progression/CheckInProgressHandler.h"
#include "progression/CheckInRewardHandler.h"
#include "shell/AppPopupLayout.h"
#include "shell/UIItem.h"

namespace Vantrel {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using Layout = AppPopupLayout;

constexpr Vec2 kTitleAt{0, 4.05f};
constexpr float kTitlePixels = 44.0f;
// Columns are 2.0 apart and rows 1.8, so cells of 1.85 by 1.65 leave gaps of 0.15 both ways.
constexpr float kDayColumns[] = {-2.0f, 0.0f, 2.0f};
constexpr float kDayRows[] = {2.75f, 0.95f};
constexpr Vec2 kDaySize{1.85f, 1.65f};
constexpr Vec2 kDay7Size{5.85f, 1.65f};
constexpr float kDay7Y = -0.85f;
constexpr float kDay7SlotStep = 1.0f;
constexpr float kBoxesY = -2.25f;
constexpr float kBoxStep = 1.1f;
constexpr float kBoxesX = 0.25f;
constexpr float kStripY = -3.05f;
constexpr Vec2 kStripSize{4.4f, 0.28f};
// The strip runs from 0.5 − 2.2 = −1.7 to 2.7, which leaves room for the count at −2.35.
constexpr float kStripX = 0.5f;
constexpr float kCountX = -2.35f;
constexpr float kCloseY = -3.95f;
constexpr float kLabelPixels = 22.0f;
constexpr float kNumPixels = 24.0f;
// In front of the panel, nearer for what lies on top.
constexpr float kCellZ = 0.3f;
// Local to the cell: a negative z comes nearer, a positive one such as kBehindIconZ goes behind.
constexpr float kOnCellZ = -0.05f;
constexpr float kIconScale = 0.75f;
const engine::Color kClaimColour{1.0f, 0.85f, 0.2f, 1};
const engine::Color kRewardIconColour{0.95f, 0.55f, 0.1f, 1};
// Behind a reward icon on the light panel: the icons are white (or their own colours) and read
// on this dark disc as they do on the dark day cells.
const engine::Color kRewardDiscColour{0.13f, 0.18f, 0.33f, 1};
// The disc, in the icon's own units: a little wider than the 64-pixel icon.
constexpr float kRewardDiscScale = 0.84f;
constexpr float kBehindIconZ = 0.01f;
constexpr const char* kDaySprite = "panel_dark";
constexpr const char* kTodaySprite = "button_orange";
constexpr const char* kClaimedSprite = "button_gray";
const engine::Color kClaimedContents{0.85f, 0.85f, 0.85f, 0.55f};

// A cell that sends `method` with itself to the popup's root when touched.
void MakeTouchable(SceneObject& cell, SceneObject& root, Vec2 size, const char* method) {
    // The touch area is given the cell's own size. The target is the root because the handler that
    // answers the method sits there, not on the cell.
    cell.AddComponent<engine::BoxCollider>(Vec3{size.x, size.y, 0.1f});
    auto* item = cell.AddComponent<UIItem>();
    item->SetMessageTarget(&root);
    item->SetMessage(UIItemEvent::Click, method);
}

// The three states share one place at the top of the cell, so they overlap until ShowDayState
// leaves just one of them on.
void AddDayStates(SceneObject& cell, const std::string& caption, float top) {
    Layout::AddLabel(cell, "Uncheck", caption, {0, top, kOnCellZ}, kLabelPixels, engine::Color(0.8f, 0.8f, 0.85f, 1));
    Layout::AddLabel(cell, "Cancheck", "CLAIM", {0, top, kOnCellZ}, kLabelPixels, engine::Color::White())->SetBold(true);
    SceneObject* checked = Layout::AddSprite(cell, "Checked", "icon_check", {0, top, 2 * kOnCellZ}, 0.6f);
    checked->GetComponent<engine::SpriteRenderer>()->SetColor({0.35f, 0.85f, 0.35f, 1});
}

// A reward's icon in its own colours on a dark disc that comes and goes with it.
void AddRewardIcon(SceneObject& slot, Vec3 at, float scale) {
    // The disc is a child of Img, so it is hidden and scaled with the icon: at a scale of 1.3 it
    // is drawn at 1.3 × 0.84 = 1.092.
    SceneObject* img = Layout::AddSprite(slot, "Img", "", at, scale);
    Layout::AddSprite(*img, "Disc", "circle", {0, 0, kBehindIconZ}, kRewardDiscScale)
        ->GetComponent<engine::SpriteRenderer>()
        ->SetColor(kRewardDiscColour);
}

}  // namespace

// Every look is set in full, also back to white and opaque, because a cell claimed in one run is
// waiting again in the next.
void CheckInPopupLayout::ShowDayLook(SceneObject& cell, DayLook look) {
    if (auto* ground = cell.GetComponent<engine::SpriteRenderer>()) {
        ground->SetSprite(look == DayLook::Today ? kTodaySprite : look == DayLook::Claimed ? kClaimedSprite : kDaySprite);
    }
    // A claimed day's rewards fade behind its tick.
    const engine::Color contents = look == DayLook::Claimed ? kClaimedContents : engine::Color::White();
    // Days 1 to 6 hold an Image and day 7 holds Imgs, so the other name is skipped. The tick lies
    // outside both and keeps its colour.
    for (const char* part : {"Image", "Imgs"}) {
        engine::Transform* found = cell.transform().Find(part);
        if (!found) continue;
        for (auto* sprite : found->sceneObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->SetColor(contents);
        for (auto* text : found->sceneObject()->GetComponentsInChildren<engine::TextRenderer>(true)) {
            // A sprite takes the whole tint, but a text keeps its own colour and follows the state
            // in its alpha alone.
            engine::Color colour = text->color();
            colour.a = contents.a;
            text->SetColor(colour);
        }
    }
}

void CheckInPopupLayout::BuildDay(SceneObject& days, SceneObject& root, int day) {
    // The day must be 1 to 6, since the index goes unchecked into the tables: day 5 gives index 4,
    // so column 1 (x 0) and row 1 (y 0.95).
    const int index = day - 1;
    const Vec3 at{kDayColumns[index % 3], kDayRows[index / 3], 0};
    SceneObject* cell = Layout::AddSliced(days, "Day" + std::to_string(day), kDaySprite, at, kDaySize);
    MakeTouchable(*cell, root, kDaySize, "OnDayClick");
    AddDayStates(*cell, "DAY " + std::to_string(day), 0.55f);
    SceneObject* image = Layout::AddSprite(*cell, "Image", "", {0, -0.05f, kOnCellZ}, kIconScale);
    // A child of the scaled icon: 24 / 0.75 = 32 pixels shrink back to 24, and the offset of −0.75
    // becomes about −0.56 in the cell.
    Layout::AddLabel(*image, "Text", "", {0, -0.75f, kOnCellZ}, kNumPixels / kIconScale);
}

void CheckInPopupLayout::BuildDay7(SceneObject& form, SceneObject& root) {
    SceneObject* cell = Layout::AddSliced(form, "Day7", kDaySprite, {0, kDay7Y, kCellZ}, kDay7Size);
    MakeTouchable(*cell, root, kDay7Size, "OnDayClick");
    AddDayStates(*cell, "DAY 7", 0.55f);
    SceneObject* imgs = engine::World::Create("Imgs", cell);
    imgs->transform().SetLocalPosition({0, -0.15f, kOnCellZ});
    // ShowDayRewards takes each child of Imgs for a slot, so nothing else may be added under it.
    const int slots = static_cast<int>(DailyRewardsSummary::kDay7Count);
    for (int i = 0; i < slots; ++i) {
        SceneObject* slot = engine::World::Create("Img" + std::to_string(i + 1), imgs);
        // Centres the slots on their parent: five of them stand at −2, −1, 0, 1 and 2.
        slot->transform().SetLocalPosition({(i - (slots - 1) / 2.0f) * kDay7SlotStep, 0, 0});
        Layout::AddSprite(*slot, "Image", "", {0, 0.05f, 0}, 0.6f);
        // Beside Image here, not under it as in the single days, so the icon's scale does not
        // touch the text.
        Layout::AddLabel(*slot, "Text", "", {0, -0.5f, 0}, kLabelPixels);
    }
}

void CheckInPopupLayout::BuildTotal(SceneObject& form, SceneObject& root) {
    SceneObject* total = engine::World::Create("Total", &form);
    total->transform().SetLocalPosition({0, 0, kCellZ});
    SceneObject* hor = engine::World::Create("Hor", total);
    hor->transform().SetLocalPosition({kBoxesX, kBoxesY, 0});
    for (int box = 1; box <= CheckInData::BOX_COUNT; ++box) {
        SceneObject* cell = engine::World::Create("Box" + std::to_string(box), hor);
        // 3 is the middle one of five: box 1 stands at −2.2 and box 5 at 2.2. Another BOX_COUNT
        // needs another middle.
        cell->transform().SetLocalPosition({(box - 3) * kBoxStep, 0, 0});
        MakeTouchable(*cell, root, {0.9f, 0.9f}, "OnBoxClick");
        // Larger than the gift and behind it, so the star shows around a box that can be claimed.
        SceneObject* light = Layout::AddSprite(*cell, "Light", "icon_star", {0, 0, 0.02f}, 1.2f);
        light->GetComponent<engine::SpriteRenderer>()->SetColor(kClaimColour);
        Layout::AddSprite(*cell, "Gift", "icon_gift", {0, 0, 0}, 0.7f)->GetComponent<engine::SpriteRenderer>()->SetColor(
            kRewardIconColour);
        Layout::AddLabel(*cell, "Day", std::to_string(CheckInData::BoxTotal(box)), {0, -0.5f, -0.01f}, 18.0f, engine::Color::Black());
    }
    SceneObject* strip = Layout::AddSliced(*total, "Progress", "panel_dark", {kStripX, kStripY, 0}, kStripSize);
    // Starts with no width at the strip's left edge, −2.2; the pivot on the bar's own left edge
    // makes it grow to the right only.
    SceneObject* red = Layout::AddSliced(*strip, "red", "button_red", {-kStripSize.x / 2, 0, -0.01f}, {0, kStripSize.y});
    red->GetComponent<engine::SpriteRenderer>()->SetPivot({0, 0.5f});
    // Its setProgress finds the bar by the name "red" and draws nothing without it.
    strip->AddComponent<CheckInProgressHandler>();
    SceneObject* start = engine::World::Create("Start", total);
    start->transform().SetLocalPosition({kCountX, kStripY, 0});
    Layout::AddLabel(*start, "TextNum", "0", {0, 0, 0}, 30.0f, engine::Color::Black());
}

void CheckInPopupLayout::BuildCheckInPopup(SceneObject& root) {
    Layout::AddPanel(root, Layout::kTallPanelSize);
    Layout::AddText(root, "title", "DAILY CHECK-IN", kTitleAt, kTitlePixels);
    SceneObject* form = engine::World::Create("Form", &root);
    SceneObject* days = engine::World::Create("Days", form);
    // Days and Total carry kCellZ for their children; Day7 hangs straight under Form and has it in
    // its own position.
    days->transform().SetLocalPosition({0, 0, kCellZ});
    for (int day = 1; day <= CheckInHandler::kSingleDays; ++day) BuildDay(*days, root, day);
    BuildDay7(*form, root);
    BuildTotal(*form, root);
    Layout::AddButton(root, "close", "CLOSE", {0, kCloseY}, "OnClickClose", "button_gray");
    // Added last, so that the objects are in place when the handler refreshes the view.
    root.AddComponent<CheckInHandler>();
}

void CheckInPopupLayout::BuildRewardPopup(SceneObject& root) {
    Layout::AddPanel(root);
    Layout::AddText(root, "title", "YOUR REWARD", {0, 1.55f}, kTitlePixels);
    SceneObject* form = engine::World::Create("Form", &root);
    form->transform().SetLocalPosition({0, 0, kCellZ});
    SceneObject* single = engine::World::Create("SingleReward", form);
    AddRewardIcon(*single, {0, 0.35f, 0}, 1.3f);
    Layout::AddLabel(*single, "Num", "", {0, -0.45f, 0}, 40.0f, engine::Color::Black());
    SceneObject* day7 = engine::World::Create("Day7Rewards", form);
    // Three slots over two, each row centred on x 0; the first row is at y 0.75 and the second at
    // 0.75 − 1.05 = −0.3.
    const std::pair<const char*, std::vector<float>> rows[] = {{"Row1", {-1.5f, 0, 1.5f}}, {"Row2", {-0.75f, 0.75f}}};
    float rowY = 0.75f;
    for (const auto& [rowName, columns] : rows) {
        SceneObject* row = engine::World::Create(rowName, day7);
        row->transform().SetLocalPosition({0, rowY, 0});
        for (std::size_t i = 0; i < columns.size(); ++i) {
            SceneObject* slot = engine::World::Create("R" + std::to_string(i + 1), row);
            slot->transform().SetLocalPosition({columns[i], 0, 0});
            AddRewardIcon(*slot, {0, 0.1f, 0}, 0.7f);
            Layout::AddLabel(*slot, "Num", "", {0, -0.38f, 0}, 24.0f, engine::Color::Black());
        }
        rowY -= 1.05f;
    }
    SceneObject* tip = Layout::AddButton(*form, "CloseTip", "OK", {0, Layout::kButtonRow - 0.2f}, "ClosePopup");
    // The button hangs under Form, so its message is aimed explicitly at the root, where the
    // handler is added.
    tip->GetComponent<UIItem>()->SetMessageTarget(&root);
    root.AddComponent<CheckInRewardHandler>();
}

}  // namespace Vantrel
