// What the game needs of the social platform registered in Context: the sign-in state,
// sign-in and sign-out, the games service's own screens, the games-service key of one of the
// game's own leaderboard or achievement ids, and the ids of the game's leaderboards and
// achievements. The online subsystem's SocialPlatformContext component implements it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Vantrel {

class ISocialPlatform {
public:
    virtual ~ISocialPlatform() = default;

    virtual bool Authenticated() const = 0;
    virtual void Authenticate(std::function<void(bool ok)> callback) = 0;
    virtual void UnAuthenticate() = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowAchievementsUI() = 0;
    // Empty when no entry holds the id.
    virtual std::string GetSocialKey(const std::string& key) const = 0;
    virtual std::vector<std::string> LeaderboardIds() const = 0;
    virtual std::vector<std::string> AchievementIds() const = 0;
};

} // namespace Vantrel
