// ITriggerHandler: implemented by components that want to know when a trigger box of theirs
// and another box start or stop overlapping (a booster's moving effect passing over the
// board's cells). Both objects' handlers hear it, each with the other box.
#pragma once

namespace engine {

class BoxCollider;

class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(BoxCollider& /*other*/) {}
    virtual void OnTriggerExit(BoxCollider& /*other*/) {}
};

}  // namespace engine
