/*
 * Connects the popup and the game controller to whichever social platform Context holds at the
 * moment of a call. Because each hook looks the platform up or leaves that to SocialInfoReporter,
 * the hooks can be installed before the component exists. The component itself is made later, by
 * the function registered with Module.
 */
#include "online/SocialOnline.h"

#include "framework/Module.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "framework/Context.h"
#include "framework/Module.h"
#include "gameplay/ResultPopupServices.h"
#include "gameplay/TavlorServices.h"
#include "online/GooglePlayPopupHandler.h"
#include "online/SocialInfoReporter.h"
#include "online/SocialPlatformContext.h"

namespace Vantrel {

void SocialOnline::InstallHooks() {
    ResultPopupServices::Hooks popup;
    popup.isSocialSignedIn = [] {
        const ISocialPlatform* social = Context::SocialPlatformBase();
        return social && social->Authenticated();
    };
    popup.socialSignIn = [](ResultPopupServices::Done done) {
        ISocialPlatform* social = Context::SocialPlatformBase();
        // The function is moved away only on this path, so the line below still owns it when there
        // is no platform.
        if (social) return social->Authenticate(std::move(done));
        // Without a platform the answer is an immediate no, so the popup is not left waiting.
        if (done) done(false);
    };
    popup.reportLeaderboardScore = [](const char* leaderboardId, std::int64_t score) {
        SocialInfoReporter::ReportDirect(leaderboardId, score);
    };
    popup.syncLeaderBoard = &SocialInfoReporter::SyncLeaderBoard;
    popup.showLeaderboardUI = [] {
        if (ISocialPlatform* social = Context::SocialPlatformBase()) social->ShowLeaderboardUI();
    };
    ResultPopupServices::Install(std::move(popup));

    TavlorServices::Hooks game;
    game.reportLeaderboard = &SocialInfoReporter::ReportDirect;
    TavlorServices::Install(std::move(game));
}

void SocialOnline::Install() {
    InstallHooks();
    GooglePlayPopupHandler::Register();
    Module::AddComponents("SocialPlatformContext", [](engine::SceneObject& root) {
        auto* social = root.AddComponent<SocialPlatformContext>();
        // Both tables are filled before Activate, which publishes the component through Context;
        // code that finds it there can already map ids to keys.
        social->leaderboards = SocialPlatformContext::DefaultLeaderboards();
        social->achievements = SocialPlatformContext::DefaultAchievements();
        social->Activate();
    });
}

} // namespace Vantrel
