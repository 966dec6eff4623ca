/*
 * Each operation follows the same path: check the login state in PlayerInfoCache, start a request
 * routine on this component, and let the reply handler update the cache before it tells the
 * caller. The tool holds no state of its own; the cache links the operations. A rename or a name
 * query therefore needs a completed autoLogin first. A failed reply leaves the cached account as
 * it was.
 */
#include "online/AccountServerTool.h"

#include <nlohmann/json.hpp>

#include "engine/routine/Routines.h"
#include "framework/LogAndroidGridge.h"
#include "online/AuthHeaders.h"
#include "online/GameServerConfig.h"
#include "online/LeaderBoardContants.h"
#include "online/LoginRespModule.h"
#include "online/PlayerInfoCache.h"
#include "online/QueryUserNameModule.h"
#include "online/ServerRequestTool.h"

namespace Vantrel {
namespace {

std::string BoolText(bool value) { return value ? "true" : "false"; }

} // namespace

void AccountServerTool::autoLogin(Callback callback)
{
    // Here the callback runs before autoLogin returns, so the caller must be ready for it by then.
    if (PlayerInfoCache::INSTANCE().isLogin()) {
        LogAndroidGridge::d(true, LeaderBoardContants::TAG, "autoLogin - has logined");
        if (callback)
            callback(true);
        return;
    }
    auto onReply = [callback](bool ok, const std::optional<std::string>&, const std::optional<nlohmann::json>& result) {
        if (ok) {
            const LoginRespModule login = LoginRespModule::FromResult(result);
            // Saved before the callback, so that the callback can already send requests that need
            // the token.
            PlayerInfoCache::INSTANCE().Save(login.sid, login.username, login.token, login.refresh, login.expires,
                login.country);
        }
        if (callback)
            callback(ok);
    };
    // The header map is empty because this request is the one that obtains the token.
    engine::Routines::Start(this,
        ServerRequestTool::Instance().Post(GameServerConfig::Url(kDeviceLoginPath), std::nullopt, RequestHeaderMap(),
            std::move(onReply)));
}

void AccountServerTool::EditName(std::string nickName, Callback callback)
{
    if (!PlayerInfoCache::INSTANCE().isLogin())
        return;
    // The JSON library escapes quotes and backslashes in the name; dump throws on text that is not
    // valid UTF-8.
    const std::string body = nlohmann::json { { "username", nickName } }.dump();
    auto onReply = [callback, nickName](bool ok, const std::optional<std::string>&, const std::optional<nlohmann::json>&) {
        if (!ok) {
            if (callback)
                callback(false);
            return;
        }
        LogAndroidGridge::d(true, LeaderBoardContants::TAG, "EditName - success");
        PlayerInfoCache& account = PlayerInfoCache::INSTANCE();
        // The cache takes the name that was sent, not one read from the reply, and only after the
        // server accepted it.
        account.SetUserName(nickName);
        account.SetHasEditUserName(true);
        if (callback) {
            LogAndroidGridge::d(true, LeaderBoardContants::TAG, "EditName - result true, name " + account.UserName());
            callback(true);
        }
    };
    engine::Routines::Start(this,
        ServerRequestTool::Instance().Post(GameServerConfig::Url(kModifyPath), body, AuthHeaders::WithJsonContent(),
            std::move(onReply)));
}

void AccountServerTool::QueryUserName(Callback callback)
{
    // Logged out, this returns without a request or a callback, just as EditName does.
    if (!PlayerInfoCache::INSTANCE().isLogin())
        return;
    auto onReply = [callback](bool ok, const std::optional<std::string>&, const std::optional<nlohmann::json>& result) {
        if (!ok) {
            if (callback)
                callback(false);
            return;
        }
        const QueryUserNameModule info = QueryUserNameModule::FromResult(result);
        PlayerInfoCache& account = PlayerInfoCache::INSTANCE();
        account.SetUserName(info.username);
        // The flag follows the reply here and can go back to false, whereas EditName only sets it
        // to true.
        account.SetHasEditUserName(info.nameValid);
        if (callback) {
            LogAndroidGridge::d(true, LeaderBoardContants::TAG,
                "QueryUserName - name " + info.username + ", chosen " + BoolText(info.nameValid));
            callback(true);
        }
    };
    engine::Routines::Start(this,
        ServerRequestTool::Instance().Get(GameServerConfig::Url(kInfoPath), std::nullopt, AuthHeaders::TokenOnly(),
            std::move(onReply)));
}

} // namespace Vantrel
