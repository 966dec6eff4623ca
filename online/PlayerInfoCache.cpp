/*
 * Keeps the account values in memory over two stores: plain preferences for id, name, expiry,
 * country and the name-chosen flag, and the credential store for the two tokens. A getter goes to
 * storage only while its field holds the unknown mark, which is -1 for numbers, empty for texts
 * and 0 for the flag. Setters update the field and the store together, so the two agree. Because
 * an unknown field is filled again from storage, forgetting a value means overwriting the stored
 * copy as well as the field.
 */
#include "online/PlayerInfoCache.h"

#include <charconv>

#include "engine/core/ProcessState.h"
#include "engine/storage/CredentialStore.h"
#include "engine/storage/Preferences.h"

namespace Vantrel {
namespace {

// Three states are needed so that a known "no" differs from "not read yet"; with 0 for both, every
// query would go back to storage.
constexpr int kNameChosen = 1;
constexpr int kNameNotChosen = -1;
constexpr int kNameUnknown = 0;

// A stored decimal text that does not read as a whole number counts as absent.
bool ParseDecimal(const std::string& text, std::int64_t& out)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    // Both tests are needed: "12a" parses as 12 without an error but stops before the end, while
    // empty text and numbers beyond 64 bits report an error. Only a text consumed whole, such as
    // "-1" or "42", passes.
    return error == std::errc() && stop == end;
}

} // namespace

PlayerInfoCache& PlayerInfoCache::INSTANCE()
{
    // Made once, under the lock the language puts around a function-local static.
    static PlayerInfoCache instance;
    // The static flag makes the registration happen once, however often INSTANCE is called. The
    // registered function assigns a fresh cache into the same object, so references already handed
    // out stay valid and see every field as unknown.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register([] { instance = PlayerInfoCache(); });
    return instance;
}

std::int64_t PlayerInfoCache::LoadNumber(const char* key, std::int64_t& field)
{
    if (field == kUnknown && engine::Preferences::HasKey(key)) {
        // Parsing goes into a local because a text such as "12a" writes 12 before it is rejected;
        // the field must keep kUnknown in that case. A stored "-1" parses but equals kUnknown, so
        // it is read again on the next call.
        std::int64_t stored = kUnknown;
        if (ParseDecimal(engine::Preferences::GetString(key), stored))
            field = stored;
    }
    return field;
}

std::string PlayerInfoCache::LoadText(const char* key, std::string& field)
{
    // Empty text doubles as "not read yet", so a player without a name causes a storage lookup on
    // each call.
    if (field.empty() && engine::Preferences::HasKey(key))
        field = engine::Preferences::GetString(key);
    return field;
}

std::string PlayerInfoCache::LoadCredential(const char* key, std::string& field)
{
    // Same scheme as LoadText, but against the credential store. When the store has nothing, the
    // field stays empty, and that is what isLogin tests.
    if (field.empty()) {
        if (auto stored = engine::CredentialStore::Current()->Get(key))
            field = std::move(*stored);
    }
    return field;
}

void PlayerInfoCache::StoreCredential(const char* key, const std::string& value)
{
    engine::CredentialStore::Current()->Set(key, value);
}

std::int64_t PlayerInfoCache::Sid() { return LoadNumber(kSidKey, mSid); }

void PlayerInfoCache::SetSid(std::int64_t sid)
{
    mSid = sid;
    engine::Preferences::SetString(kSidKey, std::to_string(sid));
    engine::Preferences::Save();
}

std::string PlayerInfoCache::UserName() { return LoadText(kUserNameKey, mUserName); }

void PlayerInfoCache::SetUserName(const std::string& userName)
{
    mUserName = userName;
    engine::Preferences::SetString(kUserNameKey, userName);
    engine::Preferences::Save();
}

std::string PlayerInfoCache::Token() { return LoadCredential(kTokenKey, mToken); }

void PlayerInfoCache::SetToken(const std::string& token)
{
    mToken = token;
    StoreCredential(kTokenKey, token);
    engine::Preferences::Save();
}

std::string PlayerInfoCache::RefreshToken() { return LoadCredential(kRefreshTokenKey, mRefreshToken); }

void PlayerInfoCache::SetRefreshToken(const std::string& refreshToken)
{
    mRefreshToken = refreshToken;
    StoreCredential(kRefreshTokenKey, refreshToken);
    engine::Preferences::Save();
}

std::int64_t PlayerInfoCache::ExpiresTime() { return LoadNumber(kExpiresTimeKey, mExpiresTime); }

void PlayerInfoCache::SetExpiresTime(std::int64_t expiresTime)
{
    mExpiresTime = expiresTime;
    engine::Preferences::SetString(kExpiresTimeKey, std::to_string(expiresTime));
    engine::Preferences::Save();
}

std::string PlayerInfoCache::Country() { return LoadText(kCountryKey, mCountry); }

void PlayerInfoCache::SetCountry(const std::string& country)
{
    mCountry = country;
    engine::Preferences::SetString(kCountryKey, country);
    engine::Preferences::Save();
}

bool PlayerInfoCache::HasEditUserName()
{
    if (mHasEditedName == kNameUnknown && engine::Preferences::HasKey(kHasEditUserNameKey))
        mHasEditedName = engine::Preferences::GetInt(kHasEditUserNameKey);
    // Any value other than 1 answers false, including a flag that was never stored.
    return mHasEditedName == kNameChosen;
}

void PlayerInfoCache::SetHasEditUserName(bool hasEdited)
{
    mHasEditedName = hasEdited ? kNameChosen : kNameNotChosen;
    engine::Preferences::SetInt(kHasEditUserNameKey, mHasEditedName);
    engine::Preferences::Save();
}

// Goes through Token so that a login kept from an earlier run counts before anything else has
// asked for the token. The expiry time is not consulted.
bool PlayerInfoCache::isLogin() { return !Token().empty(); }

void PlayerInfoCache::Save(std::int64_t sid, const std::string& userName, const std::string& token,
    const std::string& refreshToken, std::int64_t expiresTime, const std::string& country)
{
    // Each setter stores and saves by itself, so this is a series of writes and not one
    // transaction. The token is third: isLogin can already be true while refresh token, expiry and
    // country still hold their former values. The name-chosen flag is not touched.
    SetSid(sid);
    SetUserName(userName);
    SetToken(token);
    SetRefreshToken(refreshToken);
    SetExpiresTime(expiresTime);
    SetCountry(country);
}

void PlayerInfoCache::clearLoginStatus()
{
    mToken.clear();
    mRefreshToken.clear();
    mExpiresTime = kUnknown;
    mSid = kUnknown;
    mHasEditedName = kNameUnknown;

    // The stored copies must be overwritten too. With only the fields reset, the next getter would
    // find them unknown and load the old login back.
    engine::Preferences::SetString(kSidKey, std::to_string(kUnknown));
    // UserName() is called instead of using mUserName because the name may not have been read yet.
    // If the store holds "Ann" and the field is still empty, the call loads "Ann" and writes it
    // back; the bare field would erase it.
    engine::Preferences::SetString(kUserNameKey, UserName());
    StoreCredential(kTokenKey, "");
    StoreCredential(kRefreshTokenKey, "");
    engine::Preferences::SetString(kExpiresTimeKey, std::to_string(kUnknown));
    engine::Preferences::SetInt(kHasEditUserNameKey, kNameUnknown);
    engine::Preferences::Save();
}

} // namespace Vantrel
