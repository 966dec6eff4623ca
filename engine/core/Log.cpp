#include "engine/core/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

namespace {

constexpr int kMaxStackFrames = 48;
constexpr int kSkippedStackFrames = 3;  // StackText, Write, Error

struct Subscription {
    int id;
    Log::Subscriber subscriber;
};
using SubscriptionList = std::vector<Subscription>;

struct LogState {
    std::mutex mutex;
    std::shared_ptr<const SubscriptionList> subscriptions = std::make_shared<SubscriptionList>();
    int nextId = 1;
    std::atomic<bool> echo{true};
    // Each change of the list starts a generation; lines still being handed to the
    // subscribers are counted by the generation of the list they took.
    std::uint64_t generation = 0;
    std::map<std::uint64_t, int> handingOut;
    std::condition_variable handedOut;
};

// The generations of the lists this thread is handing a line to (a subscriber may log).
thread_local std::vector<std::uint64_t> tHandingOut;

// Never destroyed: lines written while the process exits still find it.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

const char* LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

// "binary(mangled+0x1f) [0x...]" -> "binary(demangled+0x1f) [0x...]"
std::string Demangled(const char* symbolLine) {
    std::string line(symbolLine);
    auto open = line.find('(');
    auto plus = line.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return line;
    std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status == 0 && readable) line.replace(open + 1, mangled.size(), readable);
    std::free(readable);
    return line;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    const std::string message(text);
    const std::string stack = level == LogLevel::Error ? StackText() : std::string();
    std::shared_ptr<const SubscriptionList> subscriptions;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(state.mutex);
        subscriptions = state.subscriptions;
        generation = state.generation;
        ++state.handingOut[generation];
        if (state.echo.load()) {
            std::fprintf(stderr, "[%s] %s\n", LevelTag(level), message.c_str());
            if (!stack.empty()) std::fprintf(stderr, "%s", stack.c_str());
        }
    }
    // Counted out however the subscribers end, so that no Unsubscribe waits for ever.
    struct HandedOut {
        LogState& state;
        std::uint64_t generation;
        ~HandedOut() {
            tHandingOut.pop_back();
            std::lock_guard lock(state.mutex);
            if (--state.handingOut[generation] == 0) state.handingOut.erase(generation);
            state.handedOut.notify_all();
        }
    };
    tHandingOut.push_back(generation);
    const HandedOut counted{state, generation};
    for (const Subscription& s : *subscriptions) s.subscriber(level, message, stack);
}

int Log::Subscribe(Subscriber subscriber) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    auto next = std::make_shared<SubscriptionList>(*state.subscriptions);
    int id = state.nextId++;
    next->push_back({id, std::move(subscriber)});
    state.subscriptions = std::move(next);
    return id;
}

int Log::Subscribe(TextSubscriber subscriber) {
    return Subscribe(Subscriber([subscriber = std::move(subscriber)](LogLevel level, const std::string& text,
                                                                      const std::string&) { subscriber(level, text); }));
}

void Log::Unsubscribe(int id) {
    LogState& state = State();
    std::unique_lock lock(state.mutex);
    auto next = std::make_shared<SubscriptionList>(*state.subscriptions);
    std::erase_if(*next, [id](const Subscription& s) { return s.id == id; });
    state.subscriptions = std::move(next);
    const std::uint64_t older = state.generation++;
    // A line another thread took before the change may still reach the subscriber; its owner
    // may free what the subscriber writes to once this returns, so wait for those lines. The
    // lines this thread itself is handing out (it unsubscribes from inside a subscriber)
    // cannot be waited for.
    const auto othersHandingOut = [&state, older] {
        int count = 0;
        for (auto it = state.handingOut.begin(); it != state.handingOut.end() && it->first <= older; ++it)
            count += it->second;
        for (const std::uint64_t mine : tHandingOut) count -= mine <= older ? 1 : 0;
        return count;
    };
    state.handedOut.wait(lock, [&] { return othersHandingOut() == 0; });
}

void Log::SetEcho(bool echo) { State().echo.store(echo); }

std::string Log::StackText() {
    void* frames[kMaxStackFrames];
    int count = backtrace(frames, kMaxStackFrames);
    char** symbols = backtrace_symbols(frames, count);
    if (!symbols) return {};
    std::string text;
    for (int i = kSkippedStackFrames; i < count; ++i) {
        text += "  at ";
        text += Demangled(symbols[i]);
        text += '\n';
    }
    std::free(symbols);
    return text;
}

}  // namespace engine
