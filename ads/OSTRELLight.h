// The static variant of the maker's event log: the same event query as OSTRELHelper, without
// a component, a stage or a session. Its identity (app id, version, system, device, store) is
// filled on first use. Nothing in the game calls it, and its send step transmits nothing.
// Main thread.
#pragma once

#include <string>
#include <vector>

namespace Vantrel {

class OSTRELLight {
public:
    using Values = std::vector<std::string>;

    static constexpr const char* FORMAT_VERSION = "2";
    static constexpr const char* STORE_TYPE = "GoogleStore";
    // The root address of the maker's log endpoint; read, never used.
    static constexpr const char* LOG_URL_SETTING = "eventLog.analyticsLogUrl";

    struct Identity {
        std::string appID;
        std::string version;
        std::string OS;
        std::string deviceModel;
        std::string formatVersion;
        std::string storeType;
        std::string prefix;
        std::string analyticsLogURL;
        std::string analytics2LogURL;
    };

    static const Identity& identity();

    // A device in the EU list gets one log line and no event.
    static void logEvent(const std::string& eventName, const Values& values);
    static void SendLog(const std::string& url, const std::string& param);
    static std::string EncodeWithKey(const std::string& text, const std::string& key);
};

} // namespace Vantrel
