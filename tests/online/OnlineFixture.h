// Test fixture of the online tools: a fresh in-memory preference and credential store, the
// settings file of the data folder with the game server pointed at a local fake that the
// client trusts through a test authority, a fixed common header from a stand-in Android
// bridge, and a headless frame loop stepped a bounded number of frames.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/native/NativeClass.h"
#include "engine/native/NativeRegistry.h"
#include "engine/storage/CredentialStore.h"
#include "engine/storage/MemoryCredentialStore.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "framework/ServerAndroidBridge.h"
#include "online/PlayerInfoCache.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/online/FakeGameServer.h"
#include "tests/support/TestPki.h"

namespace Vantrel::testing {

// The Android side's header: two well-formed pairs around a piece without "#" and one with
// two, and the identifiers that must never reach a log in clear.
inline constexpr const char* kBridgeHeader =
    "clientVersionName#1.1.21;broken;uuid#device-uuid-7f3a;a#b#c;packageName#com.vantrel.unknown;gaid#ad-id-42";
inline constexpr const char* kToken = "tok-3f9a1c";
inline constexpr int kMaxFrames = 3000;
inline constexpr double kShortTimeoutSeconds = 0.5;

class OnlineFixture : public ::testing::Test {
protected:
    OnlineFixture()
    {
        engine::Settings::LoadFiles(std::string(BP_TEST_DATA_DIR) + "/settings.json", std::nullopt);
        engine::Settings::Set("net.caFile", authority.caFile());
        engine::Settings::Set("server.gameHost", server.origin());
        engine::Preferences::OpenInMemory();
        engine::CredentialStore::Install(std::make_shared<engine::MemoryCredentialStore>());
        auto bridge = engine::NativeClass::Create(ServerAndroidBridge::CLASS_NAME);
        bridge->DefineMethod("buildServerRequestHeader",
            [text = bridgeHeader_](const engine::NativeArgs&) -> engine::NativeValue { return *text; });
        engine::NativeRegistry::Register(bridge);
    }

    // The bridge class is looked up once and kept, so the stand-in answers a changeable text.
    void SetBridgeHeader(std::string text) { *bridgeHeader_ = std::move(text); }

    template <class Tool>
    Tool* MakeTool(const std::string& name = "tool")
    {
        return engine::World::Create(name)->AddComponent<Tool>();
    }

    // Steps frames (sleeping a little so the server threads can answer) until `finished`.
    bool StepUntil(const std::function<bool()>& finished, int maxFrames = kMaxFrames)
    {
        for (int frame = 0; frame < maxFrames && !finished(); ++frame) {
            runtime.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return finished();
    }

    // Steps until the server has seen `count` requests and a few frames more, so any reply
    // has been handled.
    void StepUntilRequests(std::size_t count)
    {
        EXPECT_TRUE(StepUntil([&] { return server.requestCount() >= count; })) << "request never arrived";
    }

    void LogIn(const std::string& token = kToken)
    {
        PlayerInfoCache::INSTANCE().Save(77, "Tester", token, "refresh-1", 1700000000, "KR");
    }

    bool LogMentions(const std::string& part) const
    {
        for (const auto& line : log.lines()) {
            if (line.text.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    std::shared_ptr<std::string> bridgeHeader_ = std::make_shared<std::string>(kBridgeHeader);
    engine::testing::LogCapture log;
    testsupport::TestPki authority;
    FakeGameServer server { authority.trusted() };
    engine::HeadlessRuntime runtime;
};

} // namespace Vantrel::testing
