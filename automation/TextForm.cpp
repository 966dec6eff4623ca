/*
 * Turns values into text: single floats in shortest form, vectors and colours through one shared
 * list builder, and grouped numbers by inserting commas into printed digits.
 */
#include "automation/TextForm.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace Orvane {

namespace {

constexpr int kGroupDigits = 3;

std::string Listed(std::initializer_list<float> values)
{
    std::string text = "(";
    bool first = true;
    for (float value : values) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
        text += (first ? "" : ", ") + std::string(buffer);
        first = false;
    }
    return text + ")";
}

}  // namespace

std::string TextForm::Of(bool value) { return value ? "True" : "False"; }

std::string TextForm::Of(int value) { return std::to_string(value); }

std::string TextForm::Of(float value)
{
    // NaN and the infinities are spelled out here because to_chars would write "nan" and "inf".
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string TextForm::Of(engine::Vec2 value) { return Listed({value.x, value.y}); }

std::string TextForm::Of(engine::Vec3 value) { return Listed({value.x, value.y, value.z}); }

std::string TextForm::Of(engine::Color value) { return Listed({value.r, value.g, value.b, value.a}); }

std::string TextForm::GroupedTwoDecimals(double value)
{
    // Non-finite values must leave here: their printed form has no point, and the substr at the
    // end would throw.
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    // The largest double prints 309 whole digits, which fits with the point and decimals.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::fabs(value));
    const std::string plain(buffer);
    const std::size_t point = plain.find('.');
    const std::string whole = plain.substr(0, point);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: "1234" gets one at i = 1,
        // giving "1,234".
        if (i > 0 && (whole.size() - i) % kGroupDigits == 0)
            grouped += ',';
        grouped += whole[i];
    }
    // The sign was left out so it could not count as a digit. A value such as -0.001 rounds to
    // "0.00" and gets no minus.
    const bool negative = value < 0 && plain != "0.00";
    return (negative ? "-" : "") + grouped + plain.substr(point);
}

}  // namespace Orvane
