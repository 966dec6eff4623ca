// What the framework needs of a crash-reporting service: start it, leave log lines as
// breadcrumbs, name the user, attach key-value pairs and record non-fatal reports.
// TraceListener is its only caller and decides, under the consent rule, what reaches it.
// Implementations must accept calls from any thread.
#pragma once

#include <string>

namespace Vantrel {

class ICrashReportingService {
public:
    virtual ~ICrashReportingService() = default;

    virtual void Initialise() = 0;
    virtual void Log(const std::string& line) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetKey(const std::string& key, const std::string& value) = 0;
    virtual void RecordNonFatal(const std::string& name, const std::string& reason,
                                const std::string& stackText) = 0;
    // The service's own diagnostic output, not a report.
    virtual void DebugLog(const std::string& text) = 0;
};

} // namespace Vantrel
