/*
 * Turns a yes or no consent answer into a small key-value map, logs it as one line and returns it
 * to the caller.
 */
#include "ads/GDPRAgreeAdvertisement.h"

#include "engine/core/Log.h"

namespace Vantrel {

GDPRAgreeAdvertisement::ConsentValues GDPRAgreeAdvertisement::ConsentAgree(bool isAgreed)
{
    engine::Log::Info(std::string("Vantrel.GDPR.Promotion.GDPRAgreeAdvertisement::GDPRAgree : ")
        + (isAgreed ? "True" : "False"));
    ConsentValues values = { { "gdpr_consent_available", "true" }, { "gdpr", isAgreed ? "1" : "0" } };
    std::string text;
    // The map iterates by key, so agreeing logs "gdpr=1, gdpr_consent_available=true"; no
    // separator precedes the first pair.
    for (const auto& [key, value] : values)
        text += (text.empty() ? "" : ", ") + key + "=" + value;
    engine::Log::Info("GDPRAgreeAdvertisement consent values: " + text);
    return values;
}

} // namespace Vantrel
