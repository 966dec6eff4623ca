/*
 * Sends a store request down one of two routes picked by UsesGoogleStore: a market link for the
 * URL opener, or a log line and an alert. Both public calls set the recover point before they
 * choose, so it is in place before a link can open. The choice is cached, so later calls do not
 * look at the platform again.
 */
#include "framework/Pursewell.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/native/UrlOpener.h"
#include "framework/Context.h"
#include "framework/NativeInterface.h"
#include "framework/Platform.h"
#include "framework/PlatformContext.h"
#include "framework/ToastBridge.h"
#include "framework/UrlEscaper.h"

namespace Vantrel {

namespace {

// The store is read once, at the first store call of the run.
std::optional<bool>& GoogleStoreSeen()
{
    static std::optional<bool> google;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register([] { GoogleStoreSeen().reset(); });
    return google;
}

} // namespace

bool Pursewell::UsesGoogleStore()
{
    auto& google = GoogleStoreSeen();
    if (!google) {
        const PlatformContext* platform = Context::VTPlatform();
        // A missing platform counts as not Google, and that answer is cached too, so the platform
        // context must exist before the first store call.
        google = platform && platform->storeType == PlatformContext::StoreType::GoogleStore;
    }
    return *google;
}

void Pursewell::OpenStoreLink(const std::string& url)
{
    // Where no program takes the link (a desktop without a browser) the tap still gets an answer.
    if (!engine::UrlOpener::Open(url)) ToastBridge::showToast(STORE_NOT_OPENED_TOAST);
}

void Pursewell::OpenStore(const std::optional<std::string>& storeParam, bool /*reviewPage*/)
{
    Platform::SetRecoverPoint("pursewell");
    if (UsesGoogleStore()) {
        // An empty parameter is treated like an absent one.
        const std::string id = storeParam && !storeParam->empty() ? *storeParam : NativeInterface::GetBundleIdentifier();
        OpenStoreLink(DETAILS_URL + UrlEscaper::Escape(id));
        return;
    }
    engine::Log::Info("DummyAPI.OpenStore");
    NativeInterface::SystemAlert("OpenStore", storeParam.value_or(""), "OK", "", nullptr);
}

void Pursewell::SearchStore(const std::string& keyword)
{
    Platform::SetRecoverPoint("pursewell");
    if (UsesGoogleStore()) {
        OpenStoreLink(SEARCH_URL + UrlEscaper::Escape(keyword));
        return;
    }
    engine::Log::Info("DummyAPI.SearchStore: " + keyword);
    NativeInterface::SystemAlert("SearchStore", keyword, "OK", "", nullptr);
}

} // namespace Vantrel
