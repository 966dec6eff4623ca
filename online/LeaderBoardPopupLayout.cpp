#include "online/LeaderBoardPopupLayout.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/InputField.h"
#include "engine/input/ScrollableArea.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextRenderer.h"
#include "online/LeaderBoardBtnClickListener.h"
#include "online/LeaderBoardInnerPanel.h"
#include "online/LeaderBoardItem.h"
#include "online/LeaderBoardLoading.h"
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

constexpr Vec2 kTabSize{ 2.5f, 0.7f };
constexpr Vec2 kRowSize{ 5.6f, 0.9f };
constexpr float kTitleY = 4.05f;
constexpr float kDateTabsY = 3.25f;
constexpr float kScopeTabsY = 2.4f;
constexpr float kTabX = 1.35f;
constexpr float kRowsTop = 1.9f;
// Down to just above the panel's bottom edge.
constexpr float kViewLength = 6.2f;
constexpr Vec2 kNameBoxSize{ 4.4f, 0.8f };
constexpr float kNamePixels = 30.0f;
constexpr float kOnZ = -0.05f;
constexpr float kTabPixels = 26.0f;
constexpr float kRowPixels = 26.0f;
constexpr float kMedalScale = 0.45f;
constexpr float kFlagScale = 0.4f;

constexpr std::pair<const char*, const char*> kSprites[] = {
    { LeaderBoardInnerPanel::kDateOn, "button_green" },
    { LeaderBoardInnerPanel::kDateOff, "button_gray" },
    { LeaderBoardInnerPanel::kLocalOn, "button_green" },
    { "Image/leaderboard/lb_rank_1", "icon_star" },
    { "Image/leaderboard/lb_rank_2", "icon_star" },
    { "Image/leaderboard/lb_rank_3", "icon_star" },
};

engine::TextRenderer* AddText(SceneObject& parent, const std::string& name, const std::string& text, Vec3 at,
    float pixels, engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter)
{
    engine::TextRenderer* label = Layout::AddText(parent, name, text, { at.x, at.y }, pixels);
    label->sceneObject()->transform().SetLocalPosition(at);
    label->SetAnchor(anchor);
    if (anchor == engine::TextAnchor::MiddleLeft)
        label->SetAlignment(engine::TextAlignment::Left);
    if (anchor == engine::TextAnchor::MiddleRight)
        label->SetAlignment(engine::TextAlignment::Right);
    return label;
}

// A touchable object whose click the listener reads by the object's name.
void Listen(SceneObject& object, LeaderBoardInnerPanel& panel, Vec2 size)
{
    object.AddComponent<engine::BoxCollider>(Vec3{ size.x, size.y, 0.1f });
    auto* listener = object.AddComponent<LeaderBoardBtnClickListener>();
    listener->innerPanel = &panel;
    auto* item = object.AddComponent<UIItem>();
    item->SetMessageTarget(&object);
    item->SetMessage(UIItemEvent::Click, "OnClick");
}

void BuildTabs(SceneObject& root, LeaderBoardInnerPanel& panel)
{
    SceneObject* today = Layout::AddSliced(root, "TodayBtn", LeaderBoardInnerPanel::kDateOn, { -kTabX, kDateTabsY, 0 }, kTabSize);
    Listen(*today, panel, kTabSize);
    AddText(root, "TodayText", "TODAY", { -kTabX, kDateTabsY, kOnZ }, kTabPixels);
    SceneObject* total = Layout::AddSliced(root, "TotalBtn", LeaderBoardInnerPanel::kDateOff, { kTabX, kDateTabsY, 0 }, kTabSize);
    Listen(*total, panel, kTabSize);
    AddText(root, "TotalText", "ALL TIME", { kTabX, kDateTabsY, kOnZ }, kTabPixels);
    panel.todayBtn = today;
    panel.totalBtn = total;

    SceneObject* local = engine::World::Create("LocalBoard", &root);
    panel.localBoard = local;
    panel.worldImageObj = Layout::AddSliced(*local, "WorldBtn", LeaderBoardInnerPanel::kLocalOn, { -kTabX, kScopeTabsY, 0 }, kTabSize);
    panel.countryImageObj = Layout::AddSliced(*local, "CountryBtn", LeaderBoardInnerPanel::kLocalOn, { kTabX, kScopeTabsY, 0 }, kTabSize);
    const std::pair<const char*, engine::Handle<engine::TextRenderer>*> captions[] = {
        { "WorldText", &panel.worldText }, { "WorldUnselectText", &panel.worldUnselectText },
        { "CountryText", &panel.countryText }, { "CountryUnselectText", &panel.countryUnselectText },
    };
    for (std::size_t i = 0; i < std::size(captions); ++i) {
        const float x = i < 2 ? -kTabX : kTabX;
        const std::string caption = i < 2 ? "WORLD" : "COUNTRY";
        engine::TextRenderer* text = AddText(*local, captions[i].first, caption, { x, kScopeTabsY, kOnZ }, kTabPixels);
        Listen(*text->sceneObject(), panel, kTabSize);
        *captions[i].second = text;
    }
}

void BuildStates(SceneObject& root, LeaderBoardInnerPanel& panel)
{
    SceneObject* loading = engine::World::Create("loadingImg", &root);
    loading->transform().SetLocalPosition({ 0, 0, kOnZ });
    loading->AddComponent<engine::SpriteRenderer>(LeaderBoardLoadingFrames::FrameName(1));
    loading->AddComponent<LeaderBoardLoading>();
    loading->SetActive(false);
    panel.loadingImg = loading;
    panel.loadingText = AddText(root, "loadingText", "Loading...", { 0, -0.8f, kOnZ }, kRowPixels)->sceneObject();
    panel.loadingText->SetActive(false);
    panel.errorText = AddText(root, "errorText", "Network error, please try again", { 0, 0.4f, kOnZ }, kRowPixels)->sceneObject();
    panel.retryButton = Layout::AddButton(root, "retryButton", "RETRY", { 0, -0.6f }, "onClickRetry");
    panel.errorText->SetActive(false);
    panel.retryButton->SetActive(false);

    SceneObject* editor = engine::World::Create("editNamePopup", &root);
    editor->transform().SetLocalPosition({ 0, 0, -0.4f });
    Layout::AddPanel(*editor);
    Layout::AddText(*editor, "title", "CHOOSE YOUR NAME", { 0, 1.3f }, 34.0f);
    SceneObject* input = Layout::AddSliced(*editor, "editNameInput", "panel_dark", { 0, 0.2f, kOnZ }, kNameBoxSize);
    input->AddComponent<engine::BoxCollider>(Vec3{ kNameBoxSize.x, kNameBoxSize.y, 0.1f });
    auto* field = input->AddComponent<engine::InputField>();
    field->textComponent = AddText(*input, "text", "", { 0, 0, kOnZ }, kNamePixels);
    field->placeholder = "Tap to type a name";
    field->characterLimit = LeaderBoardPopupLayout::kNameLimit;
    engine::Handle<LeaderBoardInnerPanel> owner(&panel);
    field->onEndEdit = [owner](const std::string& text) {
        if (owner)
            owner->onEndEditName(text);
    };
    panel.editNameInput = field;
    SceneObject* confirm = Layout::AddButton(*editor, "confirm", "OK", { 0, Layout::kButtonRow }, "onClickConfirmName");
    confirm->GetComponent<UIItem>()->SetMessageTarget(&root);
    editor->SetActive(false);
    panel.editNamePopup = editor;
}

} // namespace

void LeaderBoardPopupLayout::Register()
{
    for (const auto& [name, builtin] : kSprites) {
        engine::Sprites::Register(name, [source = builtin] {
            const std::shared_ptr<const engine::Sprite> sprite = engine::Sprites::Get(source);
            return std::make_shared<engine::Sprite>(std::make_shared<const engine::Image>(sprite->image()),
                sprite->rect(), sprite->pixelsPerUnit(), sprite->pivot(), sprite->border());
        });
    }
    ScreenCatalog::Add(ScreenKind::Popup, LeaderBoardInnerPanel::kPopupName, Build);
}

LeaderBoardItem* LeaderBoardPopupLayout::BuildRow(SceneObject& content)
{
    SceneObject* row = Layout::AddSliced(content, "LeaderBoardItem", "panel_dark", { 0, 0, 0 }, kRowSize);
    auto* item = row->AddComponent<LeaderBoardItem>();
    item->orderTv = AddText(*row, "orderTv", "", { -2.3f, 0, kOnZ }, kRowPixels);
    item->orderTv->SetColor(engine::Color::White());
    SceneObject* medal = engine::World::Create("orderImg", row);
    medal->transform().SetLocalPosition({ -2.3f, 0, kOnZ });
    medal->transform().SetLocalScale({ kMedalScale, kMedalScale, 1 });
    item->orderImg = medal->AddComponent<engine::SpriteRenderer>("icon_star");
    SceneObject* flag = engine::World::Create("countryFlag", row);
    flag->transform().SetLocalPosition({ -1.6f, 0, kOnZ });
    flag->transform().SetLocalScale({ kFlagScale, kFlagScale, 1 });
    item->countryFlag = flag->AddComponent<engine::SpriteRenderer>("");
    item->userNameTv = AddText(*row, "userNameTv", "", { -1.2f, 0, kOnZ }, kRowPixels, engine::TextAnchor::MiddleLeft);
    item->userNameTv->SetColor(engine::Color::White());
    item->scoreTv = AddText(*row, "scoreTv", "", { 2.6f, 0, kOnZ }, kRowPixels, engine::TextAnchor::MiddleRight);
    item->scoreTv->SetColor(engine::Color::White());
    return item;
}

void LeaderBoardPopupLayout::Build(SceneObject& root)
{
    Layout::AddPanel(root, Layout::kTallPanelSize);
    Layout::AddText(root, "title", "LEADERBOARD", { 0, kTitleY }, 40.0f);
    auto* handler = root.AddComponent<LeaderBoardPopupHandler>();
    SceneObject* holder = engine::World::Create("LeaderBoardInnerPanel", &root);
    holder->SetActive(false);
    auto* panel = holder->AddComponent<LeaderBoardInnerPanel>();
    BuildTabs(*holder, *panel);
    SceneObject* ranks = engine::World::Create("rankPanel", holder);
    ranks->transform().SetLocalPosition({ 0, kRowsTop, 0 });
    panel->rankPanel = ranks;
    SceneObject* view = engine::World::Create("ScrollView", ranks);
    auto* scroll = view->AddComponent<engine::ScrollableArea>();
    scroll->direction = engine::ScrollableArea::Direction::Vertical;
    scroll->visibleAreaLength = kViewLength;
    scroll->viewBreadth = kRowSize.x;
    view->AddComponent<engine::BoxCollider>(Vec3{ kRowSize.x, kViewLength, 0.1f }, Vec3{ 0, -kViewLength / 2, 0 });
    panel->scrollView = scroll;
    panel->scrollContent = engine::World::Create("ScrollContent", scroll->contentContainer());
    BuildStates(*holder, *panel);
    SceneObject* close = Layout::AddSliced(*holder, "CloseBtn", "button_red", { 2.65f, kTitleY + 0.35f, kOnZ }, { 0.6f, 0.6f });
    AddText(*close, "x", "X", { 0, 0, kOnZ }, kTabPixels)->SetColor(engine::Color::White());
    Listen(*close, *panel, { 0.6f, 0.6f });
    handler->innerPanel = holder;
}

} // namespace Vantrel
