/*
 * Builds the ids and compares them by kind first, then by text or number, whichever that kind
 * uses.
 */
#include "engine/tween/TweenId.h"

#include <utility>

#include "engine/core/Object.h"

namespace engine {

// A std::string cannot be built from a null pointer, so null text gives an id of kind None, equal
// to a default-constructed one.
TweenId::TweenId(const char* text) : kind_(text ? Kind::Text : Kind::None), text_(text ? text : "") {}

TweenId::TweenId(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}

// Only the instance id is kept, so comparing or printing never touches the object.
TweenId::TweenId(const Object& object)
    : kind_(Kind::Object), number_(static_cast<std::int64_t>(object.GetInstanceID())) {}

std::string TweenId::ToString() const {
    switch (kind_) {
        case Kind::None:
            return "<none>";
        case Kind::Text:
            return text_;
        case Kind::Number:
            return std::to_string(number_);
        case Kind::Object:
            return "<object " + std::to_string(number_) + ">";
    }
    return {};
}

bool operator==(const TweenId& a, const TweenId& b) {
    // Numbers and objects share number_, so without this check the number 7 would match the object
    // with instance id 7.
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case TweenId::Kind::None:
            return true;
        case TweenId::Kind::Text:
            return a.text_ == b.text_;
        case TweenId::Kind::Number:
        case TweenId::Kind::Object:
            return a.number_ == b.number_;
    }
    return false;
}

}  // namespace engine
