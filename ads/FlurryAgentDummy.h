// The third analytics service's agent where the service is absent: every operation does
// nothing and the agent reports version 0. Nothing calls it.
#pragma once

#include <string>

#include "ads/FlurryAgentBase.h"

namespace Vantrel {

class FlurryAgentDummy : public FlurryAgentBase {
public:
    static void onError(const std::string&, const std::string&, const std::string&) {}
    static void setCrashReportingEnabled(bool) {}
    static int getAgentVersion() { return 0; }
};

} // namespace Vantrel
