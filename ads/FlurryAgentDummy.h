// The third analytics service's agent where the service is absent: every operation does
// nothing and the agent reports version 0. Nothing calls it.
#pragma once

#include <map>
#include <string>

namespace Vantrel {

class FlurryAgentDummy {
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
    static void onError(const std::string&, const std::string&, const std::string&) {}
    static void setCrashReportingEnabled(bool) {}
    static int getAgentVersion() { return 0; }
};

} // namespace Vantrel
