/*
 * Offers event logging through static calls alone, around an identity that is built once and then
 * kept. An event first passes the EU check, then gets its query from OSTRELHelper and goes with
 * the identity's log address to the send step. Query form and key encoding are both borrowed from
 * OSTRELHelper, so a change there changes this variant too.
 */
#include "ads/OSTRELLight.h"

#include "ads/OSTRELHelper.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "framework/InfoUtils.h"
#include "framework/NativeInterface.h"
#include "framework/Platform.h"
#include "framework/UrlEscaper.h"

namespace Vantrel {
namespace {

// The app id is the last part of the bundle identifier.
std::string LastDottedPart(const std::string& text)
{
    // "com.example.game" gives "game"; a text without a dot is returned whole.
    const auto dot = text.rfind('.');
    return dot == std::string::npos ? text : text.substr(dot + 1);
}

OSTRELLight::Identity MakeIdentity()
{
    const InfoUtils info;
    const std::string logUrl = engine::Settings::GetString(OSTRELLight::LOG_URL_SETTING);
    // Designated initialisers must follow the member order of Identity. Both log addresses take
    // the same setting.
    return {
        .appID = LastDottedPart(NativeInterface::GetBundleIdentifier()),
        .version = NativeInterface::GetBundleVersion(),
        .OS = UrlEscaper::EscapeStrict(info.GetOperatingSystem()),
        .deviceModel = UrlEscaper::EscapeStrict(info.GetDeviceModel()),
        .formatVersion = OSTRELLight::FORMAT_VERSION,
        .storeType = OSTRELLight::STORE_TYPE,
        .prefix = "",
        .analyticsLogURL = logUrl,
        .analytics2LogURL = logUrl,
    };
}

} // namespace

const OSTRELLight::Identity& OSTRELLight::identity()
{
    // Built on the first call and kept for the process, so later changes to the setting or device
    // details do not show up.
    static const Identity identity = MakeIdentity();
    return identity;
}

void OSTRELLight::logEvent(const std::string& eventName, const Values& values)
{
    if (Platform::IsEU()) {
        engine::Log::Info("OSTRELLight.logEvent - Can't send log to EU users");
        return;
    }
    SendLog(identity().analyticsLogURL, OSTRELHelper::FormEventQuery(eventName, values));
}

void OSTRELLight::SendLog(const std::string&, const std::string&) {}

std::string OSTRELLight::EncodeWithKey(const std::string& text, const std::string& key)
{
    return OSTRELHelper::EncodeWithKey(text, key);
}

} // namespace Vantrel
