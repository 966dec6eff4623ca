#include "engine/native/Toasts.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// A long run shows a few toasts an hour; the history is capped all the same.
constexpr size_t kMaxHistory = 256;

struct Waiting {
    std::string text;
    double arrivedAt = 0.0;
};

struct ToastState {
    std::mutex mutex;
    std::optional<Toast> shown;
    std::deque<Waiting> waiting;
    std::vector<std::string> history;
    // Whether a toast is shown or waits, kept under the lock and read without it: the frames
    // without a toast, nearly all of them, ask for the shown one without taking the lock.
    std::atomic<bool> any{false};
};

void NoteAny(ToastState& state)
{
    state.any.store(state.shown.has_value() || !state.waiting.empty(), std::memory_order_release);
}

ToastState& State()
{
    static ToastState state;
    [[maybe_unused]] static const bool resets = ProcessState::Register([] {
        std::lock_guard lock(state.mutex);
        state.shown.reset();
        state.waiting.clear();
        state.history.clear();
        NoteAny(state);
    });
    return state;
}

// Ends the shown toast once its time is up and lets the next waiting one take the screen at
// the moment the previous one left it (or when it arrived, if later). Called under the lock.
void Advance(ToastState& state, double now)
{
    while (state.shown && now - state.shown->shownAt >= Toasts::DURATION_SECONDS) {
        const double freedAt = state.shown->shownAt + Toasts::DURATION_SECONDS;
        state.shown.reset();
        if (state.waiting.empty())
            break;
        const Waiting next = std::move(state.waiting.front());
        state.waiting.pop_front();
        state.shown = Toast{ next.text, std::max(freedAt, next.arrivedAt) };
    }
}

} // namespace

void Toasts::Show(const std::string& text)
{
    const double now = Time::realtimeSinceStartup();
    auto& state = State();
    std::lock_guard lock(state.mutex);
    Advance(state, now);
    if (state.history.size() == kMaxHistory)
        state.history.erase(state.history.begin());
    state.history.push_back(text);
    if (!state.shown) {
        state.shown = Toast{ text, now };
    } else if (state.waiting.empty() || state.waiting.back().text != text) {
        // A button tapped again while its toast still waits adds nothing new to read.
        if (state.waiting.size() < MAX_WAITING)
            state.waiting.push_back({ text, now });
    }
    NoteAny(state);
}

std::optional<Toast> Toasts::Current()
{
    auto& state = State();
    if (!state.any.load(std::memory_order_acquire))
        return std::nullopt;
    const double now = Time::realtimeSinceStartup();
    std::lock_guard lock(state.mutex);
    Advance(state, now);
    NoteAny(state);
    return state.shown;
}

std::vector<std::string> Toasts::History()
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.history;
}

NativeClassPtr Toasts::CreateClass()
{
    auto toastClass = NativeClass::Create(CLASS_NAME);
    toastClass->DefineMethod("showToast", [](const NativeArgs& args) {
        Show(NativeObject::AsString(NativeObject::Arg(args, 0)));
        return NativeValue{};
    });
    return toastClass;
}

} // namespace engine
