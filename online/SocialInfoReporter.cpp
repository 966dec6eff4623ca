/*
 * Sends scores and achievement progress to the games service and uses preference entries as the
 * queue for what could not be sent. ReportScore and ReportProgress differ only in the send and
 * keep functions they give to ReportOrQueue, which decides whether to send, store or clear. The
 * sync passes feed stored entries back through those two methods, so a re-send that fails is
 * stored again and one that succeeds removes its entry. ReportDirect goes around the queue.
 */
#include "online/SocialInfoReporter.h"

#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/native/GamesService.h"
#include "engine/storage/Preferences.h"
#include "framework/Context.h"
#include "framework/Platform.h"
#include "framework/TaskManager.h"

namespace Vantrel {
namespace {

// No social platform counts as signed out, which leads to queueing rather than to an error.
bool SignedIn() {
    const ISocialPlatform* social = Context::SocialPlatformBase();
    return social && social->Authenticated();
}

// None means there is nothing to send, either because no entry exists or because its text is not a
// 64-bit number.
std::optional<std::int64_t> QueuedScore(const std::string& queueKey) {
    if (!engine::Preferences::HasKey(queueKey)) return std::nullopt;
    try {
        return std::stoll(engine::Preferences::GetString(queueKey));
    } catch (const std::exception&) {
        engine::Log::Warning("SocialInfoReporter: dropped an unreadable queued score " + queueKey);
        // Removed so that the same bad entry does not come up again on every pass.
        engine::Preferences::DeleteKey(queueKey);
        return std::nullopt;
    }
}

// Sends through `send` while signed in; otherwise, or when refused, `keep` stores the value.
template <class Send, class Keep>
void ReportOrQueue(const std::string& queueKey, Send send, Keep keep, SocialInfoReporter::Callback callback) {
    if (!SignedIn()) {
        keep();
        engine::Preferences::Save();
        // The caller hears of the failure later, through the task manager, and not from inside its
        // own report call.
        TaskManager::DoNextFrame([callback] { Platform::SafeCallback(callback, false); }, 1);
        return;
    }
    // Captures copies, because the service may answer long after this function has returned.
    send([queueKey, keep, callback](bool ok) {
        if (ok) {
            if (engine::Preferences::HasKey(queueKey)) engine::Preferences::DeleteKey(queueKey);
        } else {
            // A refused report is stored just as if the player had been signed out, ready for the
            // next pass.
            keep();
            engine::Preferences::Save();
        }
        Platform::SafeCallback(callback, ok);
    });
}

// Builds the callback for re-sends, whose outcome is only logged.
std::function<void(bool)> LogResult(const std::string& what, const std::string& queueKey) {
    return [what, queueKey](bool ok) { engine::Log::Info(what + queueKey + (ok ? " Success." : " Fail.")); };
}

}  // namespace

// The value is stored as text because it is 64 bits wide; QueuedScore reads it back.
void SocialInfoReporter::ReportScore(std::int64_t score, const std::string& key, Callback callback) {
    const std::string queueKey = kScoreQueuePrefix + key;
    ReportOrQueue(
        queueKey,
        [score, key](engine::GamesService::Answer answer) {
            engine::GamesService::Current().ReportScore(key, score, std::move(answer));
        },
        [queueKey, score] { engine::Preferences::SetString(queueKey, std::to_string(score)); }, std::move(callback));
}

void SocialInfoReporter::ReportProgress(float progress, const std::string& id, Callback callback) {
    const std::string queueKey = kProgressQueuePrefix + id;
    ReportOrQueue(
        queueKey,
        [progress, id](engine::GamesService::Answer answer) {
            engine::GamesService::Current().ReportProgress(id, progress, std::move(answer));
        },
        [queueKey, progress] { engine::Preferences::SetFloat(queueKey, progress); }, std::move(callback));
}

void SocialInfoReporter::SyncLeaderBoard() {
    const ISocialPlatform* social = Context::SocialPlatformBase();
    if (!social) return;
    for (const std::string& id : social->LeaderboardIds()) {
        const std::string key = social->GetSocialKey(id);
        const std::string queueKey = kScoreQueuePrefix + key;
        // The entry stays in place while the re-send is under way and goes only on success, so an
        // answer that never comes loses nothing.
        if (const auto score = QueuedScore(queueKey))
            ReportScore(*score, key, LogResult("LeaderBoard Report ", queueKey));
    }
}

void SocialInfoReporter::SyncAchievements() {
    const ISocialPlatform* social = Context::SocialPlatformBase();
    if (!social) return;
    for (const std::string& id : social->AchievementIds()) {
        const std::string key = social->GetSocialKey(id);
        const std::string queueKey = kProgressQueuePrefix + key;
        if (!engine::Preferences::HasKey(queueKey)) continue;
        // Fractions are cut off, not rounded: a stored 37.8 is sent as 37. If that is refused, 37
        // is what gets stored.
        const float progress = std::trunc(engine::Preferences::GetFloat(queueKey));
        ReportProgress(progress, key, LogResult("Achievement Progress ", queueKey));
    }
}

void SocialInfoReporter::ReportDirect(const std::string& leaderboardId, std::int64_t score) {
    const ISocialPlatform* social = Context::SocialPlatformBase();
    const std::string key = social ? social->GetSocialKey(leaderboardId) : std::string();
    // The outcome is ignored, so this call neither adds a queue entry nor clears one.
    engine::GamesService::Current().ReportScore(key, score, [](bool) {});
}

} // namespace Vantrel
