/*
 * Forms event queries and appends them to the analytics log, with one static state shared by the
 * component and the static calls. Awake fills in the device and store details and starts the queue
 * poll; Start and every resume open a session, and every pause closes it. Game events pass through
 * logEvent and its EU check, also when the stage record raises them through the callback it is
 * given. Separately, the poll takes stored query strings from the preferences, one entry per pass,
 * and hands them to the same send step.
 */
#include "ads/OSTRELHelper.h"

#include "ads/StageSessionRecord.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/native/AnalyticsEventLog.h"
#include "engine/net/Network.h"
#include "engine/routine/Routines.h"
#include "engine/storage/Preferences.h"
#include "framework/Base64.h"
#include "framework/Context.h"
#include "framework/Debugger.h"
#include "framework/InfoUtils.h"
#include "framework/NativeInterface.h"
#include "framework/Platform.h"
#include "framework/PlatformContext.h"
#include "framework/UrlEscaper.h"

namespace Vantrel {
namespace {

constexpr char kQueueSeparator = '|';

// The record is built with the crash key here, so a fresh State also brings a fresh stage and
// session record.
struct State {
    std::string appID;
    std::string version;
    std::string os;
    std::string deviceModel;
    std::string storeType;
    std::string prefix;
    std::string adRevision;
    StageSessionRecord record{ OSTRELHelper::CRASH_RECORD_KEY };
};

State& Current()
{
    static State state;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&OSTRELHelper::Reset);
    return state;
}

std::string StoreTypeName(PlatformContext::StoreType type)
{
    using T = PlatformContext::StoreType;
    switch (type) {
    case T::AppleStore: return "AppleStore";
    case T::GoogleStore: return "GoogleStore";
    case T::Tstore: return "Tstore";
    case T::OllehStore: return "OllehStore";
    case T::AmazonStore: return "AmazonStore";
    case T::BlackBerryStore: return "BlackBerryStore";
    case T::MacAppStore: return "MacAppStore";
    case T::MetroStore: return "MetroStore";
    case T::WP8Store: return "WP8Store";
    case T::FacebookStore: return "FacebookStore";
    }
    // Reached only by a value outside the enum; the switch has no default, which lets a compiler
    // warn when a new store is not handled.
    return "GoogleStore";
}

// The stored queue split at its bars; a last entry may lack its bar.
std::vector<std::string> QueueEntries(const std::string& text)
{
    // "a|b|" gives "a" and "b", since a closing bar adds no empty entry, while "a||b" gives an
    // empty one in the middle.
    std::vector<std::string> entries;
    std::string::size_type begin = 0;
    while (begin < text.size()) {
        const auto bar = text.find(kQueueSeparator, begin);
        const auto end = bar == std::string::npos ? text.size() : bar;
        entries.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return entries;
}

} // namespace

std::string OSTRELHelper::FormEventQuery(const std::string& eventName, const Values& values)
{
    // Values are numbered from 1 in list order, so their position is their meaning: "play" with
    // "3" and "x" gives "&e=play&v1=3&v2=x".
    std::string query = "&e=" + UrlEscaper::EscapeStrict(eventName);
    for (std::size_t i = 0; i < values.size(); ++i)
        query += "&v" + std::to_string(i + 1) + "=" + UrlEscaper::EscapeStrict(values[i]);
    return query;
}

void OSTRELHelper::SendLog(const std::string& eventName, const Values& values, const std::string& query)
{
    engine::AnalyticsEventLog::Append({ CHANNEL, eventName, values, query });
}

void OSTRELHelper::logEvent(const std::string& eventName, const Values& values)
{
    if (Platform::IsEU()) {
        Diagnostics::Debugger::Log("OSTRELHelper.logEvent - Can't send log to EU users");
        return;
    }
    SendLog(eventName, values, FormEventQuery(eventName, values));
}

void OSTRELHelper::startStageEvent(const std::string& stage)
{
    StageSessionRecord& record = Current().record;
    // Handing over logEvent, not SendLog, keeps events raised by the record under the EU check.
    record.StartStage(stage, logEvent);
    const std::string startTime = StageSessionRecord::FloatText(static_cast<float>(record.StartTime()));
    engine::Log::Info("OSTRELHelper.startStageEvent: " + stage + " T:" + startTime);
    // Forms no event; the desktop log records the opening so a stage's two ends can be matched.
    engine::AnalyticsEventLog::Append({ CHANNEL, STAGE_START_RECORD, { stage, startTime }, "" });
}

void OSTRELHelper::endStageEvent(bool state, int starCount) { Current().record.EndStage(state, starCount, logEvent); }

std::string OSTRELHelper::StageName() { return Current().record.StageName(); }

float OSTRELHelper::ElapseTime() { return Current().record.ElapseTime(); }

const std::string& OSTRELHelper::Version() { return Current().version; }

void OSTRELHelper::SetVersion(const std::string& version) { Current().version = version; }

void OSTRELHelper::SetPrefix(const std::string& prefix) { Current().prefix = prefix; }

const std::string& OSTRELHelper::Prefix() { return Current().prefix; }

void OSTRELHelper::SetAdRevision(const std::string& revision) { Current().adRevision = revision; }

// Leaves the stored queue unchanged; the caller removes the entry with DeleteLogQueue. "a|b|"
// gives "a", and a queue without a bar is returned whole.
std::optional<std::string> OSTRELHelper::PopLogQueue()
{
    const std::string queue = engine::Preferences::GetString(LOG_QUEUE_KEY, "");
    if (queue.empty())
        return std::nullopt;
    engine::Log::Info("OSTRELLogQueue:" + queue);
    return queue.substr(0, queue.find(kQueueSeparator));
}

void OSTRELHelper::DeleteLogQueue(const std::string& entry)
{
    // The queue is rebuilt from the entries that differ: removing "a" from "a|b|a|" stores "b|",
    // and from "a|b" it stores "b". When nothing remains, an empty string is stored, which
    // PopLogQueue reads as no entry.
    const std::string queue = engine::Preferences::GetString(LOG_QUEUE_KEY, "");
    std::string rest;
    for (const std::string& kept : QueueEntries(queue)) {
        if (kept != entry)
            rest += kept + kQueueSeparator;
    }
    // A queue written without its last bar keeps that form.
    if (!rest.empty() && !queue.empty() && queue.back() != kQueueSeparator)
        rest.pop_back();
    engine::Preferences::SetString(LOG_QUEUE_KEY, rest);
}

std::string OSTRELHelper::EncodeWithKey(const std::string& text, const std::string& key)
{
    // An empty key must leave here, because the loop below takes the index modulo the key's
    // length.
    if (key.empty())
        return Base64::Encode(text);
    std::string bytes(text.size(), '\0');
    // The key repeats along the text: with a three-character key, byte 3 uses key character 0
    // again. Applying the same XOR to the decoded bytes restores the text.
    for (std::size_t i = 0; i < text.size(); ++i)
        bytes[i] = static_cast<char>(text[i] ^ key[i % key.size()]);
    return Base64::Encode(bytes);
}

// Clears the values and the record in memory; the queue in the preferences is not touched here.
void OSTRELHelper::Reset() { Current() = State{}; }

void OSTRELHelper::Awake()
{
    State& state = Current();
    const PlatformContext* platform = Context::VTPlatform();
    // Without a platform context the app id stays empty and the store counts as GoogleStore.
    state.appID = platform ? platform->appID : "";
    state.storeType = StoreTypeName(platform ? platform->storeType : PlatformContext::StoreType::GoogleStore);
    state.version = NativeInterface::GetBundleVersion();
    const InfoUtils info;
    // System and model are stored already escaped, so they must not be escaped again when put into
    // a query.
    state.os = UrlEscaper::EscapeStrict(info.GetOperatingSystem());
    state.deviceModel = UrlEscaper::EscapeStrict(info.GetDeviceModel());
    Context::SetOSTREL(this);
    engine::Routines::Start(this, coPollLogQueue());
}

void OSTRELHelper::Start()
{
    engine::Log::Info("OSTRELHelper.Start");
    onStartSession();
}

void OSTRELHelper::OnApplicationPause(bool paused)
{
    if (!paused) {
        onStartSession();
        return;
    }
    onEndSession();
}

void OSTRELHelper::onStartSession()
{
    engine::Log::Info("OSTRELHelper.onStartSession");
    Current().record.StartSession();
}

void OSTRELHelper::onEndSession()
{
    engine::Log::Info("OSTRELHelper.onEndSession");
    // Formed even on a device in the EU list.
    const Values values = Current().record.PauseAndEndSession();
    // Needs four values from the record. They go into the query as they are, without the escaping
    // of FormEventQuery.
    const std::string query = std::string("&e=") + SESSION_EVENT + "&v1=" + values[0] + "&v2=" + values[1] +
                              "&v3=" + values[2] + "&v4=" + values[3];
    SendLog(SESSION_EVENT, values, query);
}

engine::Routine OSTRELHelper::coPollLogQueue()
{
    while (true) {
        // Waiting comes first in every pass, so the first look is 1.5 s after the start and the
        // offline branch cannot spin without a pause. While offline the queue stays as it is.
        co_await engine::WaitSeconds{ LOG_QUEUE_POLL_SECONDS };
        if (!engine::Network::IsReachable())
            continue;
        if (const auto entry = PopLogQueue()) {
            // The entry leaves the store before it is sent, so a later pass cannot send it again;
            // equal copies go with it. The entry is already a finished query, hence the empty name
            // and values.
            DeleteLogQueue(*entry);
            SendLog("", {}, *entry);
        }
    }
}

} // namespace Vantrel
