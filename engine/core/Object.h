// The common base of everything the engine owns in the world: scene objects and their
// components. It carries the unique instance id and the lifetime token that weak handles
// watch. The world creates and destroys these; game code never deletes one itself.
#pragma once

#include <memory>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique for the whole run; never reused.
    int GetInstanceID() const { return instanceId_; }
    // Destroy() was asked for; the object still lives until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    // Watched by Handle<T>: expires the moment the object is really destroyed.
    std::weak_ptr<const void> LifetimeToken() const { return lifetime_; }

protected:
    Object();

private:
    friend class World;

    int instanceId_;
    bool destroyPending_ = false;
    std::shared_ptr<const int> lifetime_;
};

}  // namespace engine
