/*
 * Turns log lines and unhandled exceptions into non-fatal crash reports. Init fills the default
 * table, then, if consent allows, prepares the service and installs the terminate handler and the
 * log callback. Both hooks feed ProcessCallbackEventLog, which passes a message and a stack to
 * ReportNonFatal, where consent is tested again before the service is called. The policy, service
 * and table share one mutex, which is released before hooks or service methods are called.
 */
#include "framework/TraceListener.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "framework/Debugger.h"
#include "framework/FileCrashReportingService.h"
#include "framework/Guid.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <typeinfo>

namespace Vantrel::Diagnostics {

namespace {

constexpr std::string_view kLineBreak = "\n";
constexpr std::string_view kStackFramePrefix = "   at ";
// Stands in for the name when a message has no delimiter to split at.
constexpr const char* kUnnamedPart = "Exception";

struct ListenerState {
    std::mutex mutex;
    // Const and shared, so a caller can go on using its copy after SetPolicy has replaced it.
    std::shared_ptr<const LogPolicy> policy;
    std::shared_ptr<ICrashReportingService> service;
    // Empty until Init runs, which is also how Init recognises a repeated call.
    std::optional<std::map<std::string, std::string>> defaultTable;
};

// Never destroyed: lines may still be logged from other threads while the process exits.
ListenerState& State()
{
    static ListenerState* state = new ListenerState;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&TraceListener::Reset);
    return *state;
}

std::atomic<bool> enableLocalLog{false};
std::atomic<std::terminate_handler> previousTerminate{nullptr};

std::shared_ptr<const LogPolicy> CurrentPolicy()
{
    std::lock_guard lock(State().mutex);
    return State().policy;
}

// An unset hook counts as false: no isEU means outside the EU, no isGDPRAgreed means no consent.
bool Ask(const std::function<bool()>& hook)
{
    return hook ? hook() : false;
}

std::string Read(const std::function<std::string()>& hook)
{
    return hook ? hook() : std::string();
}

std::string UtcStartTime()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    // Written over strftime's terminator. With a four-digit year length is 19, and 7 ms adds
    // ".007".
    std::snprintf(text + length, sizeof text - length, ".%03d", static_cast<int>(millis));
    return text;
}

std::string Trim(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kSpace);
    return std::string(text.substr(first, last - first + 1));
}

std::string RemoveAll(std::string text, std::string_view what)
{
    // The search resumes at the same index because the erase has moved the following text there.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
        text.erase(at, what.size());
    }
    return text;
}

std::string SpacesToUnderscores(std::string text)
{
    for (char& c : text) {
        if (c == ' ') {
            c = '_';
        }
    }
    return text;
}

[[noreturn]] void OnTerminate()
{
    TraceListener::OnUnresolvedExceptionHandler(std::current_exception());
    if (std::terminate_handler previous = previousTerminate.load()) {
        // A previous handler is expected not to return; if it does, the abort below still ends the
        // process.
        previous();
    }
    std::abort();
}

void InstallTerminateHandler()
{
    std::terminate_handler previous = std::set_terminate(&OnTerminate);
    // On a second installation set_terminate returns OnTerminate itself. Storing that would make
    // the handler call itself without end and lose the real previous one.
    if (previous != &OnTerminate) {
        previousTerminate.store(previous);
    }
}

} // namespace

bool TraceListener::EnableLocalLog()
{
    return enableLocalLog.load();
}

void TraceListener::SetEnableLocalLog(bool enable)
{
    enableLocalLog.store(enable);
}

void TraceListener::SetPolicy(LogPolicy policy)
{
    auto shared = std::make_shared<const LogPolicy>(std::move(policy));
    std::lock_guard lock(State().mutex);
    State().policy = std::move(shared);
}

bool TraceListener::HasPolicy()
{
    return CurrentPolicy() != nullptr;
}

bool TraceListener::CrashReportingAllowed()
{
    // The hooks run outside the lock: they may log themselves.
    const auto policy = CurrentPolicy();
    if (!policy) {
        return false;
    }
    // Consent is asked for only inside the EU: outside it the first test already gives true.
    return !Ask(policy->isEU) || Ask(policy->isGDPRAgreed);
}

void TraceListener::SetService(std::shared_ptr<ICrashReportingService> service)
{
    std::lock_guard lock(State().mutex);
    State().service = std::move(service);
}

std::shared_ptr<ICrashReportingService> TraceListener::Service()
{
    std::lock_guard lock(State().mutex);
    // Created on first use, under the lock so that two threads cannot make two. Setting a null
    // service therefore brings the default back at the next call.
    if (!State().service) {
        State().service = std::make_shared<FileCrashReportingService>(
            FileCrashReportingService::DefaultPath().value_or(std::filesystem::path()));
    }
    return State().service;
}

void TraceListener::Init(const Pairs& param)
{
    {
        // The block ends the lock before CrashReportingAllowed, which takes the same non-recursive
        // mutex.
        std::lock_guard lock(State().mutex);
        if (State().defaultTable) {
            return;
        }
        auto& table = State().defaultTable.emplace();
        table["startup"] = UtcStartTime();
        table["session"] = Guid::NewText();
        // Applied after the two built-in entries, so a caller's "startup" or "session" replaces
        // them.
        for (const auto& [key, value] : param) {
            table[key] = value;
        }
    }
    // Without consent now, the run keeps no hook even if consent comes later.
    if (!CrashReportingAllowed()) {
        return;
    }
    const auto policy = CurrentPolicy();
    const auto service = Service();
    service->Initialise();
    service->SetUserId(Read(policy->userId));
    service->SetKey("it", Read(policy->installTime));
    service->SetKey("iv", Read(policy->installVersion));
    InstallTerminateHandler();
    Debugger::Application::RegisterLogCallback(&TraceListener::OnLogCallbackHandler, true);
}

// The terminate handler stays installed, but with no policy the consent test fails and it reports
// nothing. The log callback is removed after the lock is released.
void TraceListener::Reset()
{
    {
        std::lock_guard lock(State().mutex);
        State().policy = nullptr;
        State().service = nullptr;
        State().defaultTable.reset();
    }
    enableLocalLog.store(false);
    Debugger::Application::RegisterLogCallback(&TraceListener::OnLogCallbackHandler, false);
}

void TraceListener::InitialiseService()
{
    Service()->Initialise();
}

void TraceListener::AddDefaultTable(const std::string& key, const std::string& val)
{
    {
        std::lock_guard lock(State().mutex);
        if (State().defaultTable) {
            (*State().defaultTable)[key] = val;
            return;
        }
    }
    // Logged outside the lock, since an error line can come back through the log callback, which
    // needs the same mutex.
    engine::Log::Error("AddDefaultTable defaultTable is null : " + key + "/" + val);
}

std::optional<std::map<std::string, std::string>> TraceListener::DefaultTable()
{
    std::lock_guard lock(State().mutex);
    return State().defaultTable;
}

void TraceListener::Breadcrumb(const std::string& line)
{
    if (CrashReportingAllowed()) {
        Service()->Log(line);
    }
}

void TraceListener::OnLogCallbackHandler(const std::string& condition, const std::string& stacktrace,
                                         LogType type)
{
    if (type == LogType::Warning || type == LogType::Log) {
        return;
    }
    // Lines that arrive without a stack get one built here, with the frame prefixes removed.
    const std::string stack =
        stacktrace.empty() ? RemoveAll(Debugger::BuildStackTrace(1), kStackFramePrefix) : stacktrace;
    std::string text = condition;
    if (type == LogType::Exception) {
        // An exception line holding the assert prefix is an assertion in disguise. Whatever
        // precedes the prefix is dropped and the type changes, which makes ProcessCallbackEventLog
        // split the text by lines.
        const auto at = text.find(Debugger::assertPrefix);
        if (at != std::string::npos) {
            text = "Assert: " + text.substr(at + Debugger::assertPrefix.size());
            type = LogType::Assert;
        }
    }
    ProcessCallbackEventLog(text, stack, type);
}

void TraceListener::OnUnresolvedExceptionHandler(std::exception_ptr exception)
{
    if (!exception) {
        return;
    }
    // The inner try sorts the exception by type; the outer one catches what building or sending
    // the report throws, so that it does not escape into the terminate handler.
    try {
        try {
            std::rethrow_exception(exception);
        } catch (const std::exception& error) {
            // Only the plain base type is reported; derived kinds are passed over.
            if (typeid(error) == typeid(std::exception)) {
                const std::string message = error.what();
                const std::string fullText =
                    "std::exception: " + message + std::string(kLineBreak) + Debugger::BuildStackTrace(0);
                ProcessCallbackEventLog(message, fullText, LogType::Exception);
            }
        } catch (...) {
        }
    } catch (...) {
        engine::Log::Info("Debuger: Failed to resolve exception");
    }
}

void TraceListener::ProcessCallbackEventLog(const std::string& condition, const std::string& stacktrace,
                                            LogType type)
{
    if (type != LogType::Assert) {
        ReportNonFatal(condition, stacktrace);
        return;
    }
    // An assertion carries its stack in its own text, so the stacktrace argument is not used.
    // "Assert: bad index\nframes" gives "Assert: bad index" and "frames"; without a line break the
    // message becomes "Exception" and the whole text goes into the stack.
    const auto [firstLine, rest] = GetMessageParts(condition, kLineBreak);
    ReportNonFatal(firstLine, rest);
}

void TraceListener::ReportNonFatal(const std::string& message, const std::string& stackTraceString)
{
    if (!CrashReportingAllowed()) {
        return;
    }
    const auto service = Service();
    service->DebugLog("Recording exception: " + message);
    service->DebugLog("Exception stack trace: " + stackTraceString);
    // "Assert: bad index" gives the name "Assert" and the reason "bad_index", and the trace then
    // opens with "bad_index.Assert()". "Boom now" has no colon, so its name is "Exception" and its
    // reason "Boom_now".
    auto [name, reason] = GetMessageParts(message, ":");
    name = SpacesToUnderscores(std::move(name));
    reason = SpacesToUnderscores(std::move(reason));
    service->RecordNonFatal(name, reason,
                            reason + "." + name + "()" + std::string(kLineBreak) + stackTraceString);
}

std::pair<std::string, std::string> TraceListener::GetMessageParts(std::string_view message,
                                                                   std::string_view delim)
{
    // Only the first delimiter splits; later ones stay in the second part. The parts are trimmed,
    // whereas a message without a delimiter is returned unchanged.
    const auto at = message.find(delim);
    if (at == std::string_view::npos) {
        return {kUnnamedPart, std::string(message)};
    }
    return {Trim(message.substr(0, at)), Trim(message.substr(at + delim.size()))};
}

} // namespace Vantrel::Diagnostics
