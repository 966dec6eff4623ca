// "NetworkAlertPopup": tells an offline player what the network brings. The shared `mode`,
// set by the caller before every show, picks the message: 1 the daily prompt listing the
// online privileges, any other value the note that rewarded videos need the network. Every
// entry counts as today's network popup. "Open" opens the device's network settings, then
// closes; "close" closes; each reports its statistics event after the close has been asked.
// The back key closes it silently.
#pragma once

#include <any>

#include "engine/core/Handle.h"
#include "shell/PopupWndBase.h"

namespace engine {
class TextRenderer;
}

namespace Vantrel {

class NetworkAlertPopHandler : public PopupWndBase {
public:
    static constexpr const char* kPopupName = "NetworkAlertPopup";
    static constexpr int kDailyPromptMode = 1;
    static constexpr int kVideoNeedsNetworkMode = 2;
    static constexpr const char* kDailyPromptText =
        "TURN ON the network, you will gain the following privileges:\n1. Daily check-in reward\n"
        "2. Real-time competition with other players\n3. Gain boosters by wathcing ADs\n"
        "4. Watching ADs provides a chance for revival";
    static constexpr const char* kVideoNeedsNetworkText = "Watching ADs with network connection will get booster.";
    // Font sizes in design pixels.
    static constexpr float kDailyPromptFontSize = 55.0f;
    static constexpr float kVideoNeedsNetworkFontSize = 75.0f;
    static constexpr const char* kShowEvent = "network_pop_show";
    static constexpr const char* kOpenEvent = "network_open_btn_click";
    static constexpr const char* kCloseEvent = "network_pop_close";

    static int mode;

    // The message text, set on the template.
    engine::Handle<engine::TextRenderer> contentText;

    NetworkAlertPopHandler();

    void OnEnable() override;
    void OnEnterPopup(const std::any& param) override;
    void OnclickNetworkOpen();
    void OnclickClose();
    void OnEscape();
    void updateContent();
};

}  // namespace Vantrel
