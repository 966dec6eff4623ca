// The player's key-value store on the game backend: one record "gameData" in the section
// "playervars", mirrored in memory, plus read access to the shared values that the backend
// keeps under the player id "admin", addressed by a dotted path. Requests run on the client
// object (Dravix::API). The player id of every own request is the stored "MyFacebookId"
// ("" when absent); shared values go as "admin", and the backend decides who may change
// them. Accessors and saves before a load are reported as failed assertions but go ahead.
// A path part holding "$" or "/" is refused before anything is sent. Nothing in the game's
// own flow calls it. Main thread.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "online/PResponse.h"

namespace Vantrel {

class DravixCloud {
public:
    using Json = nlohmann::ordered_json;
    using LoadCallback = std::function<void(const std::optional<Json>& reply, const PResponse&)>;
    using DoneCallback = std::function<void(bool)>;
    using ValueCallback = std::function<void(const std::optional<Json>&)>;

    static constexpr const char* SECTION = "playervars";
    static constexpr const char* SAVE = "save";
    static constexpr const char* SINGLE = "single";
    static constexpr const char* QUERY = "query";
    static constexpr const char* RECORD_NAME = "gameData";
    static constexpr const char* ADMIN_PLAYER = "admin";
    static constexpr const char* LAST_SAVED_DEVICE = "lastSavedDevice";
    static constexpr const char* LAST_SAVED_TIME = "lastSavedTime";
    static constexpr const char* ALERT_TITLE = "DravixCloud";
    static constexpr const char* PLAYER_ID_KEY = "MyFacebookId";
    // Locale keys of the questions asked before cloud data replaces other data.
    static constexpr const char* SAVE_WARN = "cloud_save_warn";
    static constexpr const char* LOAD_WARN = "cloud_load_warn";

    static bool IsLoaded();
    static bool IsLoading();

    static bool HasKey(const std::string& key);
    // The typed reads give "", 0 or false for an absent key or a value of another kind.
    static Json ObjectForKey(const std::string& key);
    static std::string StringForKey(const std::string& key);
    static int IntForKey(const std::string& key);
    static bool BoolForKey(const std::string& key);
    static void SetObject(const std::string& key, Json value);
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void SetBool(const std::string& key, bool value);
    static void RemoveObjectForKey(const std::string& key);
    static void RemoveAll();
    static std::vector<std::string> AllKeys();

    static void LoadAllData(LoadCallback callback);
    static void SaveAllData(DoneCallback callback);
    static void LoadUserDataFromCloud(DoneCallback callback);
    static void SaveUserDataToCloud(DoneCallback callback);

    static void LoadGameVariable(const std::string& path, ValueCallback callback);
    template <class T>
    static void LoadGameVariable(const std::string& path, std::function<void(const std::optional<T>&)> callback);
    // An update of the shared record; a path of one part sends no change.
    static void SaveGameVariable(const std::string& path, Json value, DoneCallback callback);

    // The parts of a dotted path; none when a part holds "$" or "/" (which would reach the
    // backend's query language or paths).
    static std::optional<std::vector<std::string>> SplitPath(const std::string& path);
    // Back to a fresh start (nothing loaded, an empty map); also done when the world resets.
    static void Reset();

private:
    static void Request(const std::string& action, Json posted, bool anonymous,
        std::function<void(const std::optional<Json>&, PResponse)> completion);
    static engine::Routine LoadUserDataRoutine(DoneCallback callback);
    static void AskToReplace(const char* messageKey, DoneCallback answer);
    static void PushContexts(DoneCallback callback);
    static void PullContexts();
};

template <class T>
void DravixCloud::LoadGameVariable(const std::string& path, std::function<void(const std::optional<T>&)> callback)
{
    LoadGameVariable(path, [callback](const std::optional<Json>& value) {
        std::optional<T> typed;
        if (value) {
            try {
                typed = value->get<T>();
            } catch (const Json::exception&) {
                typed.reset();
            }
        }
        if (callback)
            callback(typed);
    });
}

} // namespace Vantrel
