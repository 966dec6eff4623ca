/*
 * Appends the store package id, escaped for use in a link, to a fixed prefix and passes the result
 * to the URL opener.
 */
#include "framework/MarketUtils.h"

#include "engine/native/UrlOpener.h"
#include "engine/storage/Settings.h"
#include "framework/Pursewell.h"
#include "framework/UrlEscaper.h"

namespace Vantrel {

void MarketUtils::JumpGooglePlayStore()
{
    const std::string packageId = engine::Settings::GetString(PACKAGE_ID_SETTING, "");
    engine::UrlOpener::Open(Pursewell::DETAILS_URL + UrlEscaper::Escape(packageId));
}

} // namespace Vantrel
