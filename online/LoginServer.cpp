/*
 * Posts the device login and keeps a success in isLogin_. A failed try leaves the flag alone, so
 * the next call asks the server again.
 */
#include "online/LoginServer.h"

#include <nlohmann/json.hpp>

#include "engine/routine/Routines.h"
#include "framework/LogAndroidGridge.h"
#include "online/AccountServerTool.h"
#include "online/GameServerConfig.h"
#include "online/LeaderBoardContants.h"
#include "online/ServerRequestTool.h"

namespace Vantrel {

void LoginServer::autoLogin(Callback callback)
{
    // Once logged in, the callback runs inside this call, before autoLogin returns.
    if (isLogin_) {
        if (callback)
            callback(true);
        return;
    }
    auto onReply = [this, callback](bool ok, const std::optional<std::string>& message, const std::optional<nlohmann::json>&) {
        LogAndroidGridge::d(true, LeaderBoardContants::TAG,
            std::string("LoginServer - result ") + (ok ? "true" : "false") + ", message " + message.value_or(""));
        if (ok)
            isLogin_ = true;
        if (callback)
            callback(ok);
    };
    // The request carries neither a body nor headers of its own.
    engine::Routines::Start(this,
        ServerRequestTool::Instance().Post(GameServerConfig::Url(AccountServerTool::kDeviceLoginPath), std::nullopt,
            RequestHeaderMap(), std::move(onReply)));
}

} // namespace Vantrel
