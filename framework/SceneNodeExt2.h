// Short tweened effects on scene objects: an endless spin, a bounce along a small path and a
// settling shake. Each first completes whatever tween is moving the object, so the new
// effect starts from where the old one would have ended. The fades are kept for their
// callers but do nothing and never complete. Also: the object's coloured renderer, and members
// by name (ObjectExt).
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "framework/ObjectExt.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Renderer;
class SceneObject;
}

namespace VTCommon {

class SceneNodeExt2 {
public:
    // Turns the object about z by 360 × count degrees (the other way when clockwise) every
    // |dur| seconds, linearly; endless for dur ≥ 0, else dur's integer part as loop count.
    static engine::Tween Round(engine::SceneObject& go, int count, float dur, bool clockwise);
    // Up by offsetY and back along a path of world positions, period seconds a run, count
    // runs, with an out-bounce ease under tweenId; action when it completes.
    static engine::Tween Bounce(engine::SceneObject& go, float offsetY, int count, float period,
                                const std::string& tweenId, std::function<void()> action);
    // Jumps to the local position (offset.x, offset.y, 0) and settles back to where the object
    // stands over dur seconds with an out-elastic ease.
    static engine::Tween Shake(engine::SceneObject& go, float dur, engine::Vec2 offset);

    static engine::Tween FadeIn(engine::SceneObject& go, float duration, float targetAlpha,
                                std::function<void()> onComplete);
    static engine::Tween FadeOut(engine::SceneObject& go, float duration, bool deActivate,
                                 std::function<void()> onComplete);

    // What carries the object's colour: its kit sprite, else its text, else its mesh renderer;
    // null when it has no renderer, and null with an error for any other renderer.
    static engine::Renderer* FindColoredObject(engine::SceneObject& go);

    // The member of that name declared through ObjectExt: the field, else the property; none
    // when neither is declared or it holds no value; another type is a cast error.
    template <class T, class Object>
    static std::optional<T> GetPropValue(const Object& target, const std::string& name)
    {
        using Vantrel::ObjectExt;
        const ObjectExt::Member* field = ObjectExt::Find(typeid(target), ObjectExt::MemberKind::Field, name);
        if (field) return ObjectExt::Read<T>(field, &target);
        return ObjectExt::Read<T>(ObjectExt::Find(typeid(target), ObjectExt::MemberKind::Property, name), &target);
    }
    // Writes the field and the property of that name, each when declared.
    template <class T, class Object>
    static void SetPropValue(Object& target, const std::string& name, const T& val)
    {
        using Vantrel::ObjectExt;
        ObjectExt::Write(ObjectExt::Find(typeid(target), ObjectExt::MemberKind::Field, name), &target, val);
        ObjectExt::Write(ObjectExt::Find(typeid(target), ObjectExt::MemberKind::Property, name), &target, val);
    }
};

} // namespace VTCommon
