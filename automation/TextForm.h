// The text forms in which the automation server writes values it reads by name (properties,
// method results): booleans as True and False, numbers in their shortest exact form, vectors
// and colours as a parenthesised list with two decimals.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace Orvane {

class TextForm {
public:
    static std::string Of(bool value);
    static std::string Of(int value);
    static std::string Of(float value);
    static std::string Of(engine::Vec2 value);
    static std::string Of(engine::Vec3 value);
    static std::string Of(engine::Color value);
    // A number with two decimals and "," between groups of three digits ("1,234.50").
    static std::string GroupedTwoDecimals(double value);
};

}  // namespace Orvane
