// The maker's event log: game code reports named events with a list of values, each formed
// as a query string ("&e=name&v1=...") and handed to the send step, which transmits nothing
// (on the desktop it appends the event to the analytics log file). It also keeps the
// bookkeeping of one open "stage" (a game, with a crash record when the app is paused in the
// middle of it) and of the app session, which every pause closes by advancing the profile's
// session statistics. A component of the framework's template object; its state is static,
// so the seams of the lower layers reach it without a reference. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/StageSessionRecord.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace Vantrel {

class OSTRELHelper : public engine::Component {
public:
    using Values = std::vector<std::string>;

    static constexpr const char* CHANNEL = "OSTREL";
    static constexpr const char* CRASH_RECORD_KEY = "OSTREL.cielp";
    static constexpr const char* LOG_QUEUE_KEY = "OSTRELLogQueue";
    static constexpr const char* STAGE_EVENT = StageSessionRecord::STAGE_EVENT;
    static constexpr const char* SESSION_EVENT = "session";
    // The desktop log's record of an opened stage (no event is formed for it).
    static constexpr const char* STAGE_START_RECORD = "stage.start";
    static constexpr const char* FORMAT_VERSION = "2";
    static constexpr float LOG_QUEUE_POLL_SECONDS = 1.5f;

    static void logEvent(const std::string& eventName, const Values& values);
    static void startStageEvent(const std::string& stage);
    // state: the stage ended inside the game (true) or the player quit the app (false).
    static void endStageEvent(bool state, int starCount);

    static std::string StageName();
    // Game seconds since the session began.
    static float ElapseTime();
    static const std::string& Version();
    static void SetVersion(const std::string& version);
    static void SetPrefix(const std::string& prefix);
    static const std::string& Prefix();
    static void SetAdRevision(const std::string& revision);

    // The first entry of the stored queue, nothing when it is empty.
    static std::optional<std::string> PopLogQueue();
    // Removes every entry equal to `entry`, and only those, from the stored queue.
    static void DeleteLogQueue(const std::string& entry);
    static std::string EncodeWithKey(const std::string& text, const std::string& key);

    // "&e=" and the escaped name, then "&v{i}=" and each escaped value.
    static std::string FormEventQuery(const std::string& eventName, const Values& values);

    // Back to the state of a fresh start (tests).
    static void Reset();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    static void onStartSession();
    static void onEndSession();
    static void SendLog(const std::string& eventName, const Values& values, const std::string& query);
    engine::Routine coPollLogQueue();
};

} // namespace Vantrel
