// UnsetAllocator: the standard allocator, except that an element made without a value is left
// unset instead of cleared. An image's pixels use it, so that a look painted on worker threads
// can be allocated on the main thread and have its pages first touched (cleared) by the worker
// that paints them. Every other way of sizing the pixels still gives them a value.
#pragma once

#include <memory>
#include <new>
#include <utility>

namespace engine {

template <typename T>
class UnsetAllocator : public std::allocator<T> {
public:
    template <typename U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };

    UnsetAllocator() = default;
    template <typename U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept {}

    template <typename U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

}  // namespace engine
