// Opens the app's page in the Google store app. The store package id is a setting
// ("framework.storePackageId"); on the desktop the market link goes to the URL opener.
#pragma once

namespace Vantrel {

class MarketUtils {
public:
    static constexpr const char* PACKAGE_ID_SETTING = "framework.storePackageId";

    static void JumpGooglePlayStore();
};

} // namespace Vantrel
