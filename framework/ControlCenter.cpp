/*
 * Prepares the request parameters on a poll, and separately turns a reply text into gift messages
 * and carries them through to the wallet. ParseControlCenterInfo reads the JSON and filters it
 * with ValidateMessage; a message then goes through InvokeMessageCallback to the installed
 * callback or to ShowAlert, and an accepted alert calls UseMessage. The poll shares one static
 * state, while the "used" marks live in Preferences. ValidateMessage reads those marks and
 * UseMessage writes them, both through UsedKey, so the two must keep agreeing on the key.
 */
#include "framework/ControlCenter.h"

#include "engine/core/ProcessState.h"
#include "engine/net/Network.h"
#include "puzzle/BoundedJson.h"
#include "puzzle/JsonValue.h"
#include "engine/storage/Preferences.h"
#include "framework/Context.h"
#include "framework/Debugger.h"
#include "framework/Encryptor.h"
#include "framework/NativeInterface.h"
#include "framework/Platform.h"
#include "framework/PlatformContext.h"
#include "framework/Profile.h"
#include "framework/ProgressionServices.h"
#include "framework/UrlEscaper.h"
#include "framework/WWWVantrel.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace Vantrel {
namespace {

using Diagnostics::Debugger;
using engine::Preferences;

struct CenterState {
    // True once requestParam has been built, so later polls reuse the same text; it goes back to
    // false when building failed.
    bool prepared = false;
    std::string requestParam;
    bool isDataDownLoading = false;
};

CenterState& State()
{
    static CenterState state;
    return state;
}

std::string PlatformCode()
{
    const PlatformContext* platform = Context::VTPlatform();
    if (!platform)
        return {};
    switch (platform->storeType) {
    case PlatformContext::StoreType::AppleStore:
        return "ap";
    case PlatformContext::StoreType::GoogleStore:
        return "go";
    case PlatformContext::StoreType::AmazonStore:
        return "az";
    default:
        return {};
    }
}

// A decimal integer as the reply writes it; surrounding spaces allowed.
int ParseAmount(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    // Text of nothing but blanks leaves both positions at npos, so this must throw before they are
    // used as offsets below.
    if (first == std::string::npos)
        throw std::invalid_argument("amount is empty");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars takes a minus sign but not a plus, so a leading plus is stepped over. " +12 " is
    // trimmed, starts at the 1 and gives 12.
    if (*begin == '+')
        ++begin;
    int value = 0;
    const auto [ptr, error] = std::from_chars(begin, end, value);
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("amount is out of range: " + text);
    // Stopping short of the end means trailing characters: "12.5" parses 12, stops at the point
    // and is refused instead of being cut to 12.
    if (error != std::errc() || ptr != end)
        throw std::invalid_argument("amount is not a decimal integer: " + text);
    return value;
}

// An unregistered Pursewell context and an unknown id give the same empty result, so callers treat
// both as "no such item".
std::optional<IPursewellContext::InventoryItemInfo> FindInventoryItem(const std::string& id)
{
    const IPursewellContext* pursewell = Context::Pursewell();
    return pursewell ? pursewell->GetInventoryItemByID(id) : std::nullopt;
}

using puzzle::JsonValue;

constexpr int kMaxReplyDepth = 8;

// A missing field and one of another JSON kind both read as empty text. An amount sent as the
// number 5 instead of "5" therefore becomes empty, and ParseAmount later throws on it.
std::string TextField(const JsonValue& object, const char* name)
{
    const JsonValue* value = object.Find(name);
    return value && value->kind() == JsonValue::Kind::String ? value->AsString() : std::string();
}

ControlCenter::Msg ReadMsg(const JsonValue& object)
{
    return { TextField(object, "idx"), TextField(object, "title"), TextField(object, "desc"), TextField(object, "item"),
        TextField(object, "amount"), TextField(object, "needAck"), TextField(object, "url") };
}

// An id that yields no key counts as not used, which is why ValidateMessage rejects such ids
// before asking here.
bool IsUsed(const ControlCenter::Msg& msg)
{
    const auto key = ControlCenter::UsedKey(msg.idx);
    return key && Preferences::HasKey(*key);
}

} // namespace

std::function<void(const ControlCenter::Msg&)> ControlCenter::OnMessageArrived;

namespace {
// Runs during static initialisation and registers Reset with the engine's process state; the
// variable exists just to trigger that call.
[[maybe_unused]] const bool kResets = engine::ProcessState::Register(&ControlCenter::Reset);
} // namespace

void ControlCenter::Reset()
{
    State() = CenterState{};
    OnMessageArrived = nullptr;
}

const std::string& ControlCenter::RequestParam()
{
    return State().requestParam;
}

bool ControlCenter::IsDataDownLoading()
{
    return State().isDataDownLoading;
}

std::optional<std::string> ControlCenter::UsedKey(const std::string& idx)
{
    const bool plain = !idx.empty() && idx.size() <= MAX_IDX_LENGTH
        && std::all_of(idx.begin(), idx.end(), [](char c) {
               // The cast matters: isalnum is undefined for negative values, which a plain char
               // holds for bytes above 127 where char is signed.
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
           });
    if (!plain)
        return std::nullopt;
    return USED_KEY_PREFIX + idx;
}

// The order of checks decides what a poll does: offline polls change nothing, the parameters are
// then prepared if needed, and only after that do the busy flag and the EU rule apply.
void ControlCenter::GetControlCenterInfo()
{
    if (!engine::Network::IsReachable())
        return;
    auto& state = State();
    if (!state.prepared) {
        state.prepared = true;
        state.requestParam = InitParam();
    }
    // Empty text is how InitParam reports a cipher failure, since the parameter list itself is not
    // empty.
    if (state.requestParam.empty()) {
        state.prepared = false; // try again on the next poll, once the settings are mended
        return;
    }
    if (state.isDataDownLoading) {
        Debugger::Log("ControlCenter.GetControlCenterInfo isDataDownLoading");
        return;
    }
    // Returns before the busy flag is set, so a later poll can reach this reset again.
    if (Platform::IsEU()) {
        Profile::SetUserLv(Profile::DEFAULT_USER_LV);
        Debugger::Log("ControlCenter.GetControlCenterInfo set default profile for eu");
        return;
    }
    state.isDataDownLoading = true;
}

std::string ControlCenter::InitParam()
{
    // Without a registered platform the request is still built, with empty "appId" and "platform"
    // values.
    const PlatformContext* platform = Context::VTPlatform();
    const WWWVantrel::Parameters dic = {
        { "protocolVer", PROTOCOL_VERSION },
        { "appId", platform ? platform->appID : std::string() },
        { "UUID", Profile::UUID() },
        { "aid", Profile::ADID() },
        { "it", Profile::InstallTimeStr() },
        { "iv", Profile::InstallVersion() },
        { "cv", NativeInterface::GetBundleVersion() },
        { "country", NativeInterface::GetCurrentLocaleID() },
        { "platform", PlatformCode() },
        { "device", "phone" },
    };
    try {
        return WWWVantrel::GetParametar(dic);
    } catch (const CipherError& e) {
        Debugger::LogError(std::string("ControlCenter.InitParam: ") + e.what());
        return {};
    }
}

// A reply that is too large, too deep or not an object gives a default Data with no messages.
// Wrongly typed fields inside a valid object are skipped one by one and do not reject the rest.
ControlCenter::Data ControlCenter::ParseControlCenterInfo(const std::string& json)
{
    Data data;
    const auto root = puzzle::ParseBounded<JsonValue>(json, { MAX_REPLY_BYTES, kMaxReplyDepth });
    if (!root || root->kind() != JsonValue::Kind::Object) {
        Debugger::LogError("ControlCenter.ParseControlCenterInfo - JsonDeserializationException - the reply is not a "
                           "bounded JSON object");
        return data;
    }
    data.protocolVer = TextField(*root, "protocolVer");
    if (const JsonValue* lv = root->Find("userLv"); lv && lv->kind() == JsonValue::Kind::Int)
        data.userLv = static_cast<int>(lv->AsLong());
    if (const JsonValue* messages = root->Find("message"); messages && messages->kind() == JsonValue::Kind::Array) {
        for (const JsonValue& item : messages->AsArray()) {
            // The cap counts objects taken before validation: with 70 objects the first 64 are
            // read, and if 10 of those are dropped, 54 remain; the other 6 do not fill the gaps.
            if (data.message.size() == MAX_MESSAGES)
                break;
            if (item.kind() == JsonValue::Kind::Object)
                data.message.push_back(ReadMsg(item));
        }
    }
    ValidateMessage(data);
    return data;
}

// Keeps the surviving messages in reply order. A message needs an item or a description, a usable
// id and no "used" mark; the id test comes before the mark lookup because the mark is stored under
// that id.
void ControlCenter::ValidateMessage(Data& data)
{
    std::vector<Msg> kept;
    for (auto& msg : data.message) {
        if (msg.item.empty() && msg.desc.empty())
            continue;
        if (!UsedKey(msg.idx)) {
            Debugger::LogWarning("ControlCenter.ValidateMessage message with an unusable idx dropped");
            continue;
        }
        if (IsUsed(msg)) {
            Debugger::Log("ControlCenter.ValidateMessage already use message - " + msg.idx);
            continue;
        }
        kept.push_back(std::move(msg));
    }
    data.message = std::move(kept);
}

void ControlCenter::InvokeMessageCallback(const Msg* msg)
{
    // Assert reports and returns, it does not stop execution, so the null check below is still
    // needed.
    Debugger::Assert(msg != nullptr);
    if (!msg)
        return;
    // An installed callback replaces the alert entirely; marking the message as used is then up to
    // whoever calls UseMessage.
    if (OnMessageArrived)
        OnMessageArrived(*msg);
    else
        ShowAlert(*msg);
}

void ControlCenter::ShowAlert(const Msg& msg)
{
    if (msg.item.empty() && msg.desc.empty())
        return;
    Debugger::Log("ControlCenter.ShowMessage - " + msg.idx);
    std::string text = UrlEscaper::Unescape(msg.desc);
    if (!msg.item.empty()) {
        try {
            // Parsed before anything is shown, so a malformed amount is logged and suppresses the
            // alert. An unknown item suppresses it too, without a log line.
            const int count = ParseAmount(msg.amount);
            std::string name = "coin";
            if (msg.item != GAME_MONEY) {
                const auto info = FindInventoryItem(msg.item);
                if (!info)
                    return;
                name = info->name.empty() ? info->id : info->name;
            }
            // The line break separates the gift from a description if there is one: "Hi" with item
            // "gamemoney" and amount "50" shows "Hi", then "coin x 50" on the next line.
            text += (msg.desc.empty() ? "" : "\n") + name + " x " + std::to_string(count);
        } catch (const std::exception& e) {
            Debugger::LogError(std::string("ControlCenter.ShowMessage ") + e.what());
            return;
        }
    }
    // The message is captured by value because the caller's object may be gone when the answer
    // comes. A declined alert leaves the message unmarked, so a later reply can offer it again.
    NativeInterface::ShowAlert(UrlEscaper::Unescape(msg.title), text, "OK", [msg](bool accepted) {
        if (accepted)
            UseMessage(msg);
    });
}

void ControlCenter::UseMessage(const Msg& msg)
{
    Debugger::Log("ControlCenter.UseMessage - " + msg.idx);
    if (msg.item.empty() && msg.desc.empty())
        return;
    if (!msg.item.empty()) {
        try {
            const int count = ParseAmount(msg.amount);
            // Returning here skips the mark below, so a message with a zero amount or an unknown
            // item stays unused.
            if (count == 0 || !FindInventoryItem(msg.item))
                return;
            ProgressionServices::WalletGain(msg.item, count, "ControlCenter_" + msg.idx);
            ProgressionServices::WalletSave();
        } catch (const std::exception& e) {
            Debugger::LogError(std::string("ControlCenter.UseMessage ") + e.what());
        }
    }
    // Written after the wallet is saved, so an interruption in between leaves the message unused
    // rather than losing the gift. A message with only a description comes straight here.
    if (const auto key = UsedKey(msg.idx)) {
        Preferences::SetInt(*key, 1);
        Preferences::Save();
    }
}

} // namespace Vantrel
