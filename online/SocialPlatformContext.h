// The framework's social platform: a component of the framework template object that makes
// the device's games service (engine::GamesService) the platform's social service, registers
// itself in Context, configures the service's client (saved games when GpgsEnableSavedGames
// is set), signs the player in (silently at start while "AutoSocialAuth" is set), maps the
// game's own leaderboard and achievement ids to the games service's keys, opens the
// service's own screens and, one frame after every successful interactive sign-in, logs the
// player statistics as "PLAYER_STAT". A sign-in that the service never answers is answered false after the "social.signInTimeoutSeconds" setting, so
// a caller's scene lock is always released. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/ISocialPlatform.h"

namespace Vantrel {

class SocialPlatformContext : public engine::Component, public ISocialPlatform {
public:
    enum class PlatformID { PreferenceStore = 0, AppleGameCenter = 1, Facebook = 2, AmazonGameCircle = 3, GooglePlayGames = 4 };

    struct SeAchievementDescription {
        std::string id;
        std::string title;
        std::string unAchievedDesc;
        std::string achievedDesc;
        bool hidden = false;
        std::int32_t points = 0;
        std::string icon;
        std::string googleKey;
    };

    struct SeLeaderboard {
        std::string id;
        std::string icon;
        std::string title;
        std::string scoreSuffix_single;
        std::string scoreSuffix_plural;
        std::string googleKey;
    };

    // The platform's records built from the tables.
    struct AchievementDescription {
        std::string id;
        std::string title;
        std::string icon;
        std::string achievedDesc;
        std::string unAchievedDesc;
        bool hidden = false;
        std::int32_t points = 0;
    };
    struct Leaderboard {
        std::string id;
        std::string title;
    };

    static constexpr const char* kAutoSocialAuthKey = "AutoSocialAuth";
    static constexpr const char* kRecoverPoint = "social";
    static constexpr const char* kPlayerStatEvent = "PLAYER_STAT";
    static constexpr const char* kTimeoutSetting = "social.signInTimeoutSeconds";
    static constexpr double kDefaultTimeoutSeconds = 30.0;

    SocialPlatformContext();

    PlatformID platform = PlatformID::GooglePlayGames;
    bool GpgsEnableSavedGames = false;
    bool GpgsRequireGooglePlus = false;
    std::vector<SeAchievementDescription> achievements;
    std::vector<SeLeaderboard> leaderboards;

    static bool AutoSocialAuth();
    static void SetAutoSocialAuth(bool value);

    // Registers in Context, configures the platform and starts the silent sign-in.
    void Activate();

    bool Authenticated() const override;
    void Authenticate(std::function<void(bool ok)> callback) override;
    void UnAuthenticate() override;
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;
    std::string GetSocialKey(const std::string& key) const override;
    std::vector<std::string> LeaderboardIds() const override;
    std::vector<std::string> AchievementIds() const override;

    std::string ToGooglePlayGamesKey(const std::string& id) const;
    std::string ToGooglePlayGamesID(const std::string& key) const;
    void SendPlayerStatData();

    const std::vector<AchievementDescription>& GetAchievementDescription();
    const AchievementDescription* GetAchievementDescription(const std::string& id);
    const std::vector<Leaderboard>& GetLeaderboards();
    const Leaderboard* GetBoardByID(const std::string& lbid) const;
    std::int32_t GetBoardIndexByID(const std::string& lbid) const;
    const Leaderboard* GetBoardByIndex(std::int32_t index) const;

    // Whether the games service was made the platform's social service.
    bool Configured() const { return configured_; }

    // The game's own tables (the scene settings of the framework template).
    static std::vector<SeLeaderboard> DefaultLeaderboards();
    static std::vector<SeAchievementDescription> DefaultAchievements();

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<std::vector<Leaderboard>> _leaderboards;
    std::unique_ptr<std::vector<AchievementDescription>> _achievements;
    bool configured_ = false;
};

} // namespace Vantrel
