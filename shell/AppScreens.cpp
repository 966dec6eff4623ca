/*
 * Supplies the look of the shell's own popups as builder functions. Each registration hands the
 * catalogue a name and a lambda that, when run on a root object, attaches the popup's handler and
 * then adds a panel, texts and buttons under that root. The lambdas capture nothing, so they do
 * not depend on the state of the registering call. Buttons name their action as a plain string,
 * which the compiler cannot check against the handler, so the two must be changed together.
 */
#include "shell/AppScreens.h"

#include "engine/render/TextRenderer.h"
#include "shell/AppPopupLayout.h"
#include "shell/NetworkAlertPopHandler.h"
#include "shell/PlaceholderSceneHandler.h"
#include "shell/QuitPopupHandler.h"
#include "shell/RateUsPopupHandler.h"
#include "shell/RewardPopupHandler.h"
#include "shell/ScreenCatalog.h"
#include "shell/WarningPopupHandler.h"

namespace Vantrel {
namespace {

using engine::SceneObject;
using Layout = AppPopupLayout;

constexpr float kTitlePixels = 40.0f;
constexpr engine::Vec2 kTitleAt{0, 1.0f};
// Two-button popups place their buttons symmetrically about the root's centre line, 2.6 units
// between the button centres.
constexpr float kButtonLeft = -1.3f;
constexpr float kButtonRight = 1.3f;
constexpr engine::Vec2 kNetworkPanel{5.8f, 6.0f};
constexpr engine::Vec2 kNetworkTitleAt{0, 2.3f};
// The text starts at the left edge and runs right: from x = -2.6 a box 5.2 wide ends at 2.6,
// leaving 0.6 of the 5.8 panel width for both margins together. Downwards it runs from y = 1.75 to
// 1.75 - 3.35 = -1.6, which is 0.6 above the centre line of the button row at -2.2. Moving the
// anchor, the box or the row means redoing this sum.
constexpr engine::Vec2 kNetworkTextAt{-2.6f, 1.75f};
// The message wraps and shrinks into the panel between the title and the buttons (local to
// its top-left corner).
constexpr engine::Rect kNetworkTextBox{0, -3.35f, 5.2f, 3.35f};
constexpr float kNetworkButtonRow = -2.2f;
// A title keeps this far from the panel's sides and the button row, shrinking to fit.
constexpr float kTitleMargin = 0.45f;
// Around kTitleAt (y = 1.0) the height of 1.6 spans y = 0.2 to 1.8.
constexpr engine::Vec2 kTitleBox{Layout::kPanelSize.x - 2 * kTitleMargin, 1.6f};

engine::TextRenderer* AddTitle(SceneObject& root, const std::string& text) {
    engine::TextRenderer* title = Layout::AddText(root, "title", text, kTitleAt, kTitlePixels);
    // The box is relative to the title's own position, so starting it at minus half its size
    // centres it there.
    title->SetBox({-kTitleBox.x / 2, -kTitleBox.y / 2, kTitleBox.x, kTitleBox.y});
    title->SetBestFit(true);
    return title;
}

}  // namespace

// The quit button names its sprite, while the other one leaves the last argument out and gets the
// default look of AddButton.
void AppScreens::RegisterQuitPopup() {
    ScreenCatalog::Add(ScreenKind::Popup, QuitPopupHandler::kPopupName, [](SceneObject& root) {
        root.AddComponent<QuitPopupHandler>();
        Layout::AddPanel(root);
        AddTitle(root, "Quit the game?");
        Layout::AddButton(root, "quit", "QUIT", {kButtonLeft, Layout::kButtonRow}, "OnClickQuit", "button_red");
        Layout::AddButton(root, "playOn", "PLAY ON", {kButtonRight, Layout::kButtonRow}, "OnClickPlayOn");
    });
}

void AppScreens::RegisterRateUsPopup() {
    ScreenCatalog::Add(ScreenKind::Popup, RateUsPopupHandler::kPopupName, [](SceneObject& root) {
        root.AddComponent<RateUsPopupHandler>();
        Layout::AddPanel(root);
        AddTitle(root, "Enjoying the game?\nRate us!");
        Layout::AddButton(root, "noThanks", "NO THANKS", {kButtonLeft, Layout::kButtonRow}, "OnClickNoThanks",
                          "button_gray");
        Layout::AddButton(root, "send", "RATE", {kButtonRight, Layout::kButtonRow}, "OnClickSend");
    });
}

void AppScreens::RegisterRewardPopup() {
    ScreenCatalog::Add(ScreenKind::Popup, RewardPopupHandler::kPopupName, [](SceneObject& root) {
        root.AddComponent<RewardPopupHandler>();
        Layout::AddPanel(root);
        AddTitle(root, "Watch a video\nto rotate a piece?");
        Layout::AddButton(root, "noThanks", "NO THANKS", {kButtonLeft, Layout::kButtonRow}, "OnClickNoThanks",
                          "button_gray");
        // AddVideoMark works on the button itself, so the pointer that AddButton returns is
        // dereferenced and passed straight on.
        Layout::AddVideoMark(
            *Layout::AddButton(root, "watch", "WATCH", {kButtonRight, Layout::kButtonRow}, "OnClickWatch"));
    });
}

void AppScreens::RegisterWarningPopup() {
    ScreenCatalog::Add(ScreenKind::Popup, WarningPopupHandler::kPopupName, [](SceneObject& root) {
        root.AddComponent<WarningPopupHandler>();
        Layout::AddPanel(root);
        AddTitle(root, "The video is not ready yet.\nPlease try again later.");
        // A lone button sits at x = 0 instead of using the left and right columns.
        Layout::AddButton(root, "ok", "OK", {0, Layout::kButtonRow}, "OnClickOK");
    });
}

void AppScreens::RegisterNetworkAlertPopup() {
    ScreenCatalog::Add(ScreenKind::Popup, NetworkAlertPopHandler::kPopupName, [](SceneObject& root) {
        // The handler pointer is kept because the content text, created further down, has to be
        // stored in it.
        auto* handler = root.AddComponent<NetworkAlertPopHandler>();
        Layout::AddPanel(root, kNetworkPanel);
        // This title bypasses AddTitle: it has its own position in the larger panel, is bold, and
        // gets no fitting box, so a longer wording would not shrink.
        Layout::AddText(root, "title", "No Network", kNetworkTitleAt, kTitlePixels)->SetBold(true);
        // The text is created empty, and contentText is the handler's way to reach it and fill in
        // the message.
        handler->contentText = Layout::AddText(root, "content", "", kNetworkTextAt, kTitlePixels);
        handler->contentText->SetBox(kNetworkTextBox);
        handler->contentText->SetWrap(true);
        handler->contentText->SetBestFit(true);
        Layout::AddButton(root, "close", "CLOSE", {kButtonLeft, kNetworkButtonRow}, "OnclickClose", "button_gray");
        Layout::AddButton(root, "open", "OPEN", {kButtonRight, kNetworkButtonRow}, "OnclickNetworkOpen");
    });
}

void AppScreens::Register() {
    // A play scene registered before this call is kept, so the gameplay has to register first. The
    // popups below have no such check and are added on every call.
    if (!ScreenCatalog::Has(ScreenKind::Scene, kPlaySceneName)) {
        ScreenCatalog::Add(ScreenKind::Scene, kPlaySceneName,
                           [](SceneObject& root) { root.AddComponent<PlaceholderSceneHandler>(); });
    }
    RegisterQuitPopup();
    RegisterRateUsPopup();
    RegisterRewardPopup();
    RegisterWarningPopup();
    RegisterNetworkAlertPopup();
}

}  // namespace Vantrel
