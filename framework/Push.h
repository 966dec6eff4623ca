// The push-message module: a message from the push service that names a wallet item and a
// positive amount is raised to the handlers of onMsgReceived, which may grant it with
// ProcessGainItem. Messages that are not well formed are dropped without an event. The topic
// back end (impl) and the switch (enable) are set by whoever turns push messages on; nothing
// in the game does yet. Static; main thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/FIRMImpl.h"

namespace VTCommon {

class Push {
public:
    struct Msg {
        bool isWrong = true;
        std::string title;
        std::string desc;
        std::string item;
        int amount = 0;
    };
    using Handler = std::function<void(const Msg&)>;
    using HandlerId = int;

    static std::shared_ptr<FIRMImpl> impl;
    static bool enable;

    // "1" when enabled, else "0".
    static std::string GetNotificationValue();
    static void ProcessMessageData(const std::map<std::string, std::string>& dic);
    // Grants the message's amount of its item and saves the wallet.
    static void ProcessGainItem(const Msg& msg);
    static HandlerId AddMessageHandler(Handler handler);
    static void RemoveMessageHandler(HandlerId id);

    // The message a map describes; isWrong stays set for a map that is not well formed.
    static Msg Parse(const std::map<std::string, std::string>& dic);
    // Forgets handlers, back end and switch. For tests.
    static void Reset();
};

} // namespace VTCommon
