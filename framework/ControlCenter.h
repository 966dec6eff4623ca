// The framework's link to the maker's control server: a poll at start-up and at every return
// to the app. No request is sent: the poll resets the user level of EU devices to the default
// and otherwise marks itself busy, having prepared its encrypted request parameters once. The
// message operations handle one-shot gift messages of a reply (a native alert, then the item
// for the wallet), each remembered as used under its own preference key. Main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel {

class ControlCenter {
public:
    struct Msg {
        std::string idx;    // message id; names its "used" mark
        std::string title;  // URL-escaped
        std::string desc;   // URL-escaped
        std::string item;   // inventory item id, or "gamemoney"
        std::string amount; // decimal integer text
        std::string needAck;
        std::string url;
    };

    struct Data {
        std::string protocolVer;
        int userLv = 0;
        std::vector<Msg> message;
    };

    static constexpr const char* PROTOCOL_VERSION = "2.1";
    static constexpr const char* GAME_MONEY = "gamemoney";
    // A message id from a reply becomes a preference key only inside this namespace, and only
    // when it is a short plain id, so a reply can never name another stored value.
    static constexpr const char* USED_KEY_PREFIX = "ControlCenter.used.";
    static constexpr size_t MAX_IDX_LENGTH = 64;
    static constexpr size_t MAX_MESSAGES = 64;
    static constexpr size_t MAX_REPLY_BYTES = 64 * 1024;

    static std::function<void(const Msg&)> OnMessageArrived;

    static void GetControlCenterInfo();
    static Data ParseControlCenterInfo(const std::string& json);
    static void ValidateMessage(Data& data);
    static void InvokeMessageCallback(const Msg* msg);
    static void ShowAlert(const Msg& msg);
    static void UseMessage(const Msg& msg);
    static std::string InitParam();

    // The prepared request text (empty before the first online poll) and the busy flag.
    static const std::string& RequestParam();
    static bool IsDataDownLoading();
    // The preference key that marks the message as used; none for an id that is not a plain
    // id of at most MAX_IDX_LENGTH letters, digits, "_" and "-".
    static std::optional<std::string> UsedKey(const std::string& idx);
    // Takes the poll back to never prepared and idle, with no callback installed.
    static void Reset();
};

} // namespace Vantrel
