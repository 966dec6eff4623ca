/*
 * Assembles the leaderboard popup in code and wires it to LeaderBoardInnerPanel. Build makes the
 * page, then an inactive holder carrying the panel component, then the tabs, the rows view, the
 * status views and the close button under that holder. The builders store the objects the panel
 * works with in its fields. Clicks on the tabs and the close button go to a listener on the
 * touched object, while the retry and confirm buttons send named messages. Register puts Build in
 * the screen catalog, which has to happen before the popup can be found there.
 */
#include "online/LeaderBoardPopupLayout.h"

#include <string>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/InputField.h"
#include "engine/input/ScrollableArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextRenderer.h"
#include "online/LeaderBoardBtnClickListener.h"
#include "online/LeaderBoardInnerPanel.h"
#include "online/LeaderBoardItem.h"
#include "online/LeaderBoardLoading.h"
#include "online/LeaderBoardLoadingFrames.h"
#include "online/LeaderBoardPopupHandler.h"
#include "shell/AppPopupLayout.h"
#include "shell/ScreenCatalog.h"
#include "shell/UIItem.h"

namespace Vantrel {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using Layout = AppPopupLayout;

// With centres at 1.35 to either side, a tab 2.5 wide spans 0.1 to 2.6 on its half. That leaves a
// gap of 0.2 between the pair and keeps both within the 5.6 wide rows.
constexpr Vec2 kTabSize{ 2.5f, 0.7f };
// Inside the tab's rounded rim.
constexpr Vec2 kCaptionSize{ kTabSize.x - 0.4f, kTabSize.y - 0.2f };
constexpr Vec2 kRowSize{ 5.6f, 0.9f };
constexpr float kTitleY = 4.05f;
constexpr float kDateTabsY = 3.25f;
constexpr float kScopeTabsY = 2.4f;
constexpr float kTabX = 1.35f;
constexpr float kRowsTop = 1.9f;
// Also feeds the view length: 1.9 + 3.95 - 0.1 gives 5.75, less half the button's height, so a
// lower close button makes a longer list.
constexpr float kCloseY = -3.95f;
// Down to just above the close button.
constexpr float kViewLength = kRowsTop - (kCloseY + Layout::kButtonSize.y / 2) - 0.1f;
constexpr float kCloseLabelPixels = 30.0f;
constexpr Vec2 kNameBoxSize{ 4.4f, 0.8f };
constexpr float kNamePixels = 30.0f;
// Captions and pictures stand this far in front of what they lie on; kBehindZ sets the scope tabs'
// bases back by the same distance.
constexpr float kOnZ = -0.05f;
constexpr float kBehindZ = 0.05f;
// Above the page's own sprites (0) and texts (1).
constexpr int kEditorAbove = 2;
constexpr float kTabPixels = 26.0f;
// Sizes the loading and error texts too, so a change made for the rows reaches them.
constexpr float kRowPixels = 26.0f;
constexpr float kMedalScale = 0.9f;
constexpr float kFlagScale = 0.4f;

// A white text: on the tabs, the rows and the buttons.
engine::TextRenderer* AddText(SceneObject& parent, const std::string& name, const std::string& text, Vec3 at,
    float pixels, engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter)
{
    engine::TextRenderer* label = Layout::AddLabel(parent, name, text, at, pixels, engine::Color::White());
    // The anchor decides which point of the text lies at `at`. Side anchors also get the matching
    // alignment; a centred text keeps what AddLabel gave it.
    label->SetAnchor(anchor);
    if (anchor == engine::TextAnchor::MiddleLeft)
        label->SetAlignment(engine::TextAlignment::Left);
    if (anchor == engine::TextAnchor::MiddleRight)
        label->SetAlignment(engine::TextAlignment::Right);
    return label;
}

// A tab's caption shrinks to fit inside its tab (a country's name can be long).
engine::TextRenderer* AddTabText(SceneObject& parent, const std::string& name, const std::string& text, Vec3 at)
{
    engine::TextRenderer* caption = AddText(parent, name, text, at, kTabPixels);
    // The box is centred on the text's own origin: 2.1 by 0.5, so it runs from -1.05 to 1.05
    // across.
    caption->SetBox(engine::Rect(-kCaptionSize.x / 2, -kCaptionSize.y / 2, kCaptionSize.x, kCaptionSize.y));
    caption->SetBestFit(true);
    return caption;
}

// A touchable object whose click the listener reads by the object's name.
void Listen(SceneObject& object, LeaderBoardInnerPanel& panel, Vec2 size)
{
    object.AddComponent<engine::BoxCollider>(Vec3{ size.x, size.y, 0.1f });
    auto* listener = object.AddComponent<LeaderBoardBtnClickListener>();
    listener->innerPanel = &panel;
    auto* item = object.AddComponent<UIItem>();
    // The message goes to the object itself because the listener that answers it sits there; the
    // listener reaches the panel through innerPanel.
    item->SetMessageTarget(&object);
    item->SetMessage(UIItemEvent::Click, "OnClick");
}

// Today gets the selected picture and the all-time tab the unselected one, so the page starts out
// looking as if today were chosen. The date captions take no clicks; the tab pictures under them
// do.
void BuildTabs(SceneObject& root, LeaderBoardInnerPanel& panel)
{
    SceneObject* today = Layout::AddSliced(root, "TodayBtn", LeaderBoardInnerPanel::kDateOn, { -kTabX, kDateTabsY, 0 }, kTabSize);
    Listen(*today, panel, kTabSize);
    AddTabText(root, "TodayText", "TODAY", { -kTabX, kDateTabsY, kOnZ });
    SceneObject* total = Layout::AddSliced(root, "TotalBtn", LeaderBoardInnerPanel::kDateOff, { kTabX, kDateTabsY, 0 }, kTabSize);
    Listen(*total, panel, kTabSize);
    AddTabText(root, "TotalText", "ALL TIME", { kTabX, kDateTabsY, kOnZ });
    panel.todayBtn = today;
    panel.totalBtn = total;

    // The scope tabs get a parent of their own, so the panel can address the whole line of them
    // through localBoard.
    SceneObject* local = engine::World::Create("LocalBoard", &root);
    panel.localBoard = local;
    // Under each scope tab, the unselected look, so its white caption reads on the panel.
    for (const float x : { -kTabX, kTabX })
        Layout::AddSliced(*local, "ScopeTabBase", LeaderBoardInnerPanel::kDateOff, { x, kScopeTabsY, kBehindZ }, kTabSize);
    panel.worldImageObj = Layout::AddSliced(*local, "WorldBtn", LeaderBoardInnerPanel::kLocalOn, { -kTabX, kScopeTabsY, 0 }, kTabSize);
    panel.countryImageObj = Layout::AddSliced(*local, "CountryBtn", LeaderBoardInnerPanel::kLocalOn, { kTabX, kScopeTabsY, 0 }, kTabSize);
    const std::pair<const char*, engine::Handle<engine::TextRenderer>*> captions[] = {
        { "WorldText", &panel.worldText }, { "WorldUnselectText", &panel.worldUnselectText },
        { "CountryText", &panel.countryText }, { "CountryUnselectText", &panel.countryUnselectText },
    };
    // Entries 0 and 1 share the left tab, 2 and 3 the right one: i = 2 gives "COUNTRY" at x 1.35.
    // Reordering the table breaks this pairing.
    for (std::size_t i = 0; i < std::size(captions); ++i) {
        const float x = i < 2 ? -kTabX : kTabX;
        const std::string caption = i < 2 ? "WORLD" : "COUNTRY";
        engine::TextRenderer* text = AddTabText(*local, captions[i].first, caption, { x, kScopeTabsY, kOnZ });
        // On the scope tabs the captions take the clicks, each with a collider of full tab size,
        // since the pictures were given none. The object names in the table are therefore what the
        // listener reads.
        Listen(*text->sceneObject(), panel, kTabSize);
        *captions[i].second = text;
    }
}

// The spinner, the loading text, the error view and the name editor are built once and left
// inactive; the panel gets a handle to each.
void BuildStates(SceneObject& root, LeaderBoardInnerPanel& panel)
{
    SceneObject* loading = engine::World::Create("loadingImg", &root);
    loading->transform().SetLocalPosition({ 0, 0, kOnZ });
    // Frame 1 is also what LeaderBoardLoading gives while its clock is under 0.25 s, so the
    // picture does not jump when the spinner starts.
    loading->AddComponent<engine::SpriteRenderer>(LeaderBoardLoadingFrames::FrameName(1));
    loading->AddComponent<LeaderBoardLoading>();
    loading->SetActive(false);
    panel.loadingImg = loading;
    panel.loadingText = Layout::AddLabel(root, "loadingText", "Loading...", { 0, -0.8f, kOnZ }, kRowPixels, engine::Color::Black())->sceneObject();
    panel.loadingText->SetActive(false);
    panel.errorText = Layout::AddLabel(root, "errorText", "Network error, please try again", { 0, 0.4f, kOnZ }, kRowPixels, engine::Color::Black())->sceneObject();
    panel.retryButton = Layout::AddButton(root, "retryButton", "RETRY", { 0, -0.6f }, "onClickRetry");
    panel.errorText->SetActive(false);
    panel.retryButton->SetActive(false);

    SceneObject* editor = engine::World::Create("editNamePopup", &root);
    editor->transform().SetLocalPosition({ 0, 0, -0.4f });
    Layout::AddPanel(*editor);
    Layout::AddText(*editor, "title", "CHOOSE YOUR NAME", { 0, 1.3f }, 34.0f);
    SceneObject* input = Layout::AddSliced(*editor, "editNameInput", "panel_dark", { 0, 0.2f, kOnZ }, kNameBoxSize);
    // As large as the visible name box, so the whole box takes the tap.
    input->AddComponent<engine::BoxCollider>(Vec3{ kNameBoxSize.x, kNameBoxSize.y, 0.1f });
    auto* field = input->AddComponent<engine::InputField>();
    field->textComponent = AddText(*input, "text", "", { 0, 0, kOnZ }, kNamePixels);
    field->placeholder = "Tap to type a name";
    field->characterLimit = LeaderBoardPopupLayout::kNameLimit;
    // The callback holds a handle instead of the bare pointer, so an edit that ends after the
    // panel is gone is dropped.
    engine::Handle<LeaderBoardInnerPanel> owner(&panel);
    field->onEndEdit = [owner](const std::string& text) {
        if (owner)
            owner->onEndEditName(text);
    };
    panel.editNameInput = field;
    SceneObject* confirm = Layout::AddButton(*editor, "confirm", "OK", { 0, Layout::kButtonRow }, "onClickConfirmName");
    // The button sits under the editor, but the panel component is on the holder, which is `root`
    // here, so the message is aimed there.
    confirm->GetComponent<UIItem>()->SetMessageTarget(&root);
    // A box over the page: drawn above the rows, the tabs and the spinner.
    for (engine::Renderer* renderer : editor->GetComponentsInChildren<engine::Renderer>(true))
        renderer->SetSortingOrder(renderer->sortingOrder() + kEditorAbove);
    // A child added after the loop above would miss the raised order. A sprite at 0 goes to 2 and
    // a text at 1 to 3, both over the page's texts at 1.
    editor->SetActive(false);
    panel.editNamePopup = editor;
}

} // namespace

// Uses the same popup name that LeaderBoardPopupHandler closes on the back key, so the two stay in
// step.
void LeaderBoardPopupLayout::Register()
{
    ScreenCatalog::Add(ScreenKind::Popup, LeaderBoardInnerPanel::kPopupName, Build);
    // Painted ahead, in frames of their own, so that a first open does not paint them.
    engine::Sprites::PaintAhead(LeaderBoardInnerPanel::kDateOn);
    engine::Sprites::PaintAhead(LeaderBoardInnerPanel::kDateOff);
    for (int frame = 1; frame <= LeaderBoardLoadingFrames::kFrameCount; ++frame) {
        engine::Sprites::PaintAhead(LeaderBoardLoadingFrames::FrameName(frame));
    }
}

// Needs nothing but a parent, so it serves both as the pool's row template and for the player's
// own row. Positions count from the row's centre, whose side edges are at -2.8 and 2.8.
LeaderBoardItem* LeaderBoardPopupLayout::BuildRow(SceneObject& content)
{
    SceneObject* row = Layout::AddSliced(content, "LeaderBoardItem", "panel_dark", { 0, 0, 0 }, kRowSize);
    auto* item = row->AddComponent<LeaderBoardItem>();
    // The rank's number and its medal share the spot at -2.3, half a unit in from the left edge.
    item->orderTv = AddText(*row, "orderTv", "", { -2.3f, 0, kOnZ }, kRowPixels);
    // Empty until a row is filled: the rank's own medal, or none.
    item->orderImg = Layout::AddSprite(*row, "orderImg", "", { -2.3f, 0, kOnZ }, kMedalScale)
                         ->GetComponent<engine::SpriteRenderer>();
    item->countryFlag = Layout::AddSprite(*row, "countryFlag", "", { -1.6f, 0, kOnZ }, kFlagScale)
                            ->GetComponent<engine::SpriteRenderer>();
    // The name grows rightwards from -1.2, while the score is held by its right end at 2.6 and
    // grows leftwards, so a longer score does not cross the row's right edge.
    item->userNameTv = AddText(*row, "userNameTv", "", { -1.2f, 0, kOnZ }, kRowPixels, engine::TextAnchor::MiddleLeft);
    item->scoreTv = AddText(*row, "scoreTv", "", { 2.6f, 0, kOnZ }, kRowPixels, engine::TextAnchor::MiddleRight);
    return item;
}

void LeaderBoardPopupLayout::Build(SceneObject& root)
{
    Layout::AddPanel(root, Layout::kTallPanelSize);
    Layout::AddText(root, "title", "LEADERBOARD", { 0, kTitleY }, 40.0f);
    // The handler sits on the root, not on the holder, because it has to get the enter call while
    // the holder is still inactive.
    auto* handler = root.AddComponent<LeaderBoardPopupHandler>();
    SceneObject* holder = engine::World::Create("LeaderBoardInnerPanel", &root);
    // Turned off before the panel component is added: the panel loads its view on enable, and its
    // fields are empty until the steps below have run.
    holder->SetActive(false);
    auto* panel = holder->AddComponent<LeaderBoardInnerPanel>();
    BuildTabs(*holder, *panel);
    SceneObject* ranks = engine::World::Create("rankPanel", holder);
    // The origin is the list's top edge, so what lies inside extends towards negative y.
    ranks->transform().SetLocalPosition({ 0, kRowsTop, 0 });
    panel->rankPanel = ranks;
    SceneObject* view = engine::World::Create("ScrollView", ranks);
    auto* scroll = view->AddComponent<engine::ScrollableArea>();
    scroll->direction = engine::ScrollableArea::Direction::Vertical;
    scroll->visibleAreaLength = kViewLength;
    scroll->viewBreadth = kRowSize.x;
    // Centred half a view below the origin, the collider covers 0 down to -kViewLength, the
    // stretch the scroll area is given as visible.
    view->AddComponent<engine::BoxCollider>(Vec3{ kRowSize.x, kViewLength, 0.1f }, Vec3{ 0, -kViewLength / 2, 0 });
    panel->scrollView = scroll;
    panel->scrollContent = engine::World::Create("ScrollContent", scroll->contentContainer());
    // The pool calls this when it has no live idle row left, passing the parent for the new one.
    panel->leaderBoardItemViewPool.rowTemplate = BuildRow;
    // Parented to rankPanel and not to the scroll content, so the player's own row stays put while
    // the list moves.
    LeaderBoardItem* own = BuildRow(*ranks);
    own->sceneObject()->SetActive(false);
    panel->myLeaderBoardItem = own;
    BuildStates(*holder, *panel);
    // Closed like every other popup: a grey button at the bottom.
    SceneObject* close = Layout::AddSliced(*holder, "CloseBtn", "button_gray", { 0, kCloseY, Layout::kButtonZ }, Layout::kButtonSize);
    AddText(*close, "label", "CLOSE", { 0, 0, kOnZ }, kCloseLabelPixels);
    Listen(*close, *panel, Layout::kButtonSize);
    // Set last, so the handler can activate the holder only once the wiring is complete.
    handler->innerPanel = holder;
}

} // namespace Vantrel
