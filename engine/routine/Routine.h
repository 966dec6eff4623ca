// A frame-stepped routine: a C++20 coroutine returning Routine that co_awaits NextFrame{},
// WaitSeconds{s}, WaitSecondsRealtime{s}, WaitUntil{pred} or another Routine (which then
// runs, its first step at once, while this one waits for it to end). Calling the coroutine
// only creates it; Routines::Start runs its first step inside the call and resumes it in
// each frame's Routines phase. Step() drives one by hand, ignoring waits.
// Write routines as member or free functions taking arguments by value; a capturing
// lambda's captures die with the lambda, not with the routine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/routine/Waits.h"

namespace engine {

class Routine {
public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    // What the innermost running routine of a chain waits on.
    struct WaitState {
        enum class Kind : std::uint8_t { None, NextFrame, Seconds, SecondsRealtime, Until };
        Kind kind = Kind::None;
        std::int64_t frame = 0;  // frame the wait began in
        double until = 0.0;      // deadline in game or real seconds
        std::function<bool()> predicate;
    };

    Routine() = default;
    explicit Routine(CoHandle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Finished (or never was a routine).
    bool done() const;
    // Resumes the innermost waiting routine of the chain once, whatever it waits on; false
    // once the whole routine has finished.
    bool Step();
    // Whether what the chain waits on is over now (read against Time).
    bool WaitOver() const;
    // Destroys the coroutine frames now.
    void reset();

    struct promise_type {
        Routine get_return_object() { return Routine(CoHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception();

        auto await_transform(NextFrame);
        auto await_transform(WaitSeconds w);
        auto await_transform(WaitSecondsRealtime w);
        auto await_transform(WaitUntil w);
        auto await_transform(Routine&& child);
        auto await_transform(Routine& child);

        promise_type* root = this;
        std::coroutine_handle<> continuation;  // the parent awaiting this one
        CoHandle leaf;                         // root only: where the chain is suspended
        WaitState wait;                        // root only
        std::exception_ptr failure;            // child only: passed to the parent
    };

private:
    struct WaitAwaiter {
        WaitState::Kind kind;
        double seconds;
        std::function<bool()> predicate;
        bool await_ready() const noexcept { return false; }
        void await_suspend(CoHandle handle);
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        CoHandle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(CoHandle parent) noexcept;
        void await_resume() const;
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(CoHandle finished) noexcept;
        void await_resume() const noexcept {}
    };

    CoHandle handle_;
};

inline auto Routine::promise_type::final_suspend() noexcept { return FinalAwaiter{}; }
inline auto Routine::promise_type::await_transform(NextFrame) {
    return WaitAwaiter{WaitState::Kind::NextFrame, 0.0, {}};
}
inline auto Routine::promise_type::await_transform(WaitSeconds w) {
    return WaitAwaiter{WaitState::Kind::Seconds, w.seconds, {}};
}
inline auto Routine::promise_type::await_transform(WaitSecondsRealtime w) {
    return WaitAwaiter{WaitState::Kind::SecondsRealtime, w.seconds, {}};
}
inline auto Routine::promise_type::await_transform(WaitUntil w) {
    return WaitAwaiter{WaitState::Kind::Until, 0.0, std::move(w.predicate)};
}
inline auto Routine::promise_type::await_transform(Routine&& child) { return ChildAwaiter{child.handle_}; }
inline auto Routine::promise_type::await_transform(Routine& child) { return ChildAwaiter{child.handle_}; }

}  // namespace engine
