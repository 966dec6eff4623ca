// A weak handle to a scene object or component: it reads as empty (null) once the object has
// really been destroyed, so code that keeps another object never holds a dangling pointer.
// Cheap to copy; compare and hash by instance id. Main thread only, like the world.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // T may be any type reached from an engine object (a component class or an interface that
    // a component implements); the object itself must derive from Object.
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(U* object) : pointer_(object) {
        if (object) {
            const Object* base = AsObject(object);
            lifetime_ = base->GetLifetime();
            id_ = base->GetInstanceID();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const { return pointer_ && Object::Lives(lifetime_) ? pointer_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Handle(); }

    // Instance id of the object handled (kept after it is gone); 0 for an empty handle.
    int id() const { return id_; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    template <typename U>
    static const Object* AsObject(U* object) {
        if constexpr (std::is_base_of_v<Object, U>) {
            return object;
        } else {
            return &dynamic_cast<const Object&>(*object);
        }
    }

    T* pointer_ = nullptr;
    Object::Lifetime lifetime_;
    int id_ = 0;
};

}  // namespace engine

template <typename T>
struct std::hash<engine::Handle<T>> {
    std::size_t operator()(const engine::Handle<T>& h) const noexcept { return std::hash<int>()(h.id()); }
};
