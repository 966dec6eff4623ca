// The framework's logging and assertion facade. Information lines reach the engine log only
// while local logging is on (the profile's LOG_LOCAL flag); warnings and errors always do.
// Every line is also left as a breadcrumb in the crash reporter unless the consent rule
// forbids it. A failed Assert never stops the caller: it becomes a non-fatal report named
// "Assert" that carries the caller's stack. Callable from any thread.
//
// Start-up: the framework's start-up calls Start once with the consent test and identity
// hooks; that sets the crash reporter up. Lines logged before it reach the engine log only.
#pragma once

#include "framework/LogPolicy.h"
#include "framework/LogType.h"

#include <string>
#include <string_view>

namespace engine {
class Component;
}

namespace Vantrel::Diagnostics {

class Debugger {
public:
    static constexpr std::string_view assertPrefix = "[ASSERT]_";
    static constexpr const char* kAppId = "com.vantrel.unknown";
    static constexpr const char* kStoreType = "GoogleStore";

    static void Start(LogPolicy policy);

    // Set by the profile from its LOG_LOCAL flag; off until then.
    static bool EnableLocalLog();
    static void SetEnableLocalLog(bool enable);

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);

    static void Assert(bool condition);
    // Callers build the message whether or not the check fails; the form does nothing.
    static void Assert(bool condition, const std::string& message);
    static void AssertInspector(const engine::Component* component);

    // The current call's stack, one frame a line, without its first skipLine lines.
    static std::string BuildStackTrace(int skipLine);
    static void SetADID(const std::string& adid);

    // The combined handler of the engine's log lines, which the crash reporter listens on.
    class Application {
    public:
        using LogCallback = void (*)(const std::string& condition, const std::string& stackTrace,
                                     LogType type);

        static void RegisterLogCallback(LogCallback handler, bool registerHandler);
        // Writes an exception line to the engine log; handlers see it with type Exception.
        static void LogException(const std::string& message);
    };
};

} // namespace Vantrel::Diagnostics
