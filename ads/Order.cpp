/*
 * Decides from the primary key alone whether an order is skipped, and supplies the table that ties
 * JSON field names to the struct's members.
 */
#include "ads/Order.h"

#include <algorithm>
#include <cctype>

#include "puzzle/JsonReader.h"

namespace Vantrel::Promotion {

bool Order::IsSkipped() const
{
    constexpr std::string_view kNone = "none";
    const auto sameLetter = [](char a, char b) {
        // tolower is undefined for a negative char, hence the casts. "NONE" matches, while "none1"
        // differs in length and does not.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    return primaryKey.empty() || std::ranges::equal(primaryKey, kNone, sameLetter);
}

const puzzle::JsonFields<Order>& Order::Fields()
{
    static const puzzle::JsonFields<Order> fields("Vantrel.Promotion.Order", {
        {"adNetwork", &Order::adNetwork},
        {"adType", &Order::adType},
        {"primaryKey", &Order::primaryKey},
        {"placementID", &Order::placementID},
        {"label", &Order::label},
    });
    return fields;
}

}  // namespace Vantrel::Promotion
