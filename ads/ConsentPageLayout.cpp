#include "ads/ConsentPageLayout.h"

#include "ads/OptOutAds.h"
#include "ads/TOSKor.h"
#include "ads/TOSWorld.h"
#include "ads/VTConsent.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/AppPopupLayout.h"
#include "shell/ScreenCatalog.h"
#include "shell/UICamera.h"
#include "shell/UIItem.h"

namespace Vantrel {

namespace {

using engine::SceneObject;
using engine::Vec2;
using Layout = AppPopupLayout;

constexpr Vec2 kBackdropSize{16.0f, 24.0f};
constexpr float kBackdropAlpha = 0.6f;
constexpr float kBackdropZ = 0.9f;
constexpr float kBoardZ = 0.4f;
constexpr float kTitlePixels = 40.0f;
constexpr float kBodyPixels = 24.0f;
constexpr float kCloseSize = 0.6f;
constexpr Vec2 kTemplateOutline{6.0f, 7.6f};
constexpr Vec2 kTemplateBoard{5.8f, 7.2f};
constexpr engine::Vec3 kCharactersAt{0, 4.2f, kBoardZ};
const engine::Color kBoardColour{0.96f, 0.97f, 1.0f, 1.0f};
const engine::Color kTextDark{0.15f, 0.17f, 0.24f, 1.0f};

// The Korean page.
constexpr Vec2 kKorTitleAt{0, 3.1f};
constexpr Vec2 kKorTextAt{-2.5f, 2.5f};
constexpr engine::Rect kKorTextBox{0, -2.8f, 5.0f, 2.8f};
constexpr float kKorTermsRow = -1.0f;
constexpr float kKorPrivacyRow = -2.0f;
constexpr const char* kKorLabelTemplate =
    "{0} asks for your consent to its terms of service\n"
    "and to the collection and use of your personal\n"
    "information as its privacy policy describes:\n"
    "{1}\n\n"
    "Questions: {2}\n"
    "To see or delete your data: {3}";

// The worldwide page (sized for the plain layout).
constexpr Vec2 kWorldTitleAt{0, 2.0f};
constexpr Vec2 kWorldTextAt{-2.5f, 1.5f};
constexpr engine::Rect kWorldTextBox{0, -1.4f, 5.0f, 1.4f};
constexpr float kWorldLinkRow = -0.6f;
constexpr float kWorldAcceptRow = -1.8f;
constexpr float kLinkColumn = 1.25f;
constexpr Vec2 kMiniPanelSize{4.6f, 2.6f};
constexpr Vec2 kMiniTextAt{0, 0.5f};
constexpr float kMiniZ = -0.4f;

// The targeting-ads page.
constexpr Vec2 kOptTitleAt{0, 2.6f};
constexpr Vec2 kOptTextAt{-2.5f, 2.1f};
constexpr engine::Rect kOptTextBox{0, -1.6f, 5.0f, 1.6f};
constexpr float kOptToggleRow = -0.2f;
constexpr float kOptLinkRow = -1.2f;
constexpr float kOptOkRow = -2.3f;

SceneObject* AddSprite(SceneObject& parent, const char* name, const char* sprite, Vec2 size, float z) {
    SceneObject* child = engine::World::Create(name, &parent);
    child->transform().SetLocalPosition({0, 0, z});
    auto* image = child->AddComponent<engine::SpriteRenderer>(sprite);
    image->SetDrawMode(engine::SpriteDrawMode::Sliced);
    image->SetSize(size);
    image->SetPivot({0.5f, 0.5f});
    return child;
}

engine::TextRenderer* AddBody(SceneObject& root, const char* name, const std::string& text, Vec2 at,
                              engine::Rect box) {
    engine::TextRenderer* body = Layout::AddText(root, name, text, at, kBodyPixels);
    body->SetColor(kTextDark);
    body->SetAnchor(engine::TextAnchor::UpperLeft);
    body->SetAlignment(engine::TextAlignment::Left);
    body->SetBox(box);
    body->SetBestFit(true);
    return body;
}

// A small "X" button at the frame's corner that sends `method` to the page.
SceneObject* AddCloseButton(SceneObject& root, const char* method, engine::Vec3 at) {
    SceneObject* close = Layout::AddButton(root, "closeButton", "X", {at.x, at.y}, method, "button_gray");
    Layout::ResizeButton(*close, {kCloseSize, kCloseSize});
    return close;
}

}  // namespace

void ConsentPageLayout::Register() {
    engine::Templates::Register(VTConsent::kTemplate, BuildConsent);
    engine::Templates::Register(VTConsent::kTOSKorTemplate, BuildTOSKor);
    engine::Templates::Register(VTConsent::kTOSWorldTemplate, BuildTOSWorld);
    engine::Templates::Register(VTConsent::kOptOutAdsTemplate, BuildOptOutAds);
}

void ConsentPageLayout::BuildConsent(SceneObject& root) {
    root.transform().SetPosition({kConsentX, 0, 0});
    SceneObject* eye = engine::World::Create("cam", &root);
    eye->transform().SetLocalPosition({0, 0, ScreenCatalog::kCameraZ});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::DepthOnly);
    camera->SetDepth(kCameraDepth);
    eye->AddComponent<UICamera>();
    root.AddComponent<VTConsent>();
}

void ConsentPageLayout::BuildFrame(SceneObject& root, ConsentPage& page, Vec2 outlineSize, Vec2 boardSize) {
    SceneObject* backdrop = AddSprite(root, "backdrop", "black", kBackdropSize, kBackdropZ);
    backdrop->GetComponent<engine::SpriteRenderer>()->SetAlpha(kBackdropAlpha);
    backdrop->AddComponent<engine::BoxCollider>(engine::Vec3{kBackdropSize.x, kBackdropSize.y, 0.1f});
    backdrop->AddComponent<UIItem>();
    page.outline = AddSprite(root, "outline", "panel", outlineSize, Layout::kPanelZ)->GetComponent<engine::SpriteRenderer>();
    auto* board = AddSprite(root, "board", "panel", boardSize, kBoardZ)->GetComponent<engine::SpriteRenderer>();
    board->SetColor(kBoardColour);
    page.board = board;
    SceneObject* characters = engine::World::Create("characters", &root);
    characters->transform().SetLocalPosition(kCharactersAt);
    characters->AddComponent<engine::SpriteRenderer>("icon_gift");
    page.characters = characters;
}

void ConsentPageLayout::BuildTOSKor(SceneObject& root) {
    auto* page = root.AddComponent<TOSKor>();
    BuildFrame(root, *page, kTemplateOutline, kTemplateBoard);
    // The Korean page keeps one layout for every company.
    page->characters->SetActive(false);
    Layout::AddText(root, "title", "Terms of Service", kKorTitleAt, kTitlePixels)->SetColor(kTextDark);
    page->termsOfServicesLabel = AddBody(root, "termsOfServicesLabel", kKorLabelTemplate, kKorTextAt, kKorTextBox);
    page->labelTemplate = kKorLabelTemplate;
    Layout::AddToggle(root, "termsOfService", "TERMS", {0, kKorTermsRow}, "OnClickTermsOfServiceButton");
    Layout::AddToggle(root, "protectionPolicy", "PRIVACY", {0, kKorPrivacyRow}, "OnClickProtectionPolicyButton");
    root.SetActive(false);
}

void ConsentPageLayout::BuildTOSWorld(SceneObject& root) {
    auto* page = root.AddComponent<TOSWorld>();
    BuildFrame(root, *page, kTemplateOutline, kTemplateBoard);
    Layout::AddText(root, "title", "Before you play", kWorldTitleAt, kTitlePixels)->SetColor(kTextDark);
    AddBody(root, "body",
            "Please read and accept our terms of service\n"
            "and privacy policy. We use your data to run\n"
            "the game, measure installs and show ads.",
            kWorldTextAt, kWorldTextBox);
    Layout::AddButton(root, "termsLink", "TERMS", {-kLinkColumn, kWorldLinkRow}, "OnClickTermsOfSercvicesLink",
                      "button_blue");
    Layout::AddButton(root, "privacyLink", "PRIVACY", {kLinkColumn, kWorldLinkRow}, "OnClickPrivacyPolicyLink",
                      "button_blue");
    Layout::AddButton(root, "acceptButton", "ACCEPT", {0, kWorldAcceptRow}, "OnClickAcceptButton");
    page->closeButton = AddCloseButton(root, "OnClickCloseButton", {2.8f, 3.6f, 0});

    SceneObject* mini = engine::World::Create("miniPopup", &root);
    mini->transform().SetLocalPosition({0, 0, kMiniZ});
    SceneObject* veil = AddSprite(*mini, "veil", "black", kBackdropSize, kBackdropZ);
    veil->GetComponent<engine::SpriteRenderer>()->SetAlpha(kBackdropAlpha);
    veil->AddComponent<engine::BoxCollider>(engine::Vec3{kBackdropSize.x, kBackdropSize.y, 0.1f});
    veil->AddComponent<UIItem>();
    Layout::AddPanel(*mini, kMiniPanelSize);
    Layout::AddText(*mini, "message", "You need to accept\nthe terms to play.", kMiniTextAt, kBodyPixels)
        ->SetColor(kTextDark);
    SceneObject* ok = Layout::AddButton(*mini, "miniClose", "OK", {0, -0.6f}, "OnClickMiniPopupCloseButton");
    ok->GetComponent<UIItem>()->SetMessageTarget(&root);
    page->miniPopup = mini;
    root.SetActive(false);
}

void ConsentPageLayout::BuildOptOutAds(SceneObject& root) {
    auto* page = root.AddComponent<OptOutAds>();
    BuildFrame(root, *page, kTemplateOutline, kTemplateBoard);
    SceneObject* setting = engine::World::Create("page0", &root);
    Layout::AddText(*setting, "title", "Personalised ads", kOptTitleAt, kTitlePixels)->SetColor(kTextDark);
    AddBody(*setting, "body",
            "With this switch on, our advertising partners\n"
            "may use data about you to show ads that suit\n"
            "you. Off, you still see ads, just less\n"
            "personal ones.",
            kOptTextAt, kOptTextBox);
    page->_toggle = Layout::AddToggle(*setting, "targetingToggle", "PERSONAL", {0, kOptToggleRow},
                                      "OnClickTargetingAdsToggle");
    page->_toggle->messageTarget = &root;
    SceneObject* partners = Layout::AddButton(*setting, "partnersLink", "PARTNERS", {-kLinkColumn, kOptLinkRow},
                                              "OnClickAdvertisingNetworksAndTheirPartnersLink", "button_blue");
    SceneObject* here = Layout::AddButton(*setting, "hereLink", "PRIVACY", {kLinkColumn, kOptLinkRow},
                                          "OnClickHereLink", "button_blue");
    SceneObject* ok = Layout::AddButton(*setting, "okButton", "OK", {0, kOptOkRow}, "OnClickOkButton");
    for (SceneObject* button : {partners, here, ok}) button->GetComponent<UIItem>()->SetMessageTarget(&root);
    page->pages.push_back(setting);
    page->closeButton = AddCloseButton(root, "OnClickCloseOptionButton", {2.8f, 3.6f, 0});
    root.SetActive(false);
}

}  // namespace Vantrel
