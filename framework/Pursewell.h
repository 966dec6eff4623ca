// The store module's page links: the app's store page (the rating button) and a store
// search. For a build of the Google store they open market links through the engine's URL
// opener; for any other store type a one-button alert stands in. Each first sets the recover
// point "pursewell", since the player leaves the app. The store interface is chosen from the
// platform component's store type at the module's first use. Main thread.
#pragma once

#include <optional>
#include <string>

namespace Vantrel {

class Pursewell {
public:
    static constexpr const char* DETAILS_URL = "market://details?id=";
    static constexpr const char* STORE_NOT_OPENED_TOAST = "The store could not be opened on this device";
    static constexpr const char* SEARCH_URL = "market://search?c=apps&q=";

    // Without a store parameter the app's own bundle identifier is shown.
    static void OpenStore(const std::optional<std::string>& storeParam, bool reviewPage);
    static void SearchStore(const std::string& keyword);

private:
    static bool UsesGoogleStore();
    static void OpenStoreLink(const std::string& url);
};

} // namespace Vantrel
