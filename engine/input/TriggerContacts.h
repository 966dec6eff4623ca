// TriggerContacts: finds, once a frame, which boxes began or stopped overlapping, and tells
// the ITriggerHandler components of both objects. Only pairs in which one box is a trigger
// and one belongs to a moving body (BoxCollider::SetMovingBody) are looked at, as a physics
// engine only reports contacts of bodies that move; the overlap is tested in the screen
// plane (x and y). Install() runs it in the LateUpdate phase.
#pragma once

namespace engine {

class TriggerContacts {
public:
    static void Install();
    static void Step();
    static void Reset();
};

}  // namespace engine
