/*
 * Converts loosely typed JSON members into fixed C++ types without throwing on a wrong type. The
 * named readers first go through Member, which folds absent and null into one case, and then
 * convert; Int32 is Int64 followed by a clamp, so both accept the same inputs.
 */
#include "online/ReplyFields.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Vantrel {
namespace {

using Limits64 = std::numeric_limits<std::int64_t>;
using Limits32 = std::numeric_limits<std::int32_t>;

// 2^63: the first double above every int64.
constexpr double kInt64Bound = 9223372036854775808.0;

std::int64_t FromDouble(double value)
{
    // NaN must go first: it fails every comparison below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(value))
        return 0;
    // The bound is 2^63 and not the int64 maximum, because 2^63 - 1 has no exact double. Casting a
    // value at or above it would be undefined.
    if (value >= kInt64Bound)
        return Limits64::max();
    if (value <= -kInt64Bound)
        return Limits64::min();
    // The cast cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<std::int64_t>(value);
}

std::int64_t FromText(const std::string& text)
{
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The text must be consumed whole: "42" gives 42, while "42x", "4.5" and an empty text give 0.
    // A number too large for 64 bits also gives 0 here and is not clamped.
    return error == std::errc() && stop == end ? value : 0;
}

} // namespace

const nlohmann::json* ReplyFields::Member(const nlohmann::json& object, std::string_view name)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::int64_t ReplyFields::ToInt64(const nlohmann::json& value)
{
    // Unsigned has to be tested first, because the library's is_number_integer is also true for
    // unsigned values, and reading one above the int64 maximum as signed would not keep its value.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(Limits64::max()) ? Limits64::max() : static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float())
        return FromDouble(value.get<double>());
    if (value.is_string())
        return FromText(value.get<std::string>());
    return 0;
}

std::int32_t ReplyFields::ClampToInt32(std::int64_t value)
{
    if (value > Limits32::max())
        return Limits32::max();
    if (value < Limits32::min())
        return Limits32::min();
    return static_cast<std::int32_t>(value);
}

std::int64_t ReplyFields::Int64(const nlohmann::json& object, std::string_view name)
{
    const nlohmann::json* member = Member(object, name);
    return member ? ToInt64(*member) : 0;
}

std::int32_t ReplyFields::Int32(const nlohmann::json& object, std::string_view name)
{
    // Narrowing happens last and saturates: 3000000000 becomes 2147483647 instead of wrapping to a
    // negative number.
    return ClampToInt32(Int64(object, name));
}

std::optional<std::string> ReplyFields::Text(const nlohmann::json& object, std::string_view name)
{
    const nlohmann::json* member = Member(object, name);
    if (!member || !member->is_string())
        return std::nullopt;
    return member->get<std::string>();
}

bool ReplyFields::Bool(const nlohmann::json& object, std::string_view name)
{
    const nlohmann::json* member = Member(object, name);
    if (!member)
        return false;
    if (member->is_boolean())
        return member->get<bool>();
    // Texts do not count here: "1" is false, although Int64 would read it as 1.
    return member->is_number() && ToInt64(*member) != 0;
}

} // namespace Vantrel
