// The framework's record of this installation and user: the 32-bit user level (switches for
// logging, cheats, ad test mode, dummy ads and input echo, and a 4-bit ad frequency), the
// installation ids, install time and version, the version check that tells the app it was
// updated, the play statistics the analytics report, the last stage name and the frame-rate
// history. Everything persists in the preference store. Start() applies the stored user level;
// the framework start-up calls it first, and any member calls it on first use. Main thread.
#pragma once

#include "framework/DateText.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <string>

namespace engine {
class SceneObject;
}

namespace Vantrel {

class Profile {
public:
    static constexpr int32_t SUPERUSER = 0x40000000;
    static constexpr int32_t LOG_LOCAL = 0x20000000;
    static constexpr int32_t LOG_REMOTE = 0x10000000;
    static constexpr int32_t ENABLE_CHEAT = 0x8000000;
    static constexpr int32_t AD_TEST = 0x4000000;
    static constexpr int32_t DUMMY_AD = 0x1000000;
    static constexpr int32_t ECHO_INPUT = 0x800000;
    static constexpr int32_t BIG_MOUTH = 0x400000;
    static constexpr int32_t AD_FREQ = 0xF00;
    static constexpr int32_t F_QUARTER = 1;
    static constexpr int32_t F_HALF = 2;
    static constexpr int32_t F_ONE = 4;
    static constexpr int32_t F_TWO = 8;
    static constexpr int32_t F_THREE = 12;
    static constexpr int32_t DEFAULT_USER_LV = 1024;

    static constexpr const char* USER_LV_KEY = "Profile.userLv";
    static constexpr const char* AUTOMATION_SERVER_OBJECT = "AppiumServer";
    static constexpr size_t MAX_FPS_SAMPLES = 120;

    // Explicit start: applies the stored user level once per run (later calls do nothing).
    static void Start();
    // The version check (framework start-up).
    static void Init();

    static void SetUserLv(int lv);
    static int UserLv();
    static bool IsSuperUser();
    static bool IsLogLocal();
    static bool IsLogRemote();
    static bool IsEnableCheat();
    static bool IsAdTest();
    static bool IsDummyAD();
    static bool IsEchoInput();
    static bool IsBigMouth();
    static float AdFrequency();
    static float GetFloat4Bit(int iv);

    static std::string UUID();
    static std::string ADID();
    static std::string InstallVersion();
    static void SetInstallVersion(const std::string& version);
    static DateText::Instant InstallTime();
    static std::string InstallTimeStr();
    static int16_t DaysAfterInstall();

    static bool IsVersionChanged();
    static std::string OldVersion();
    static std::string CurrentVersion();

    static std::string LastStageName();
    static void SetLastStageName(const std::string& name);
    static float ElapseTime();
    static float DailySessionTime();
    // Session counts read from the store lie in [0, MAX_SESSION_COUNT], so one more always fits.
    static constexpr int MAX_SESSION_COUNT = std::numeric_limits<int>::max() - 1;
    static int DailySessionCount();
    static void SetDailySessionCount(int count);
    static float AccumSessionTime();
    static void SetAccumSessionTime(float seconds);
    static int AccumSessionCount();
    static void SetAccumSessionCount(int count);
    static bool IsServerReportDate();
    static std::string IntegrityCheckKey();
    static void SetIntegrityCheckKey(const std::string& key);

    static float UsedMemory();
    static float FPS();
    static void UpdateFPSHistory(float fps);
    static const std::deque<float>& FpsHistory();

    static std::string ToString();

    // Puts the automation server on the object the ad-test flag creates; until the automation
    // subsystem installs one, the object stays bare and one line says so.
    static void SetAutomationServerInstaller(std::function<void(engine::SceneObject&)> installer);
    // Forgets everything read or set in this run, the installer included.
    static void Reset();

private:
    static bool HasFlag(int32_t flag);
    static void CreateAutomationServerObject();
    static std::string TodayUtc();
};

} // namespace Vantrel
