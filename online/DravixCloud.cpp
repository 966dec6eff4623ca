/*
 * Keeps the player's cloud record as a JSON map in memory and moves puzzle contexts between it and
 * the device. LoadAllData replaces the map with the server's record and SaveAllData posts the
 * whole map back; the key accessors in between touch only memory and expect a loaded store.
 * Uploading and downloading contexts work by switching the puzzle file system for a moment, after
 * the player has agreed to overwrite. Game variables are separate: they are read and written on
 * the server by dotted path and bypass the map.
 */
#include "online/DravixCloud.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "framework/DateText.h"
#include "framework/Debugger.h"
#include "framework/InfoUtils.h"
#include "framework/Locale.h"
#include "framework/Platform.h"
#include "online/Dravix.h"
#include "online/DravixFileSystem.h"
#include "online/PRequest.h"
#include "puzzle/ContextPoolAdapter.h"
#include "puzzle/JsonFileSystem.h"
#include "puzzle/ResourceFileSystem.h"
#include "shell/Director.h"

namespace Vantrel {

using Diagnostics::Debugger;

namespace {

constexpr char kPathSeparator = '.';
constexpr const char* kValueField = "value";

// isLoaded says that the map may be used and saved; isLoading is true while LoadAllData waits for
// its reply. Keeping all three together lets Reset restore them in one assignment.
struct CloudState {
    bool isLoaded = false;
    bool isLoading = false;
    nlohmann::ordered_json localDict = nlohmann::ordered_json::object();
};

CloudState& State()
{
    static CloudState state;
    static bool listening = false;
    // The flag is set before the listener is added, so later calls to State, including the one
    // inside Reset, do not register it again.
    if (!listening) {
        listening = true;
        engine::World::AddResetListener(&DravixCloud::Reset);
    }
    return state;
}

// The key accessors come through here, so using one before a load or an explicit upload trips the
// assertion.
nlohmann::ordered_json& Dict()
{
    Debugger::Assert(State().isLoaded);
    return State().localDict;
}

// The "playervars" list of a reply; none when the reply has no such list.
const nlohmann::ordered_json* PlayerVars(const std::optional<nlohmann::ordered_json>& reply)
{
    // The field must be known to exist before it is indexed, since reading a missing key of a
    // const JSON object is undefined. The returned pointer points into the reply and lives only as
    // long as it does.
    if (!reply || !reply->contains(DravixCloud::SECTION) || !(*reply)[DravixCloud::SECTION].is_array())
        return nullptr;
    return &(*reply)[DravixCloud::SECTION];
}

// Game variables are looked up by name under the admin player, not the current one, to match the
// anonymous requests that carry this filter.
nlohmann::ordered_json QueryFilter(const std::string& name)
{
    nlohmann::ordered_json filter = nlohmann::ordered_json::object();
    filter["publickey"] = PRequest::PUBLICKEY();
    filter["playerid"] = DravixCloud::ADMIN_PLAYER;
    filter["name"] = name;
    return filter;
}

// The first part is the variable's name and goes into the filter, so it is left out here: "shop",
// "sale", "price" gives "value.sale.price", and "shop" alone gives "value".
std::string JoinRest(const std::vector<std::string>& parts)
{
    std::string joined = kValueField;
    for (std::size_t i = 1; i < parts.size(); ++i)
        joined += kPathSeparator + parts[i];
    return joined;
}

std::string FormatWarning(std::string text, const std::string& device, const std::string& time)
{
    for (const auto& [mark, value] : { std::pair<std::string, std::string> { "{0}", device }, { "{1}", time } }) {
        // Replaces the first occurrence of the mark; a text without the mark is left as it is.
        if (const auto at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), value);
    }
    return text;
}

} // namespace

bool DravixCloud::IsLoaded() { return State().isLoaded; }
bool DravixCloud::IsLoading() { return State().isLoading; }

void DravixCloud::Reset()
{
    // Changes that were not saved are lost, and the store has to be loaded again before use.
    State() = CloudState {};
}

bool DravixCloud::HasKey(const std::string& key) { return Dict().contains(key); }

// Returns a copy, so changing it does not change the store. A missing key gives JSON null, which
// the typed getters below turn into their defaults.
DravixCloud::Json DravixCloud::ObjectForKey(const std::string& key)
{
    const Json& dict = Dict();
    return dict.contains(key) ? dict[key] : Json();
}

std::string DravixCloud::StringForKey(const std::string& key)
{
    const Json value = ObjectForKey(key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

int DravixCloud::IntForKey(const std::string& key)
{
    const Json value = ObjectForKey(key);
    // Only a stored integer counts: 7 gives 7, while 7.5 or the text "7" gives 0.
    return value.is_number_integer() ? value.get<int>() : 0;
}

bool DravixCloud::BoolForKey(const std::string& key)
{
    const Json value = ObjectForKey(key);
    return value.is_boolean() && value.get<bool>();
}

void DravixCloud::SetObject(const std::string& key, Json value) { Dict()[key] = std::move(value); }

void DravixCloud::SetString(const std::string& key, const std::string& value)
{
    // An empty key is ignored without any message.
    if (!key.empty())
        SetObject(key, value);
}

void DravixCloud::SetInt(const std::string& key, int value) { SetObject(key, value); }
void DravixCloud::SetBool(const std::string& key, bool value) { SetObject(key, value); }
void DravixCloud::RemoveObjectForKey(const std::string& key) { Dict().erase(key); }
void DravixCloud::RemoveAll() { Dict() = Json::object(); }

// The keys are copied in insertion order, so a caller may remove entries while walking the result.
std::vector<std::string> DravixCloud::AllKeys()
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : Dict().items())
        keys.push_back(key);
    return keys;
}

// The common way to the server for loads, saves and game variables. It adds the player id and
// gives the completion the reply's JSON only when the request succeeded. The completion is called
// unchecked, so it must not be empty.
void DravixCloud::Request(const std::string& action, Json posted, bool anonymous,
    std::function<void(const std::optional<Json>&, PResponse)> completion)
{
    // The boot has made the client already; a store used without the boot makes it the same way.
    if (!Dravix::API())
        Director::InitDravix();
    // The player id is set by key below, which would throw on an array or a plain value.
    if (!posted.is_object())
        posted = Json::object();
    posted["playerid"] = anonymous ? std::string(ADMIN_PLAYER) : engine::Preferences::GetString(PLAYER_ID_KEY, "");
    Dravix::Run(PRequest::Send(SECTION, action, std::move(posted), [completion](const PResponse& response) {
        completion(response.success ? std::optional<Json>(response.json) : std::nullopt, response);
    }));
}

void DravixCloud::LoadAllData(LoadCallback callback)
{
    // Set before the request goes out, because LoadUserDataRoutine starts watching this flag as
    // soon as the call returns.
    State().isLoading = true;
    Request(SINGLE, { { "name", RECORD_NAME } }, false,
        [callback](const std::optional<Json>& reply, PResponse response) {
            CloudState& state = State();
            state.isLoading = false;
            // A failed reload also withdraws an earlier successful one: the map keeps its contents
            // but no longer counts as loaded.
            state.isLoaded = response.success;
            if (state.isLoaded) {
                if (const Json* vars = PlayerVars(reply)) {
                    // No record yet: a player who never saved starts from an empty map.
                    state.localDict = Json::object();
                    // Only the first record is read. An empty list, or a first record whose value
                    // is not an object, leaves the empty map set above.
                    if (!vars->empty() && (*vars)[0].is_object() && (*vars)[0].contains(kValueField)
                        && (*vars)[0][kValueField].is_object())
                        state.localDict = (*vars)[0][kValueField];
                } else {
                    // Nothing was read, so nothing may be saved over the server's record.
                    Debugger::Assert(false, "DravixCloud.Load : no playervars in the reply");
                    // The response is this lambda's own copy, and changing it makes the log below
                    // and the caller's callback see a failure too.
                    response.success = false;
                    state.isLoaded = false;
                }
            }
            if (!response.success)
                Debugger::LogError("DravixCloud.Load fail : " + response.errormessage());
            if (callback)
                callback(reply, response);
        });
}

void DravixCloud::SaveAllData(DoneCallback callback)
{
    Debugger::Assert(State().isLoaded);
    Json posted = Json::object();
    posted["name"] = RECORD_NAME;
    // The map is copied into the request, so changes made while the save is under way are not part
    // of it.
    posted[kValueField] = State().localDict;
    Request(SAVE, std::move(posted), false, [callback](const std::optional<Json>&, const PResponse& response) {
        if (!callback)
            return;
        if (!response.success)
            Debugger::LogError("DravixCloud.Save fail : " + response.errormessage());
        callback(response.success);
    });
}

// Asks before one side's data overwrites the other's. The stamp is read from the map in memory,
// without a request; when there is none, the answer is yes at once and no alert appears. The
// answer function must not be empty.
void DravixCloud::AskToReplace(const char* messageKey, DoneCallback answer)
{
    const Json& dict = State().localDict;
    if (!dict.contains(LAST_SAVED_DEVICE)) {
        answer(true);
        return;
    }
    // A stamp of another type counts as empty text, so the alert still appears, only without the
    // device's name.
    const std::string device = dict[LAST_SAVED_DEVICE].is_string() ? dict[LAST_SAVED_DEVICE].get<std::string>() : "";
    const std::string time = dict.contains(LAST_SAVED_TIME) && dict[LAST_SAVED_TIME].is_string()
        ? dict[LAST_SAVED_TIME].get<std::string>()
        : "";
    Platform::SystemAlert(
        ALERT_TITLE, FormatWarning(Locale::GetString(messageKey), device, time), "ok", "cancel", std::move(answer));
}

// Marking the store as loaded lets PushContexts use SetString and SaveAllData, which both assert
// it, even when no load has run. Refusing the alert uploads nothing and answers false.
void DravixCloud::SaveUserDataToCloud(DoneCallback callback)
{
    // An explicit upload: this device's records become the player's cloud data.
    State().isLoaded = true;
    AskToReplace(SAVE_WARN, [callback](bool yes) {
        if (!yes) {
            if (callback)
                callback(false);
            return;
        }
        PushContexts(callback);
    });
}

void DravixCloud::PushContexts(DoneCallback callback)
{
    // The contexts are read while the device's file system is still in place; after the switch on
    // the next line they would be read from the cloud side instead.
    puzzle::ContextPoolAdapter::LoadAllContext();
    puzzle::JsonFileSystem::SetFileSystem(std::make_unique<DravixFileSystem>());
    puzzle::ContextPoolAdapter::SaveAllContext();
    // Put back before anything else runs, or later puzzle loads and saves would keep going to the
    // cloud store.
    puzzle::JsonFileSystem::SetFileSystem(std::make_unique<puzzle::ResourceFileSystem>());
    // The stamps go in before SaveAllData so that they travel in the same upload; AskToReplace
    // later shows them in its warning.
    SetString(LAST_SAVED_DEVICE, InfoUtils().GetDeviceModel());
    SetString(LAST_SAVED_TIME, DateText::Format(DateText::ToLocal(DateText::Now()), DateForm::DateTime));
    SaveAllData([callback](bool ok) {
        if (callback)
            callback(ok);
    });
}

// The mirror of PushContexts: contexts are loaded through the cloud file system and saved through
// the device's. The store must be loaded by then, which LoadUserDataRoutine checks first.
void DravixCloud::PullContexts()
{
    puzzle::JsonFileSystem::SetFileSystem(std::make_unique<DravixFileSystem>());
    puzzle::ContextPoolAdapter::LoadAllContext();
    puzzle::JsonFileSystem::SetFileSystem(std::make_unique<puzzle::ResourceFileSystem>());
    puzzle::ContextPoolAdapter::SaveAllContext();
}

void DravixCloud::LoadUserDataFromCloud(DoneCallback callback)
{
    Dravix::Run(LoadUserDataRoutine(std::move(callback)));
}

// The callback is taken by value so that it lives in the coroutine while it waits across frames.
engine::Routine DravixCloud::LoadUserDataRoutine(DoneCallback callback)
{
    // No callback is needed here: the outcome is read from the shared state once isLoading drops.
    LoadAllData({});
    while (State().isLoading)
        co_await engine::NextFrame {};
    if (!State().isLoaded) {
        if (callback)
            callback(false);
        co_return;
    }
    // A refusal leaves the device's contexts alone and reaches the caller as false, the same
    // answer as a failed load.
    AskToReplace(LOAD_WARN, [callback](bool yes) {
        if (yes)
            PullContexts();
        if (callback)
            callback(yes);
    });
}

// Cuts a path at its dots: "shop.sale" gives two parts, "a..b" gives "a", an empty part and "b".
// An accepted path has at least one part, even when it is empty, so callers may use front()
// unchecked. One part with "$" or "/" refuses the whole path.
std::optional<std::vector<std::string>> DravixCloud::SplitPath(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find(kPathSeparator, start);
        parts.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (parts.back().find_first_of("$/") != std::string::npos)
            return std::nullopt;
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// For "shop.sale.price" the filter asks for the variable "shop" and the fields entry limits the
// reply to "value.sale.price". The callback gets no value when the path is refused, the request
// fails or a step is missing.
void DravixCloud::LoadGameVariable(const std::string& path, ValueCallback callback)
{
    const auto parts = SplitPath(path);
    if (!parts) {
        Debugger::LogError("DravixCloud.LoadGameVariable : refused a path with \"$\" or \"/\"");
        if (callback)
            callback(std::nullopt);
        return;
    }
    Json posted = Json::object();
    posted["method"] = "select";
    posted["filter"] = QueryFilter(parts->front());
    if (parts->size() >= 2)
        posted["fields"] = { { JoinRest(*parts), 1 } };
    Request(QUERY, std::move(posted), true, [callback, parts](const std::optional<Json>& reply, const PResponse&) {
        std::optional<Json> found;
        const Json* vars = PlayerVars(reply);
        if (vars && !vars->empty() && (*vars)[0].is_object() && (*vars)[0].contains(kValueField)) {
            found = (*vars)[0][kValueField];
            // The reply still carries the levels of the path, so they are walked one by one:
            // {"sale":{"price":3}}, then {"price":3}, then 3. A missing level empties found and
            // ends the loop.
            for (std::size_t i = 1; i < parts->size() && found; ++i) {
                // The child is copied into a new Json before the assignment, because it is part of
                // the very value being overwritten.
                if (found->is_object() && found->contains((*parts)[i]))
                    found = Json((*found)[(*parts)[i]]);
                else
                    found.reset();
            }
        }
        if (callback)
            callback(found);
    });
}

void DravixCloud::SaveGameVariable(const std::string& path, Json value, DoneCallback callback)
{
    const auto parts = SplitPath(path);
    if (!parts) {
        Debugger::LogError("DravixCloud.SaveGameVariable : refused a path with \"$\" or \"/\"");
        if (callback)
            callback(false);
        return;
    }
    Json posted = Json::object();
    posted["method"] = "update";
    posted["filter"] = QueryFilter(parts->front());
    if (parts->size() >= 2) {
        const std::string field = JoinRest(*parts);
        Debugger::Log("DravixCloud.SaveGameVariable : " + field);
        // The nested braces make an object: for "shop.sale" the document is {"$set":
        // {"value.sale": value}}, which names one field instead of the whole variable.
        posted["doc"] = { { "$set", { { field, std::move(value) } } } };
    }
    Request(QUERY, std::move(posted), true, [callback](const std::optional<Json>&, const PResponse& response) {
        if (!response.success)
            Debugger::LogError(response.errormessage());
        if (callback)
            callback(response.success);
    });
}

} // namespace Vantrel
