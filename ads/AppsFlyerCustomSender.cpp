/*
 * Builds and sends one attribution ping per call. A click or impression call goes through Send,
 * which has BuildPing complete and check the caller's own map, logs the outcome and starts
 * SendEventLog as a routine; that routine then decides by network, consent and endpoint whether a
 * request really leaves. The map is changed in place, so the caller finds the added entries in it
 * afterwards, even when the ping is refused.
 */
#include "ads/AppsFlyerCustomSender.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Network.h"
#include "engine/storage/Settings.h"
#include "framework/NativeInterface.h"
#include "framework/Platform.h"
#include "framework/TaskManager.h"
#include "framework/UrlEscaper.h"

namespace Vantrel {
namespace {

constexpr const char* kAppIdKey = "appid";

// The pointer leads into the vector, so it holds only until the next entry is added.
std::string* Find(AppsFlyerCustomSender::Parameters& map, const std::string& key)
{
    for (auto& [name, value] : map) {
        if (name == key) return &value;
    }
    return nullptr;
}

void Set(AppsFlyerCustomSender::Parameters& map, const std::string& key, const std::string& value)
{
    if (std::string* found = Find(map, key)) {
        *found = value;
    } else {
        map.emplace_back(key, value);
    }
}

std::string Readable(const AppsFlyerCustomSender::Parameters& map)
{
    std::string text;
    for (const auto& [key, value] : map) text += (text.empty() ? "" : ", ") + key + "=" + value;
    return "{" + text + "}";
}

void Send(AppsFlyerCustomSender::Parameters& map, bool impression, const char* name, const char* refusal,
          const char* endpointSetting)
{
    const std::optional<std::string> ping = AppsFlyerCustomSender::BuildPing(map, impression);
    if (!ping) {
        engine::Log::Info(std::string("AppsFlyerCustomSender.") + name + "::" + refusal);
        return;
    }
    // Logged before SendEventLog makes its checks, so this line does not prove that a request went
    // out. BuildPing adds the advertising identifier to the query and not to the map, so it is not
    // part of this text.
    engine::Log::Info(std::string("AppsFlyerCustomSender.") + name + "::send to appsflyer. " + Readable(map));
    TaskManager::StartCoroutine(AppsFlyerCustomSender::SendEventLog(engine::Settings::GetString(endpointSetting), *ping));
}

} // namespace

const std::string& AppsFlyerCustomSender::adid()
{
    // Asked for once per process; later pings reuse the first answer.
    static const std::string identifier = NativeInterface::StaticAdvertiserIdentifier();
    return identifier;
}

bool AppsFlyerCustomSender::ValidateParameters(const Parameters& map)
{
    // Presence is all that counts: an empty value passes. After BuildPing's three Set calls only
    // the other five keys can be missing.
    for (const char* key : keys) {
        const bool present = std::any_of(map.begin(), map.end(), [key](const auto& entry) { return entry.first == key; });
        if (!present) {
            engine::Log::Info(std::string("AppsFlyerCustomSender.ValidateParameters::paramters are invalid!!! (") + key + ")");
            return false;
        }
    }
    return true;
}

std::optional<std::string> AppsFlyerCustomSender::BuildPing(Parameters& map, bool impression)
{
    Set(map, "pid", pubid);
    Set(map, "af_cost_model", cost_model);
    Set(map, "af_cost_currency", cost_currency);
    if (!ValidateParameters(map)) return std::nullopt;
    // Find cannot return null here, since appid is among the keys just checked.
    const std::string appId = *Find(map, kAppIdKey);
    // One digit anywhere marks a store number: appid 123 gives "id123?" and &idfa=, while
    // com.example.game gives "com.example.game?" and &advertising_id=.
    const bool storeId = std::any_of(appId.begin(), appId.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    std::string text = storeId ? "id" + appId + "?" : appId + "?";
    if (impression) text += (storeId ? "&idfa=" : "&advertising_id=") + UrlEscaper::Escape(adid());
    for (const auto& [key, value] : map) {
        if (key != kAppIdKey) text += "&" + key + "=" + UrlEscaper::Escape(value);
    }
    return text;
}

void AppsFlyerCustomSender::SendCPClickEvent(Parameters& map)
{
    Send(map, false, "SendCPClickEvent", "parameters are invalid!!!", kClickUrlSetting);
}

void AppsFlyerCustomSender::SendCPImpressionEvent(Parameters& map)
{
    Send(map, true, "SendCPImpressionEvent", "paramters are invalid!!!", kImpressionUrlSetting);
}

// Both texts are taken by value because the routine outlives the caller's statement; references
// would dangle once it is suspended.
engine::Routine AppsFlyerCustomSender::SendEventLog(std::string url, std::string param)
{
    if (!engine::Network::IsReachable()) co_return;
    if (Platform::IsEU() && !Platform::IsGDPRAgreed()) {
        engine::Log::Info("OSTRELLight.SendLog GDPR not agreed");
        co_return;
    }
    // Without an endpoint in the settings there is nowhere to send to.
    if (url.empty()) co_return;
    const engine::HttpCall call = engine::HttpClient::Shared().Send(engine::HttpRequest::Get(url + param));
    co_await call.Wait();
    engine::Log::Info("AppsFlyerCustomSender.SendLog result : " + call.response().error);
}

} // namespace Vantrel
