// "QuitPopup": asks whether to leave the app. Quit closes the event log's open stage as not
// cleared and quits the app through the engine's quit path (every quit hook runs; the popup
// is not closed first); "play on" and the back key close it with false.
#pragma once

#include "shell/PopupWndBase.h"

namespace Vantrel {

class QuitPopupHandler : public PopupWndBase {
public:
    static constexpr const char* kPopupName = "QuitPopup";

    QuitPopupHandler();

    void OnClickQuit();
    void OnClickPlayOn();
    void OnEscape();
};

}  // namespace Vantrel
