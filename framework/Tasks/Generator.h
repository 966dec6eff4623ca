// Writes a routine of steps as a C++ coroutine: every co_yield ends one step and names what
// the routine waits on (Yield{} for nothing, another routine, an enumerable, a web request).
// Callers share it as an EnumeratorPtr with Generator::Share.
#pragma once

#include "framework/Tasks/IEnumerator.h"

#include <coroutine>
#include <exception>
#include <utility>

namespace Vantrel::Tasks {

class Generator : public IEnumerator {
public:
    struct promise_type {
        Yield current;
        std::exception_ptr error;

        Generator get_return_object()
        {
            return Generator(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Yield value)
        {
            current = std::move(value);
            return {};
        }
        void return_void() { current = Yield{}; }
        void unhandled_exception() { error = std::current_exception(); }
    };

    Generator(Generator&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Generator& operator=(Generator&& other) noexcept
    {
        std::swap(handle_, other.handle_);
        return *this;
    }
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;
    ~Generator() override
    {
        if (handle_) {
            handle_.destroy();
        }
    }

    static EnumeratorPtr Share(Generator generator)
    {
        return std::make_shared<Generator>(std::move(generator));
    }

    bool MoveNext() override
    {
        if (!handle_ || handle_.done()) {
            return false;
        }
        handle_.resume();
        if (auto error = std::exchange(handle_.promise().error, nullptr)) {
            std::rethrow_exception(error);
        }
        return !handle_.done();
    }

    Yield Current() const override { return handle_ ? handle_.promise().current : Yield{}; }

private:
    explicit Generator(std::coroutine_handle<promise_type> handle) : handle_(handle) {}

    std::coroutine_handle<promise_type> handle_;
};

} // namespace Vantrel::Tasks
