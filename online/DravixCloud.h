// The player's key-value store on the game backend: one record "gameData" in the section
// "playervars", mirrored in memory, plus read access to the shared values that the backend
// keeps under the player id "admin", addressed by a dotted path. Requests run on the client
// object (Dravix::API). The player id of every own request is the logged-in account's id;
// without a login nothing is sent. Shared values are only read here: the game never writes
// as "admin". A save is refused until a load has answered, so the server's record is never
// replaced by an empty map. Nothing in the game's own flow calls it. Main thread.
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
    static constexpr const char* SAVE_WARN = "Cloud data was saved from {0} at {1}. Replace it with this device's data?";
    static constexpr const char* LOAD_WARN = "Cloud data was saved from {0} at {1}. Replace this device's data with it?";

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
    // Refused: shared values belong to the backend's operators, not to a player.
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
    static void AskToReplace(const char* message, DoneCallback answer);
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
