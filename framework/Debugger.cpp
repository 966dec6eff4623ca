#include "framework/Debugger.h"

#include "engine/core/Log.h"
#include "engine/native/GamesService.h"
#include "engine/core/ProcessState.h"
#include "framework/TraceListener.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Vantrel::Diagnostics {

namespace {

constexpr int kMaxStackFrames = 64;

std::atomic<bool> notStartedNoted{false};
[[maybe_unused]] const bool kResets = engine::ProcessState::Register([] { notStartedNoted.store(false); });

// Lines logged before the start-up reach the engine log only; say so once.
void NoteIfNotStarted()
{
    if (!TraceListener::HasPolicy() && !notStartedNoted.exchange(true)) {
        engine::Log::Warning("Debugger: crash reporting is not started yet; lines reach the engine log only");
    }
}

std::string Demangled(const char* symbol)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(symbol, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(symbol);
}

std::string FrameText(void* address)
{
    Dl_info info{};
    char offset[32];
    if (dladdr(address, &info) != 0 && info.dli_sname != nullptr) {
        const auto delta = static_cast<char*>(address) - static_cast<char*>(info.dli_saddr);
        std::snprintf(offset, sizeof offset, "+0x%tx", delta);
        return Demangled(info.dli_sname) + offset;
    }
    if (info.dli_fname != nullptr) {
        const auto delta = static_cast<char*>(address) - static_cast<char*>(info.dli_fbase);
        std::snprintf(offset, sizeof offset, "+0x%tx", delta);
        const std::string module = info.dli_fname;
        return module.substr(module.find_last_of('/') + 1) + offset;
    }
    std::snprintf(offset, sizeof offset, "%p", address);
    return offset;
}

// A frame's text is looked up (dladdr, demangling) once per code address: scene changes and
// asserts log from the same few places again and again, and the lookups cost several times
// the walk of the stack itself.
const std::string& CachedFrameText(void* address)
{
    static std::mutex mutex;
    static auto* texts = new std::unordered_map<void*, std::string>(); // never destroyed: logged from at exit
    std::lock_guard lock(mutex);
    auto found = texts->find(address);
    if (found == texts->end()) {
        found = texts->emplace(address, FrameText(address)).first;
    }
    return found->second;
}

} // namespace

void Debugger::Start(LogPolicy policy)
{
    const std::string appVersion = policy.appVersion ? policy.appVersion() : std::string();
    const std::string deviceModel = policy.deviceModel ? policy.deviceModel() : std::string();
    TraceListener::SetPolicy(std::move(policy));
    TraceListener::Init({{"app_id", kAppId},
                         {"app_ver", appVersion},
                         {"store_type", kStoreType},
                         {"device_model", deviceModel}});
}

bool Debugger::EnableLocalLog()
{
    return TraceListener::EnableLocalLog();
}

void Debugger::SetEnableLocalLog(bool enable)
{
    TraceListener::SetEnableLocalLog(enable);
    engine::GamesService::SetDebugLogEnabled(enable);
}

void Debugger::Log(const std::string& message)
{
    if (EnableLocalLog()) {
        engine::Log::Info(message);
    }
    NoteIfNotStarted();
    TraceListener::Breadcrumb(message);
}

void Debugger::LogWarning(const std::string& message)
{
    engine::Log::Warning(message);
    NoteIfNotStarted();
    TraceListener::Breadcrumb(message);
}

void Debugger::LogError(const std::string& message)
{
    engine::Log::Error(message);
    NoteIfNotStarted();
    TraceListener::Breadcrumb(message);
}

[[gnu::noinline]] void Debugger::Assert(bool condition)
{
    if (condition || !TraceListener::CrashReportingAllowed()) {
        return;
    }
    Application::LogException(std::string(assertPrefix) + BuildStackTrace(2));
}

void Debugger::Assert(bool, const std::string&)
{
}

void Debugger::AssertInspector(const engine::Component*)
{
}

[[gnu::noinline]] std::string Debugger::BuildStackTrace(int skipLine)
{
    void* frames[kMaxStackFrames];
    const int count = backtrace(frames, kMaxStackFrames);
    // The text starts at this function's own frame, whatever an instrumented backtrace puts
    // above it: that is the frame just before the one our caller returns to.
    void* const intoCaller = __builtin_return_address(0);
    int first = 0;
    for (int i = 1; i < count; ++i) {
        if (frames[i] == intoCaller) {
            first = i - 1;
            break;
        }
    }
    std::string text;
    for (int i = first; i < count; ++i) {
        if (i > first) {
            text += '\n';
        }
        text += CachedFrameText(frames[i]);
    }
    // Each skipped line cuts through the first line break; a text without one stays whole.
    for (int i = 0; i < skipLine; ++i) {
        const auto lineBreak = text.find('\n');
        if (lineBreak == std::string::npos) {
            break;
        }
        text.erase(0, lineBreak + 1);
    }
    return text;
}

void Debugger::SetADID(const std::string& adid)
{
    TraceListener::AddDefaultTable("adid", adid);
}

namespace {

using LogCallback = Debugger::Application::LogCallback;
using HandlerList = std::vector<LogCallback>;

// Never destroyed: the engine log may still call in while the process exits.
std::atomic<std::shared_ptr<const HandlerList>>& Handlers()
{
    static auto* handlers = new std::atomic<std::shared_ptr<const HandlerList>>();
    return *handlers;
}

std::once_flag engineSubscription;
thread_local bool writingException = false;
// Set while this thread's handlers take a line: a line they log in turn (the crash reporter's
// own note of what it records) has been written by the engine log already and goes no further,
// so no handler is entered again from within itself.
thread_local bool dispatching = false;

LogType TypeOf(engine::LogLevel level)
{
    switch (level) {
    case engine::LogLevel::Error:
        return LogType::Error;
    case engine::LogLevel::Warning:
        return LogType::Warning;
    default:
        return LogType::Log;
    }
}

void Dispatch(engine::LogLevel level, const std::string& message, const std::string& stack)
{
    const auto list = Handlers().load();
    if (!list) {
        return;
    }
    if (dispatching) {
        return;
    }
    struct Dispatching {
        Dispatching() { dispatching = true; }
        ~Dispatching() { dispatching = false; }
    } marking;
    const LogType type = writingException ? LogType::Exception : TypeOf(level);
    for (LogCallback handler : *list) {
        handler(message, stack, type);
    }
}

} // namespace

void Debugger::Application::RegisterLogCallback(LogCallback handler, bool registerHandler)
{
    if (handler == nullptr) {
        engine::Log::Error(std::string("Vantrel.Diagnostics.Debugger.Application::RegisterLogCallback - "
                                       "invalid handle, register : ")
                           + (registerHandler ? "True" : "False"));
        return;
    }
    auto current = Handlers().load();
    std::shared_ptr<const HandlerList> next;
    do {
        auto list = current ? std::make_shared<HandlerList>(*current) : std::make_shared<HandlerList>();
        if (registerHandler) {
            list->push_back(handler);
        } else if (auto found = std::find(list->rbegin(), list->rend(), handler); found != list->rend()) {
            list->erase(std::next(found).base());
        }
        next = std::move(list);
    } while (!Handlers().compare_exchange_weak(current, next));
    std::call_once(engineSubscription, [] {
        engine::Log::Subscribe(engine::Log::Subscriber(&Dispatch));
    });
}

void Debugger::Application::LogException(const std::string& message)
{
    // The engine log knows no exception level: the line is an error line that this
    // thread's handlers see as an exception while it is written.
    struct Marking {
        Marking() { writingException = true; }
        ~Marking() { writingException = false; }
    } marking;
    engine::Log::Error(message);
}

} // namespace Vantrel::Diagnostics
