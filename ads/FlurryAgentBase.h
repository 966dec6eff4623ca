// The operations both agents of the third analytics service offer, as static do-nothings: the
// service is never started in this game. FlurryAgentAndroid and FlurryAgentDummy derive from it.
#pragma once

#include <map>
#include <string>

namespace Vantrel {

class FlurryAgentBase {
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
