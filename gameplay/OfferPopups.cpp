/*
 * Builds the object trees of the two offer popups in code and wires their handlers' fields.
 * Register gives the catalogue a builder for each popup name; a builder puts the handler on the
 * root, adds the panel and the contents, and stores the objects the handler will need. Buttons
 * name the handler method they call as a string, so those strings must match the names the
 * handlers answer in their constructors.
 */
#include "gameplay/OfferPopups.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "gameplay/MagicBlockPopupHandler.h"
#include "gameplay/MorePropsPopupHandler.h"
#include "shell/AppPopupLayout.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"
#include "shell/UIItem.h"

namespace Vantrel {

namespace {

using engine::SceneObject;
using Layout = AppPopupLayout;

constexpr float kTitlePixels = 40.0f;
constexpr engine::Vec2 kMorePropsPanel{5.8f, 6.8f};
constexpr engine::Vec2 kMorePropsTitleAt{0, 1.5f};
// The backdrop has a centred pivot, so it reaches 2.4 above and below its origin; the close button
// at -2.85 therefore sits below it.
constexpr engine::Vec2 kContentSize{5.2f, 4.8f};
constexpr float kContentZ = 0.4f;
constexpr float kCloseRow = -2.85f;
constexpr engine::Vec2 kMagicTitleAt{0, 1.15f};
constexpr engine::Vec2 kMagicNoteAt{0, 0.05f};
// Centred on the note's anchor: it starts at -2.5 and is 5.0 wide, so it ends at 2.5, and
// vertically it runs from -0.4 to 0.4.
constexpr engine::Rect kMagicNoteBox{-2.5f, -0.4f, 5.0f, 0.8f};
constexpr float kNotePixels = 26.0f;
const engine::Color kNoteColour{0.30f, 0.32f, 0.40f, 1.0f};
constexpr const char* kMagicNote = "The magic block empties the cells\nit is dropped on.";
constexpr float kButtonLeft = -1.3f;
constexpr float kButtonRight = 1.3f;

// A button of a page whose click reaches the popup's handler on the root.
void AddPageButton(SceneObject& page, SceneObject& root, const char* name, const char* label, float x,
                   const char* method, const char* sprite) {
    SceneObject* button = Layout::AddButton(page, name, label, {x, Layout::kButtonRow}, method, sprite);
    // The button is a child of the page, but the handler is a component of the root, so the click
    // has to be aimed there.
    button->GetComponent<UIItem>()->SetMessageTarget(&root);
}

// Both magic pages share this layout and differ in title, accept label and video mark. Their
// accept buttons send the same OnClickWatch, so the handler does not learn from the click which
// page was showing.
SceneObject* AddMagicPage(SceneObject& root, const char* name, const char* text, const char* acceptLabel,
                          bool byVideo) {
    SceneObject* page = engine::World::Create(name, &root);
    Layout::AddText(*page, "title", text, kMagicTitleAt, kTitlePixels);
    engine::TextRenderer* note = Layout::AddText(*page, "note", kMagicNote, kMagicNoteAt, kNotePixels);
    note->SetColor(kNoteColour);
    note->SetBox(kMagicNoteBox);
    note->SetBestFit(true);
    AddPageButton(*page, root, "noThanks", "NO THANKS", kButtonLeft, "OnClickNoThanks", "button_gray");
    AddPageButton(*page, root, "watch", acceptLabel, kButtonRight, "OnClickWatch", "button_green");
    // Finds the accept button by the name it was given just above; renaming one means renaming the
    // other.
    if (byVideo) Layout::AddVideoMark(*page->transform().Find("watch")->sceneObject());
    return page;
}

SceneObject* AddScrollContent(SceneObject& root) {
    SceneObject* view = engine::World::Create("scrollView", &root);
    SceneObject* content = engine::World::Create("content", view);
    // The popup's ScrollToTop resets x and y at each entry but keeps z, so the depth set here
    // lasts.
    content->transform().SetLocalPosition({0, 0, kContentZ});
    auto* backdrop = content->AddComponent<engine::SpriteRenderer>("panel_dark");
    backdrop->SetDrawMode(engine::SpriteDrawMode::Sliced);
    backdrop->SetSize(kContentSize);
    // A centred pivot puts the content's origin in the middle of its rectangle, so its top lies
    // half its height above that origin.
    backdrop->SetPivot({0.5f, 0.5f});
    return content;
}

}  // namespace

void OfferPopups::BuildMorePropsPopup(SceneObject& root) {
    auto* handler = root.AddComponent<MorePropsPopupHandler>();
    Layout::AddPanel(root, kMorePropsPanel);
    SceneObject* content = AddScrollContent(root);
    handler->scrollContent = content;
    // AddScrollContent returns only the content, so the view is reached as its parent.
    handler->scrollView = content->transform().parent()->sceneObject();
    Layout::AddText(root, "title", "Out of boosters?\nWatch a video for more!", kMorePropsTitleAt, kTitlePixels)
        ->SetColor(engine::Color::White());
    Layout::AddButton(root, "close", "CLOSE", {0, kCloseRow}, "OnClickClose", "button_gray");
}

void OfferPopups::BuildMagicBlockPopup(SceneObject& root) {
    auto* handler = root.AddComponent<MagicBlockPopupHandler>();
    Layout::AddPanel(root);
    handler->cam = Scene::GetCamera(&root);
    handler->curtain = Scene::GetCurtain(&root);
    // Both pages are created up front; the handler's OnEnterPopup decides which of them is shown.
    handler->tryUI = AddMagicPage(root, "tryUI", "Try the magic block\nfor free!", "TRY", false);
    handler->watchUI = AddMagicPage(root, "watchUI", "Watch a video\nfor a magic block?", "WATCH", true);
}

// The names come from the handlers, so the catalogue entry and the name each handler closes itself
// by cannot drift apart.
void OfferPopups::Register() {
    ScreenCatalog::Add(ScreenKind::Popup, MorePropsPopupHandler::kPopupName, BuildMorePropsPopup);
    ScreenCatalog::Add(ScreenKind::Popup, MagicBlockPopupHandler::kPopupName, BuildMagicBlockPopup);
}

}  // namespace Vantrel
