// The page-view sender of the third analytics service: the scene manager reports every scene
// and popup shown by name. Nothing is transmitted; on the desktop each view goes to the
// analytics log file. Main thread.
#pragma once

#include <map>
#include <string>

namespace Vantrel {

class FlurryLogSender {
public:
    static constexpr const char* CHANNEL = "Flurry";

    using Values = std::map<std::string, std::string>;

    static void Log(const std::string& eventName, const Values& values = {});
};

} // namespace Vantrel
