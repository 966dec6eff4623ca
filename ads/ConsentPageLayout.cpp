/*
 * Builds the object trees of the consent flow in code: Register hands four builders to the
 * template registry by name, and each one fills the root it is given. A page builder attaches its
 * page component first and lets BuildFrame create the backdrop, frame and board and store the
 * handles in that page. It then adds texts, check rows and buttons whose listeners call back into
 * the page, and finally switches the root off. Drawing follows the hierarchy, so the order of the
 * calls is also the stacking order.
 */
#include "ads/ConsentPageLayout.h"

#include "ads/OptOutAds.h"
#include "ads/TOSKor.h"
#include "ads/TOSWorld.h"
#include "ads/VTConsent.h"
#include "engine/core/Handle.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/UIButton.h"
#include "engine/input/UIToggle.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace Vantrel {

namespace {

using engine::SceneObject;
using engine::TextAnchor;
using engine::Vec2;

const engine::Color kBackdropColour{0, 0, 0, 0.6f};
const engine::Color kBoardColour{0.96f, 0.97f, 1.0f, 1.0f};
const engine::Color kTextDark{0.15f, 0.17f, 0.24f, 1.0f};
const engine::Color kLabelLight = engine::Color::White();
const engine::Color kClear{0, 0, 0, 0};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTopLeft{0, 1};
constexpr float kTitleSize = 40.0f;
constexpr float kBodySize = 24.0f;
constexpr float kButtonLabelSize = 30.0f;
constexpr Vec2 kButtonSize{220, 80};
constexpr Vec2 kCloseSize{60, 60};
constexpr Vec2 kTitleBox{520, 60};
// The board is centred in the outline, which leaves a border of (600 - 580) / 2 = 10 units at the
// sides and (760 - 720) / 2 = 20 at the top and bottom.
constexpr Vec2 kTemplateOutline{600, 760};
constexpr Vec2 kTemplateBoard{580, 720};
constexpr Vec2 kCharactersAt{0, 420};
constexpr Vec2 kCharactersSize{64, 64};
constexpr Vec2 kCheckRowSize{440, 70};
constexpr Vec2 kCheckBoxSize{60, 60};
constexpr Vec2 kCheckMarkSize{48, 48};
constexpr float kCheckLabelGap = 20.0f;
// Close to the board's top right corner at (580 / 2, 720 / 2) = (290, 360). A layout that resizes
// the board has to move the button too, as ApplyCompanyLayout does.
constexpr Vec2 kCloseAt{280, 360};

// The Korean page.
constexpr Vec2 kKorTitleAt{0, 310};
// Body texts are placed by their top left corner, so a width of 500 starting at -250 is centred.
// This one ends at 250 - 280 = -30, above the first check row, whose top edge is at -100 + 35 =
// -65.
constexpr Vec2 kKorTextAt{-250, 250};
constexpr Vec2 kKorTextBox{500, 280};
constexpr float kKorTermsRow = -100;
constexpr float kKorPrivacyRow = -200;
// Holds numbered placeholders {0} to {3}. The page receives the same text as its labelTemplate, so
// the numbers must stay in step with the code that fills them.
constexpr const char* kKorLabelTemplate =
    "{0} asks for your consent to its terms of service\n"
    "and to the collection and use of your personal\n"
    "information as its privacy policy describes:\n"
    "{1}\n\n"
    "Questions: {2}\n"
    "To see or delete your data: {3}";

// The worldwide page (sized for the plain layout).
constexpr Vec2 kWorldTitleAt{0, 200};
// The content reaches from the title's top at 200 + 30 = 230 down to the accept button's bottom at
// -180 - 40 = -220, so a centred board needs a height of at least 460 to hold it.
constexpr Vec2 kWorldTextAt{-250, 150};
constexpr Vec2 kWorldTextBox{500, 140};
constexpr float kWorldLinkRow = -60;
constexpr float kWorldAcceptRow = -180;
// Link buttons are 220 wide, so centres at -125 and 125 leave a gap of 250 - 220 = 30 between
// them.
constexpr float kLinkColumn = 125;
// The panel reaches 130 up and down from the centre; the message takes 100 to 0 and the OK button
// -20 to -100.
constexpr Vec2 kMiniPanelSize{460, 260};
constexpr Vec2 kMiniTextAt{0, 50};
constexpr Vec2 kMiniTextBox{420, 100};
constexpr float kMiniOkRow = -60;

// The targeting-ads page.
constexpr Vec2 kOptTitleAt{0, 260};
constexpr Vec2 kOptTextAt{-250, 210};
constexpr Vec2 kOptTextBox{500, 160};
// The rows must not overlap: the text ends at 210 - 160 = 50, the check row covers 15 to -55, the
// links -80 to -160 and the OK button -190 to -270.
constexpr float kOptToggleRow = -20;
constexpr float kOptLinkRow = -120;
constexpr float kOptOkRow = -230;

// A rectangle of `size` whose pivot sits `at` from the parent's centre.
engine::RectTransform* Place(SceneObject& object, Vec2 at, Vec2 size, Vec2 pivot = kCentre) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    // With both anchors on one point the size delta is the size itself, and the position is an
    // offset from the parent's centre, whatever the parent's size.
    rect->SetAnchors(kCentre, kCentre);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

// A rectangle that fills its parent.
void Fill(SceneObject& object) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with a zero size delta give exactly the parent's rectangle, so
    // children placed from the centre keep the same coordinates as on the parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

engine::UIImage* AddImage(SceneObject& parent, const char* name, const char* sprite, Vec2 at, Vec2 size) {
    SceneObject* child = engine::World::Create(name, &parent);
    Place(*child, at, size);
    auto* image = child->AddComponent<engine::UIImage>(sprite);
    // Sliced suits panels and buttons that are stretched; callers that show an icon set the mode
    // back to Simple.
    image->SetType(engine::SpriteDrawMode::Sliced);
    return image;
}

// A full-screen dimming image that takes every touch.
void AddBackdrop(SceneObject& parent, const char* name) {
    SceneObject* backdrop = engine::World::Create(name, &parent);
    Fill(*backdrop);
    backdrop->AddComponent<engine::UIImage>()->SetColor(kBackdropColour);
}

engine::UIText* AddLabel(SceneObject& parent, const char* name, const std::string& text, Vec2 at, Vec2 box,
                         float size, engine::Color colour, TextAnchor anchor = TextAnchor::MiddleCenter,
                         Vec2 pivot = kCentre) {
    SceneObject* child = engine::World::Create(name, &parent);
    Place(*child, at, box, pivot);
    auto* label = child->AddComponent<engine::UIText>(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetAlignment(anchor);
    label->SetBestFit(true);
    return label;
}

engine::UIText* AddTitle(SceneObject& parent, const char* text, Vec2 at) {
    return AddLabel(parent, "title", text, at, kTitleBox, kTitleSize, kTextDark);
}

engine::UIText* AddBody(SceneObject& parent, const char* name, const std::string& text, Vec2 at, Vec2 box) {
    return AddLabel(parent, name, text, at, box, kBodySize, kTextDark, TextAnchor::UpperLeft, kTopLeft);
}

// A button with a sliced image and a white label; a click calls `onClick`.
SceneObject* AddButton(SceneObject& parent, const char* name, const char* label, Vec2 at,
                       std::function<void()> onClick, const char* sprite = "button_green", Vec2 size = kButtonSize) {
    engine::UIImage* image = AddImage(parent, name, sprite, at, size);
    SceneObject* button = image->sceneObject();
    // The button component sits on the image's own object, and the label is a child of it, so it
    // is drawn over the image and moves or hides with the button.
    auto* clickable = button->AddComponent<engine::UIButton>();
    clickable->targetGraphic = image;
    clickable->AddListener(std::move(onClick));
    AddLabel(*button, "label", label, {0, 0}, size, kButtonLabelSize, kLabelLight);
    return button;
}

// A check box row: the box with its check mark on the left, the caption beside it. The whole
// row takes the tap.
engine::UIToggle* AddCheck(SceneObject& parent, const char* name, const char* caption, Vec2 at) {
    SceneObject* row = engine::World::Create(name, &parent);
    Place(*row, at, kCheckRowSize);
    // Fully transparent, so nothing shows, but it spans the row and lets the caption take the tap
    // as well as the box.
    row->AddComponent<engine::UIImage>()->SetColor(kClear);
    // Puts the box flush with the row's left edge: (60 - 440) / 2 = -190, so it covers -220 to
    // -160.
    const float boxX = (kCheckBoxSize.x - kCheckRowSize.x) / 2;
    engine::UIImage* box = AddImage(*row, "box", "button_gray", {boxX, 0}, kCheckBoxSize);
    engine::UIImage* mark = AddImage(*box->sceneObject(), "check", "icon_check", {0, 0}, kCheckMarkSize);
    mark->SetType(engine::SpriteDrawMode::Simple);
    // The caption gets the rest of the row: 440 - 60 - 20 = 360 wide, centred at 220 - 180 = 40,
    // so it runs from -140 to the right edge at 220.
    const float labelWidth = kCheckRowSize.x - kCheckBoxSize.x - kCheckLabelGap;
    AddLabel(*row, "label", caption, {kCheckRowSize.x / 2 - labelWidth / 2, 0}, {labelWidth, kCheckRowSize.y},
             kButtonLabelSize, kTextDark, TextAnchor::MiddleLeft);
    auto* toggle = row->AddComponent<engine::UIToggle>();
    toggle->graphic = mark;
    // Every check row starts switched off, and setting that state must not count as a choice by
    // the player.
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

// Calls a page's method while the page lives.
template <class Page>
std::function<void()> Call(Page& page, void (Page::*method)()) {
    // The closure holds a handle instead of the reference, so a click that arrives after the page
    // is gone does nothing.
    return [handle = engine::Handle<Page>(&page), method] {
        if (Page* live = handle.get()) (live->*method)();
    };
}

}  // namespace

// Has to run before one of these four templates is instantiated by name.
void ConsentPageLayout::Register() {
    engine::Templates::Register(VTConsent::kTemplate, BuildConsent);
    engine::Templates::Register(VTConsent::kTOSKorTemplate, BuildTOSKor);
    engine::Templates::Register(VTConsent::kTOSWorldTemplate, BuildTOSWorld);
    engine::Templates::Register(VTConsent::kOptOutAdsTemplate, BuildOptOutAds);
}

void ConsentPageLayout::BuildConsent(SceneObject& root) {
    Fill(root);
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetDepth(kCanvasDepth);
    // The pages stay whole in a window of any shape, as the screens under them do.
    canvas->SetScreenMatchMode(engine::Canvas::ScreenMatchMode::Expand);
    // Added after the canvas, so the component finds it already on the root.
    root.AddComponent<VTConsent>();
}

// Expects the page component to be on the root already and writes the handles that
// ApplyCompanyLayout later reads. The backdrop comes first and the board after the outline, so
// each lies over the one before; what a caller adds next lies above them all.
void ConsentPageLayout::BuildFrame(SceneObject& root, ConsentPage& page, Vec2 outlineSize, Vec2 boardSize) {
    Fill(root);
    AddBackdrop(root, "backdrop");
    page.outline = AddImage(root, "outline", "panel", {0, 0}, outlineSize);
    engine::UIImage* board = AddImage(root, "board", "panel", {0, 0}, boardSize);
    board->SetColor(kBoardColour);
    page.board = board;
    engine::UIImage* characters = AddImage(root, "characters", "icon_gift", kCharactersAt, kCharactersSize);
    characters->SetType(engine::SpriteDrawMode::Simple);
    page.characters = characters->sceneObject();
}

void ConsentPageLayout::BuildTOSKor(SceneObject& root) {
    auto* page = root.AddComponent<TOSKor>();
    BuildFrame(root, *page, kTemplateOutline, kTemplateBoard);
    // The Korean page keeps one layout for every company.
    page->characters->SetActive(false);
    AddTitle(root, "Terms of Service", kKorTitleAt);
    // Shows the raw template with its placeholders at first; the page keeps the handle and the
    // template so that it can write the filled text.
    page->termsOfServicesLabel = AddBody(root, "termsOfServicesLabel", kKorLabelTemplate, kKorTextAt, kKorTextBox);
    page->labelTemplate = kKorLabelTemplate;
    const engine::Handle<TOSKor> handle(page);
    engine::UIToggle* terms = AddCheck(root, "termsOfService", "TERMS OF SERVICE", {0, kKorTermsRow});
    // The listener ignores the new value and passes the toggle itself. Both handles are tested,
    // since either object may be gone by the time it is called.
    terms->AddListener([handle, terms = engine::Handle<engine::UIToggle>(terms)](bool) {
        if (handle && terms) handle->OnClickTermsOfServiceButton(*terms);
    });
    engine::UIToggle* privacy = AddCheck(root, "protectionPolicy", "PERSONAL DATA", {0, kKorPrivacyRow});
    privacy->AddListener([handle, privacy = engine::Handle<engine::UIToggle>(privacy)](bool) {
        if (handle && privacy) handle->OnClickProtectionPolicyButton(*privacy);
    });
    // The page is left hidden until Show activates the root.
    root.SetActive(false);
}

void ConsentPageLayout::BuildTOSWorld(SceneObject& root) {
    auto* page = root.AddComponent<TOSWorld>();
    BuildFrame(root, *page, kTemplateOutline, kTemplateBoard);
    AddTitle(root, "Before you play", kWorldTitleAt);
    AddBody(root, "body",
            "Please read and accept our terms of service\n"
            "and privacy policy. We use your data to run\n"
            "the game, measure installs and show ads.",
            kWorldTextAt, kWorldTextBox);
    AddButton(root, "termsLink", "TERMS", {-kLinkColumn, kWorldLinkRow}, Call(*page, &TOSWorld::OnClickTermsOfSercvicesLink),
              "button_blue");
    AddButton(root, "privacyLink", "PRIVACY", {kLinkColumn, kWorldLinkRow}, Call(*page, &TOSWorld::OnClickPrivacyPolicyLink),
              "button_blue");
    AddButton(root, "acceptButton", "ACCEPT", {0, kWorldAcceptRow}, Call(*page, &TOSWorld::OnClickAcceptButton));
    page->closeButton =
        AddButton(root, "closeButton", "X", kCloseAt, Call(*page, &TOSWorld::OnClickCloseButton), "button_gray", kCloseSize);

    // Last, so that it lies above the whole page.
    SceneObject* mini = engine::World::Create("miniPopup", &root);
    // The popup covers the whole page, so its veil also blocks the buttons underneath while it is
    // open.
    Fill(*mini);
    AddBackdrop(*mini, "veil");
    AddImage(*mini, "panel", "panel", {0, 0}, kMiniPanelSize);
    AddLabel(*mini, "message", "You need to accept\nthe terms to play.", kMiniTextAt, kMiniTextBox, kBodySize, kTextDark);
    AddButton(*mini, "miniClose", "OK", {0, kMiniOkRow}, Call(*page, &TOSWorld::OnClickMiniPopupCloseButton));
    page->miniPopup = mini;
    root.SetActive(false);
}

void ConsentPageLayout::BuildOptOutAds(SceneObject& root) {
    auto* page = root.AddComponent<OptOutAds>();
    BuildFrame(root, *page, kTemplateOutline, kTemplateBoard);
    // The texts and controls go under a child of their own, which is listed in the page's pages;
    // the frame and the close button stay on the root and do not depend on that child being
    // active.
    SceneObject* setting = engine::World::Create("page0", &root);
    Fill(*setting);
    AddTitle(*setting, "Personalised ads", kOptTitleAt);
    AddBody(*setting, "body",
            "With this switch on, our advertising partners\n"
            "may use data about you to show ads that suit\n"
            "you. Off, you still see ads, just less\n"
            "personal ones.",
            kOptTextAt, kOptTextBox);
    engine::UIToggle* toggle = AddCheck(*setting, "targetingToggle", "PERSONAL ADS", {0, kOptToggleRow});
    // The page also keeps the toggle, so it can reach the switch outside of a tap.
    page->_toggle = toggle;
    toggle->AddListener([handle = engine::Handle<OptOutAds>(page), toggle = engine::Handle<engine::UIToggle>(toggle)](bool) {
        if (handle && toggle) handle->OnClickTargetingAdsToggle(*toggle);
    });
    AddButton(*setting, "partnersLink", "PARTNERS", {-kLinkColumn, kOptLinkRow},
              Call(*page, &OptOutAds::OnClickAdvertisingNetworksAndTheirPartnersLink), "button_blue");
    AddButton(*setting, "hereLink", "PRIVACY", {kLinkColumn, kOptLinkRow}, Call(*page, &OptOutAds::OnClickHereLink),
              "button_blue");
    AddButton(*setting, "okButton", "OK", {0, kOptOkRow}, Call(*page, &OptOutAds::OnClickOkButton));
    page->pages.push_back(setting);
    // Created after page0, so the close button lies above the page's content.
    page->closeButton = AddButton(root, "closeButton", "X", kCloseAt, Call(*page, &OptOutAds::OnClickCloseOptionButton),
                                  "button_gray", kCloseSize);
    root.SetActive(false);
}

}  // namespace Vantrel
