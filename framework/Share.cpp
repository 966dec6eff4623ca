/*
 * Opens the support and privacy pages and derives a publisher name from the bundle identifier.
 * Both links keep one order: recover point, page, then the splash ad skip, which is requested even
 * when the page did not open.
 */
#include "framework/Share.h"

#include "engine/core/Log.h"
#include "engine/native/UrlOpener.h"
#include "engine/storage/Settings.h"
#include "framework/AdsServices.h"
#include "framework/NativeInterface.h"
#include "framework/Platform.h"
#include "framework/ToastBridge.h"

#include <vector>

namespace VTCommon {
namespace {

// Keeps empty pieces and returns at least one: "a..b" gives "a", "" and "b", and empty text gives
// one empty string, so GetPubId can read parts[0] without a size check.
std::vector<std::string> SplitAtDots(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t dot = text.find('.'); dot != std::string::npos; dot = text.find('.', start)) {
        parts.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

void OpenSettingLink(const char* setting)
{
    const std::string url = engine::Settings::GetString(setting, "");
    // The desktop build has no such page: the player is told rather than left waiting.
    if (url.empty() || !engine::UrlOpener::Open(url))
        Vantrel::ToastBridge::showToast(Share::PAGE_NOT_AVAILABLE_TOAST);
}

} // namespace

void Share::SendFeedback()
{
    Vantrel::Platform::SetRecoverPoint("support");
    engine::Log::Info(GetPubId());
    OpenSettingLink(FEEDBACK_URL_SETTING);
    Vantrel::AdsServices::SkipNextHotSplashAdShow();
}

std::string Share::GetPubId()
{
    engine::Log::Info("bundleId");
    const auto parts = SplitAtDots(Vantrel::NativeInterface::GetBundleIdentifier());
    // "kr.co.name" gives "name"; "kr.co" is too short and ends as the empty result.
    if (parts[0] == "kr" && parts.size() > 2)
        return parts[2];
    if (parts[0] == "com" && parts.size() > 1)
        return parts[1];
    return {};
}

void Share::ShowPrivacyPolicyNotice()
{
    Vantrel::Platform::SetRecoverPoint("privacypolicynotice");
    OpenSettingLink(PRIVACY_URL_SETTING);
    Vantrel::AdsServices::SkipNextHotSplashAdShow();
}

} // namespace VTCommon
