// Test fixture of the game-backend client: the online fixture (in-memory stores, a trusted
// test authority, a headless frame loop) with a local game backend beside the game server,
// short request time-outs, and helpers that start the client against it.
#pragma once

#include <string>
#include <vector>

#include "engine/native/NativeClass.h"
#include "engine/native/NativeObject.h"
#include "framework/Debugger.h"
#include "online/DravixCloud.h"
#include "online/Dravix.h"
#include "online/PRequest.h"
#include "tests/online/FakeGameBackend.h"
#include "tests/online/OnlineFixture.h"

namespace Vantrel::testing {

inline constexpr const char* kAppId = "app-5521";
inline constexpr const char* kSigningKey = "app-5521Zt4rVq8w";

class GameBackendFixture : public OnlineFixture {
protected:
    GameBackendFixture()
    {
        engine::Settings::Set(PRequest::kTimeoutSetting, kShortTimeoutSeconds);
        Diagnostics::Debugger::SetEnableLocalLog(true);
        DravixCloud::Reset();
        // The account cache is process-wide; each test starts logged out.
        PlayerInfoCache::INSTANCE().clearLoginStatus();
    }

    ~GameBackendFixture() override { engine::NativeRegistry::Unregister("java.util.Locale"); }

    void Start(const std::string& privateKey = kSigningKey) { Dravix::Initialize(kAppId, privateKey, backend.apiUrl()); }

    // Answers getDefault().getCountry() as a device of that country would.
    static void PoseAsCountry(const std::string& country)
    {
        auto localeClass = engine::NativeClass::Create("java.util.Locale");
        localeClass->DefineMethod("getDefault", [country](const engine::NativeArgs&) -> engine::NativeValue {
            auto locale = std::make_shared<engine::NativeObject>("java.util.Locale");
            locale->DefineMethod(
                "getCountry", [country](const engine::NativeArgs&) -> engine::NativeValue { return country; });
            return engine::NativeObjectPtr(locale);
        });
        engine::NativeRegistry::Register(localeClass);
    }

    // The warning and error lines, so a failure names them; the framework's once-a-process
    // note that crash reporting is not started is not the client's.
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> lines;
        for (const auto& line : log.lines()) {
            if (line.level != engine::LogLevel::Info && line.text.find("crash reporting") == std::string::npos)
                lines.push_back(line.text);
        }
        return lines;
    }

    FakeGameBackend backend { authority.trusted(), kAppId, kSigningKey };
};

} // namespace Vantrel::testing
