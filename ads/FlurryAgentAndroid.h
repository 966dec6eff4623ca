// The third analytics service's agent for the device, as a static facade. The service is
// never started in this game, so every operation does nothing; nothing calls it.
#pragma once

#include <map>
#include <string>

namespace Vantrel {

class FlurryAgentAndroid {
public:
    using Parameters = std::map<std::string, std::string>;

    static void init(const std::string&) {}
    static void startSession() {}
    static void endSession() {}
    static void setVersionName(const std::string&) {}
    static void setReportLocation(bool) {}
    static void logEvent(const std::string&, const Parameters& = {}, bool = false) {}
    static void endTimedEvent(const std::string&) {}
    static void logError(const std::string&, const std::string&, const std::string&) {}
    static void setSessionContinueSeconds(int) {}
    static void setLogEnabled(bool) {}
    static void setUserID(const std::string&) {}
};

} // namespace Vantrel
