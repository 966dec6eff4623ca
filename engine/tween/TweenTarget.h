// The engine object a tween works on, held weakly: a tween whose target is gone is
// killed (or, inside a sequence, skipped) before it touches anything, and ids made
// from an object find the tweens that target it. Held by TweenNode.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class TweenTarget {
public:
    TweenTarget() = default;
    explicit TweenTarget(Object& object) : handle_(&object), instanceId_(object.GetInstanceID()) {}

    bool IsSet() const { return instanceId_ != 0; }
    bool IsAlive() const { return static_cast<bool>(handle_); }
    int InstanceId() const { return instanceId_; }
    Object* Get() const { return handle_.get(); }

private:
    Handle<Object> handle_;
    int instanceId_ = 0;
};

}  // namespace engine
