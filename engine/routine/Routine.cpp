/*
 * Drives a chain of nested coroutines through the outermost Routine, whose promise holds the
 * innermost running coroutine (leaf) and the current wait. WaitOver tells whether that wait has
 * ended, and Step resumes the leaf. Awaiting a wait records it in the root, awaiting a child makes
 * the child the leaf, and a finished child hands control back to its parent.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Sums of frame deltas drift by a few ulps; a wait this close to its end counts as over.
constexpr double kTimeSlack = 1e-7;
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        reset();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() { reset(); }

void Routine::reset() {
    if (handle_) {
        handle_.destroy();
        handle_ = {};
    }
}

bool Routine::done() const { return !handle_ || handle_.done(); }

bool Routine::Step() {
    if (done()) return false;
    promise_type& root = handle_.promise();
    CoHandle leaf = root.leaf ? root.leaf : handle_;
    // Cleared before the resume, because the resumed code may record its next wait here and a
    // later clear would erase it.
    root.wait.kind = WaitState::Kind::None;
    root.wait.predicate = nullptr;
    leaf.resume();
    return !handle_.done();
}

bool Routine::WaitOver() const {
    if (done()) return false;
    const WaitState& wait = handle_.promise().wait;
    const bool laterFrame = Time::frameCount() > wait.frame;
    switch (wait.kind) {
        case WaitState::Kind::None: return true;
        case WaitState::Kind::NextFrame: return laterFrame;
        // A 0.5 s wait begun at time 2.0 has until = 2.5 and is over at 2.49999995, thanks to the
        // slack. Even a wait of zero seconds lasts into a later frame.
        case WaitState::Kind::Seconds: return laterFrame && Time::time() + kTimeSlack >= wait.until;
        case WaitState::Kind::SecondsRealtime:
            return laterFrame && Time::realtimeSinceStartup() + kTimeSlack >= wait.until;
        case WaitState::Kind::Until: return laterFrame && (!wait.predicate || wait.predicate());
    }
    return true;
}

void Routine::promise_type::unhandled_exception() {
    // Only the outermost promise is its own root; with no parent to rethrow to, it logs the
    // failure.
    if (root != this) {
        failure = std::current_exception();  // the parent rethrows it where it awaited
        return;
    }
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine failed: ") + e.what());
    } catch (...) {
        Log::Error("A routine failed");
    }
}

void Routine::WaitAwaiter::await_suspend(CoHandle handle) {
    promise_type* root = handle.promise().root;
    root->leaf = handle;
    WaitState& wait = root->wait;
    wait.kind = kind;
    wait.frame = Time::frameCount();
    switch (kind) {
        case WaitState::Kind::Seconds: wait.until = Time::time() + seconds; break;
        case WaitState::Kind::SecondsRealtime: wait.until = Time::realtimeSinceStartup() + seconds; break;
        case WaitState::Kind::Until: wait.predicate = std::move(predicate); break;
        default: break;
    }
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(CoHandle parent) noexcept {
    promise_type& c = child.promise();
    // Copying the parent's root lets a child at any depth reach the outermost promise directly.
    c.root = parent.promise().root;
    c.continuation = parent;
    c.root->leaf = child;
    return child;
}

void Routine::ChildAwaiter::await_resume() const {
    if (child && child.promise().failure) std::rethrow_exception(child.promise().failure);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(CoHandle finished) noexcept {
    promise_type& p = finished.promise();
    if (!p.continuation) return std::noop_coroutine();
    // The parent becomes the leaf again and resumes within the same Step; otherwise its next plain
    // wait would have to correct a leaf that points at a finished coroutine.
    p.root->leaf = CoHandle::from_address(p.continuation.address());
    return p.continuation;
}

}  // namespace engine
