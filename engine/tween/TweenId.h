// The name under which game code finds running tweens again: a text ("BGM_Fade_0"),
// a number (an instance id) or a scene object. An object id also matches every
// tween whose target is that object, so "complete whatever moves this object"
// reads as Tweens::Complete(obj). Held by TweenNode, matched by Tweens.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>

namespace engine {

class Object;

class TweenId {
public:
    TweenId() = default;
    TweenId(const char* text);
    TweenId(std::string text);
    template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>) TweenId(I number)
        : kind_(Kind::Number), number_(static_cast<std::int64_t>(number)) {}
    TweenId(const Object& object);

    bool IsNone() const { return kind_ == Kind::None; }
    bool IsObject() const { return kind_ == Kind::Object; }
    // Instance id of the object of an object id; 0 for other kinds.
    std::int64_t ObjectId() const { return kind_ == Kind::Object ? number_ : 0; }
    std::string ToString() const;

    friend bool operator==(const TweenId& a, const TweenId& b);

private:
    enum class Kind { None, Text, Number, Object };
    Kind kind_ = Kind::None;
    std::string text_;
    std::int64_t number_ = 0;
};

}  // namespace engine
