// The game-server account of this device: player id, user name, access and refresh tokens,
// expiry time, country and whether the player chose a name. Each value is read from storage
// the first time it is asked for while unknown, and every setter stores its value and saves
// at once, so a login survives restarts. The tokens live in the credential store, never in
// the preference store and never in a log. The device counts as logged in while it holds an
// access token; a session-ending reply of the server clears the login (ServerRequestTool).
// The account, leaderboard and competition tools read it; main thread.
#pragma once

#include <cstdint>
#include <string>

namespace Vantrel {

class PlayerInfoCache {
public:
    static constexpr const char* kSidKey = "player_sid";
    static constexpr const char* kUserNameKey = "player_username";
    static constexpr const char* kTokenKey = "player_token";
    static constexpr const char* kRefreshTokenKey = "player_refreshtoken";
    static constexpr const char* kExpiresTimeKey = "player_expirestime";
    static constexpr const char* kCountryKey = "player_country";
    static constexpr const char* kHasEditUserNameKey = "has_edit_username";
    static constexpr std::int64_t kUnknown = -1;

    // The process-wide account.
    static PlayerInfoCache& INSTANCE();
    // A cache with nothing read yet: what a fresh start of the app sees.
    PlayerInfoCache() = default;

    std::int64_t Sid();
    void SetSid(std::int64_t sid);
    std::string UserName();
    void SetUserName(const std::string& userName);
    std::string Token();
    void SetToken(const std::string& token);
    std::string RefreshToken();
    void SetRefreshToken(const std::string& refreshToken);
    std::int64_t ExpiresTime();
    void SetExpiresTime(std::int64_t expiresTime);
    std::string Country();
    void SetCountry(const std::string& country);
    bool HasEditUserName();
    void SetHasEditUserName(bool hasEdited);

    bool isLogin();
    void Save(std::int64_t sid, const std::string& userName, const std::string& token, const std::string& refreshToken,
        std::int64_t expiresTime, const std::string& country);
    // Forgets the tokens, the id, the expiry and the name-chosen flag; keeps name and country.
    void clearLoginStatus();

private:
    static std::int64_t LoadNumber(const char* key, std::int64_t& field);
    static std::string LoadText(const char* key, std::string& field);
    static std::string LoadCredential(const char* key, std::string& field);
    static void StoreCredential(const char* key, const std::string& value);

    std::int64_t mSid = kUnknown;
    std::string mUserName;
    std::string mToken;
    std::string mRefreshToken;
    std::int64_t mExpiresTime = kUnknown;
    std::string mCountry;
    // 1 chosen, -1 not chosen, 0 unknown.
    std::int32_t mHasEditedName = 0;
};

} // namespace Vantrel
