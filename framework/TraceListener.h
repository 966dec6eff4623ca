// Sets the crash-reporting service up once per run and turns the engine's error, assertion
// and exception log lines, and exceptions that nobody handles, into non-fatal reports. It
// also carries the consent rule: while the device is in the EU list without GDPR consent
// nothing reaches the service, tested afresh at every call. Debugger drives it; the
// framework's consent setter starts the service when consent is given later.
#pragma once

#include "framework/ICrashReportingService.h"
#include "framework/LogPolicy.h"
#include "framework/LogType.h"

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantrel::Diagnostics {

class TraceListener {
public:
    // Pairs in the order they are set; a repeated key overwrites the earlier one.
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    static bool EnableLocalLog();
    static void SetEnableLocalLog(bool enable);

    static void SetPolicy(LogPolicy policy);
    static bool HasPolicy();
    // The consent rule; false until a policy is set, so nothing is reported before the
    // platform can answer the EU test.
    static bool CrashReportingAllowed();

    // The service that receives what the consent rule lets through; by default the file
    // stand-in under the user's state folder.
    static void SetService(std::shared_ptr<ICrashReportingService> service);
    static std::shared_ptr<ICrashReportingService> Service();

    static void Init(const Pairs& param);
    // Starts the service alone, for consent given after the set-up was skipped.
    static void InitialiseService();
    // Back to before the start-up: no policy, service, table or log hook, local log off.
    static void Reset();
    static void AddDefaultTable(const std::string& key, const std::string& val);
    static std::optional<std::map<std::string, std::string>> DefaultTable();

    // A breadcrumb line, under the consent rule.
    static void Breadcrumb(const std::string& line);

    static void OnLogCallbackHandler(const std::string& condition, const std::string& stacktrace,
                                     LogType type);
    static void OnUnresolvedExceptionHandler(std::exception_ptr exception);
    static void ProcessCallbackEventLog(const std::string& condition, const std::string& stacktrace,
                                        LogType type);
    static void ReportNonFatal(const std::string& message, const std::string& stackTraceString);
    static std::pair<std::string, std::string> GetMessageParts(std::string_view message,
                                                               std::string_view delim);
};

} // namespace Vantrel::Diagnostics
