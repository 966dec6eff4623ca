/*
 * Checks that the ad-test flag in the user level brings up the automation server. The fixture
 * installs the hook over in-memory preferences, the test then writes three levels in a row and
 * counts server objects, and finally asks the running server for /alive/ over a socket.
 */
#include <gtest/gtest.h>

#include "automation/Server.h"
#include "automation/ServerInstaller.h"
#include "engine/core/EngineScenes.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "framework/Profile.h"
#include "tests/automation/HttpProbe.h"

namespace automationtest {
namespace {

using Vantrel::Profile;

class ProfileHookTest : public ::testing::Test {
protected:
    ProfileHookTest()
    {
        engine::Log::SetEcho(false);
        engine::Preferences::OpenInMemory();
        // Port 0 lets the system pick a free port, so the request below asks port() for the real
        // number.
        engine::Settings::Set(Orvane::Server::kPortSetting, 0);
        Orvane::ServerInstaller::Install();
    }
    static int ServerObjects()
    {
        return static_cast<int>(
            engine::World::FindAll([](const engine::SceneObject& o) { return o.name() == Orvane::Server::kObjectName; },
                                   true)
                .size());
    }
    engine::HeadlessRuntime runtime;
};

TEST_F(ProfileHookTest, TheAdTestFlagStartsOneServerOnAKeptObject)
{
    Profile::SetUserLv(Profile::DEFAULT_USER_LV);
    EXPECT_EQ(ServerObjects(), 0);

    // Both levels carry AD_TEST and the second only adds a flag, so a hook that ignored a running
    // server would leave two objects here.
    Profile::SetUserLv(Profile::DEFAULT_USER_LV | Profile::AD_TEST);
    Profile::SetUserLv(Profile::DEFAULT_USER_LV | Profile::AD_TEST | Profile::LOG_LOCAL);
    ASSERT_EQ(ServerObjects(), 1);
    engine::SceneObject* object = engine::World::Find(Orvane::Server::kObjectName, true);
    EXPECT_EQ(object->scene().name(), engine::EngineScenes::kKeptSceneName);
    const auto servers = object->GetComponents<Orvane::Server>();
    ASSERT_EQ(servers.size(), 1u);
    EXPECT_EQ(servers[0]->state(), Orvane::Server::EServerState::STARTED);
    const WireReply reply = HttpProbe::Parse(HttpProbe::Exchange(servers[0]->port(), HttpProbe::Get("/alive/")));
    EXPECT_EQ(reply.body, "Appium-Orvane Socket Server Ready");
}

}  // namespace
}  // namespace automationtest
