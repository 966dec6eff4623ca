/*
 * Gives a zone its readable text and the table that ties its JSON field names to its members.
 */
#include "ads/InterstitialZone.h"

#include "puzzle/JsonReader.h"

namespace Vantrel::Promotion {

std::string InterstitialZone::ToString() const
{
    // A value missing from the name table keeps "NONE". A zone "resume" with IN and 30 reads "Zone
    // (resume) When (IN) Interval (30)".
    std::string when = "NONE";
    for (const auto& entry : kWhenNames) {
        if (entry.value == When)
            when = std::string(entry.name);
    }
    return "Zone (" + Name + ") When (" + when + ") Interval (" + std::to_string(Interval) + ")";
}

const puzzle::JsonFields<InterstitialZone>& InterstitialZone::Fields()
{
    static const puzzle::JsonFields<InterstitialZone> fields("Vantrel.Promotion.InterstitialZone", {
        {"Name", &InterstitialZone::Name},
        {"When", &InterstitialZone::When},
        {"Interval", &InterstitialZone::Interval},
    });
    return fields;
}

}  // namespace Vantrel::Promotion
