#include "engine/native/Toasts.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

// A long run shows a few toasts an hour; the history is capped all the same.
constexpr size_t kMaxHistory = 256;

struct ToastState {
    std::mutex mutex;
    std::optional<Toast> latest;
    std::vector<std::string> history;
};

ToastState& State()
{
    static ToastState state;
    [[maybe_unused]] static const bool resets = ProcessState::Register([] {
        std::lock_guard lock(state.mutex);
        state.latest.reset();
        state.history.clear();
    });
    return state;
}

} // namespace

void Toasts::Show(const std::string& text)
{
    const double now = Time::realtimeSinceStartup();
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.latest = Toast{ text, now };
    if (state.history.size() == kMaxHistory)
        state.history.erase(state.history.begin());
    state.history.push_back(text);
}

std::optional<Toast> Toasts::Current()
{
    const double now = Time::realtimeSinceStartup();
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.latest)
        return std::nullopt;
    if (now - state.latest->shownAt >= DURATION_SECONDS) {
        state.latest.reset();
        return std::nullopt;
    }
    return state.latest;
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
