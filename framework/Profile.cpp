/*
 * Holds the user level, a set of flag bits plus a four-bit ad frequency, together with the
 * identity, install, version and session records of this device. The identity and install getters
 * load on first use and keep the result in ProfileState, creating and storing a value when
 * Preferences has none. Start must run before the level is read, so UserLv and SetUserLv call it
 * themselves; Init then compares app versions. Session figures go to Preferences on each call,
 * while frame-rate samples live only in memory.
 */
#include "framework/Profile.h"

#include "engine/core/EngineScenes.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "framework/AdsServices.h"
#include "framework/Debugger.h"
#include "framework/Guid.h"
#include "framework/NativeInterface.h"
#include "framework/Platform.h"
#include "framework/UrlEscaper.h"
#include "puzzle/VTTool.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

namespace Vantrel {
namespace {

using Diagnostics::Debugger;
using engine::Preferences;

constexpr int kAdFrequencyShift = 8;
constexpr int kAdFrequencyMask = 15;
constexpr float kFrequencyStep = 0.25f;
constexpr const char* kGmtSuffix = " GMT";
constexpr const char* kDefaultStageName = "initial";

// An empty text or an empty installTime means not loaded yet, which is what the lazy getters test;
// assigning a fresh ProfileState therefore makes them load again.
struct ProfileState {
    bool started = false;
    int32_t userLv = Profile::DEFAULT_USER_LV;
    std::string uuid;
    std::string adid;
    std::optional<DateText::Instant> installTime;
    std::string installVersion;
    bool isVersionChanged = false;
    std::string oldVersion;
    std::string currentVersion;
    std::deque<float> fpsHistory;
    std::function<void(engine::SceneObject&)> automationServerInstaller;
};

ProfileState& State()
{
    static ProfileState state;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&Profile::Reset);
    return state;
}

const char* BoolText(bool value)
{
    return value ? "True" : "False";
}

std::string PlainNumber(float value)
{
    char buffer[32];
    // Gives the shortest text that reads back as the same float, such as 0.25 or 1, and 32
    // characters hold any float in that form.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Stored texts are quoted in error lines only this far: a damaged value may be huge.
constexpr size_t kMaxQuotedChars = 64;

std::string Excerpt(const std::string& text)
{
    return text.size() <= kMaxQuotedChars ? text : text.substr(0, kMaxQuotedChars) + "...";
}

std::optional<DateText::Instant> ParseInstallTime(const std::string& text)
{
    const std::string_view view(text);
    if (!view.ends_with(kGmtSuffix))
        return std::nullopt;
    return DateText::ParseUtc(view.substr(0, view.size() - std::string_view(kGmtSuffix).size()), DateForm::DateTime);
}

// A stored session count, bounded as it is read.
int SessionCount(const char* key)
{
    // A negative stored count reads as 0 and one above the limit as MAX_SESSION_COUNT; the stored
    // value itself stays as it is.
    return std::clamp(Preferences::GetInt(key, 0), 0, Profile::MAX_SESSION_COUNT);
}

} // namespace

void Profile::Reset()
{
    State() = ProfileState{};
}

void Profile::Start()
{
    auto& state = State();
    if (state.started)
        return;
    // Set before SetUserLv below, which calls Start itself: with the flag still false the two
    // would call each other without end.
    state.started = true;
    // The tool functions' unique index is taken from this profile's advertising identifier.
    VTCommon::VTTool::SetAdvertisingIdSource([] { return ADID(); });
    SetUserLv(Preferences::GetInt(USER_LV_KEY, DEFAULT_USER_LV));
}

void Profile::SetUserLv(int lv)
{
    Start();
    if (lv <= 0) {
        Debugger::LogError("Profile.SetUserLv out of range set to default : " + std::to_string(lv));
        lv = DEFAULT_USER_LV;
    }
    // From here the flag tests see the new level, so IsLogLocal can switch local logging before
    // the change is logged.
    State().userLv = lv;
    Preferences::SetInt(USER_LV_KEY, lv);
    Debugger::SetEnableLocalLog(IsLogLocal());
    Debugger::Log("Profile.SetUserLv: " + std::to_string(lv) + "  " + ToString());
    if (IsAdTest())
        CreateAutomationServerObject();
}

// Must be set before a level with the ad-test flag is applied: an existing server object is not
// made again, and an installer that comes later is not run on it.
void Profile::SetAutomationServerInstaller(std::function<void(engine::SceneObject&)> installer)
{
    State().automationServerInstaller = std::move(installer);
}

int Profile::UserLv()
{
    Start();
    return State().userLv;
}

bool Profile::HasFlag(int32_t flag)
{
    return (UserLv() & flag) != 0;
}

bool Profile::IsSuperUser() { return HasFlag(SUPERUSER); }
bool Profile::IsLogLocal() { return HasFlag(LOG_LOCAL); }
bool Profile::IsLogRemote() { return HasFlag(LOG_REMOTE); }
bool Profile::IsEnableCheat() { return HasFlag(ENABLE_CHEAT); }
bool Profile::IsAdTest() { return HasFlag(AD_TEST); }
bool Profile::IsDummyAD() { return HasFlag(DUMMY_AD); }
bool Profile::IsEchoInput() { return HasFlag(ECHO_INPUT); }
bool Profile::IsBigMouth() { return HasFlag(BIG_MOUTH); }

float Profile::AdFrequency()
{
    // Bits 8 to 11 of the level, in quarter steps: level 1024 gives (1024 >> 8) & 15 = 4, hence
    // 1.0. The range is 0 to 3.75.
    return GetFloat4Bit((UserLv() >> kAdFrequencyShift) & kAdFrequencyMask);
}

float Profile::GetFloat4Bit(int iv)
{
    return static_cast<float>(iv) * kFrequencyStep;
}

std::string Profile::ToString()
{
    return std::string("SU(") + BoolText(IsSuperUser()) + ") LL(" + BoolText(IsLogLocal()) + ") LR("
        + BoolText(IsLogRemote()) + ") EC(" + BoolText(IsEnableCheat()) + ") AT(" + BoolText(IsAdTest()) + ") DA("
        + BoolText(IsDummyAD()) + ") EI(" + BoolText(IsEchoInput()) + ") FQ(" + PlainNumber(AdFrequency()) + ")";
}

std::string Profile::UUID()
{
    auto& state = State();
    if (!state.uuid.empty())
        return state.uuid;
    if (Preferences::HasKey("UUID")) {
        state.uuid = Preferences::GetString("UUID");
    } else {
        // Saved at once, because a new identifier lost before the store is written would be
        // replaced by a different one in the next run.
        state.uuid = Guid::NewText() + "_GUID";
        Preferences::SetString("UUID", state.uuid);
        Preferences::Save();
    }
    return state.uuid;
}

std::string Profile::ADID()
{
    auto& state = State();
    if (!state.adid.empty())
        return state.adid;
    state.adid = NativeInterface::StaticAdvertiserIdentifier();
    if (state.adid.empty()) {
        Debugger::LogWarning("Profile.ADID not found using UUID");
        // The fallback is cached like a real identifier, so the native side is not asked again
        // until Reset.
        state.adid = UUID();
    }
    return state.adid;
}

std::string Profile::InstallVersion()
{
    auto& state = State();
    if (!state.installVersion.empty())
        return state.installVersion;
    // Without a stored value the version running now becomes the install version;
    // SetInstallVersion fills the cache that is returned below.
    if (Preferences::HasKey("InstallVersion"))
        state.installVersion = Preferences::GetString("InstallVersion");
    else
        SetInstallVersion(NativeInterface::GetBundleVersion());
    return state.installVersion;
}

void Profile::SetInstallVersion(const std::string& version)
{
    State().installVersion = version;
    Preferences::SetString("InstallVersion", version);
    Preferences::Save();
}

DateText::Instant Profile::InstallTime()
{
    auto& state = State();
    if (state.installTime)
        return *state.installTime;
    const std::string stored = Preferences::GetString("InstallTime");
    if (!stored.empty()) {
        const std::string text = UrlEscaper::Unescape(stored);
        if (const auto parsed = ParseInstallTime(text)) {
            state.installTime = parsed;
            return *parsed;
        }
        Preferences::KeepUnreadable("InstallTime", stored, "not an install time");
    }
    // The cache must be filled before InstallTimeStr is called below, since that calls InstallTime
    // again and would otherwise recurse without end.
    state.installTime = DateText::Now();
    Debugger::Log("Profile.InstallTime is set to " + DateText::FormatUtc(*state.installTime, DateForm::DateTime));
    Preferences::SetString("InstallTime", InstallTimeStr());
    Preferences::Save();
    return *state.installTime;
}

std::string Profile::InstallTimeStr()
{
    return UrlEscaper::Escape(DateText::FormatUtc(InstallTime(), DateForm::DateTime) + kGmtSuffix);
}

int16_t Profile::DaysAfterInstall()
{
    // Counting starts at midnight UTC of the install day, so an install at 23:00 read at 00:30 the
    // next day gives 24.5 hours from that midnight and 1 day. A clock set back before the install
    // day gives a negative count.
    const auto installDay = std::chrono::floor<std::chrono::days>(InstallTime());
    const auto days = std::chrono::floor<std::chrono::days>(DateText::Now() - installDay).count();
    return static_cast<int16_t>(std::clamp<long long>(days, std::numeric_limits<int16_t>::min(),
        std::numeric_limits<int16_t>::max()));
}

void Profile::Init()
{
    Start();
    auto& state = State();
    // The default argument is evaluated even when the key exists, so InstallVersion is settled
    // here too. On a fresh install both versions come from the bundle and no change is announced.
    state.oldVersion = Preferences::GetString("CurrentVersion", InstallVersion());
    state.currentVersion = NativeInterface::GetBundleVersion();
    if (state.oldVersion != state.currentVersion) {
        engine::Log::Info("Profile.OnAppVersionChanged " + state.oldVersion + " => " + state.currentVersion);
        // Receivers must cast the argument to a vector of strings, old version first; both
        // versions are already in the state when they run.
        Platform::BroadcastMessage("OnAppVersionChanged", std::vector<std::string>{ state.oldVersion, state.currentVersion });
        state.isVersionChanged = true;
    }
    Preferences::SetString("CurrentVersion", state.currentVersion);
}

bool Profile::IsVersionChanged() { return State().isVersionChanged; }
std::string Profile::OldVersion() { return State().oldVersion; }
std::string Profile::CurrentVersion() { return State().currentVersion; }

std::string Profile::LastStageName()
{
    return Preferences::GetString("OSTREL.LastStage", kDefaultStageName);
}

void Profile::SetLastStageName(const std::string& name)
{
    Preferences::SetString("OSTREL.LastStage", name);
    Preferences::SetString("FirebaseAnalytics.LastStage", name);
    Preferences::Save();
}

float Profile::ElapseTime()
{
    return AdsServices::ElapseTime();
}

std::string Profile::TodayUtc()
{
    return DateText::FormatUtc(DateText::Now(), DateForm::Date);
}

float Profile::DailySessionTime()
{
    const std::string today = TodayUtc();
    float total = ElapseTime();
    // The sum is written back, so this is more than a read: 100 stored for today plus 20 elapsed
    // returns and stores 120. On a new day the total restarts from the elapsed time alone.
    if (Preferences::HasKey("DailySessionDate") && Preferences::GetString("DailySessionDate") == today)
        total += Preferences::GetFloat("DailySessionTime", 0.0f);
    else
        Preferences::SetString("DailySessionDate", today);
    Preferences::SetFloat("DailySessionTime", total);
    Preferences::Save();
    return total;
}

int Profile::DailySessionCount()
{
    const std::string today = TodayUtc();
    // The date is written only by this getter, not by SetDailySessionCount, so on a new day it
    // must run before the count is set; otherwise the next read returns 0.
    if (Preferences::HasKey("DailySessionCountDate") && Preferences::GetString("DailySessionCountDate") == today)
        return SessionCount("DailySessionCount");
    Preferences::SetString("DailySessionCountDate", today);
    Preferences::SetInt("DailySessionCount", 0);
    Preferences::Save();
    return 0;
}

void Profile::SetDailySessionCount(int count)
{
    Preferences::SetInt("DailySessionCount", count);
    Preferences::Save();
}

float Profile::AccumSessionTime()
{
    return Preferences::GetFloat("AccumSessionTime", 0.0f) + ElapseTime();
}

void Profile::SetAccumSessionTime(float seconds)
{
    Preferences::SetFloat("AccumSessionTime", seconds);
    Preferences::Save();
}

int Profile::AccumSessionCount()
{
    return SessionCount("AccumSessionCount");
}

void Profile::SetAccumSessionCount(int count)
{
    Preferences::SetInt("AccumSessionCount", count);
    Preferences::Save();
}

bool Profile::IsServerReportDate()
{
    // A missing time counts as due, and so does an unreadable one below, so a damaged value cannot
    // hold back the report.
    if (!Preferences::HasKey("UserStaticsReportTime"))
        return true;
    const std::string text = Preferences::GetString("UserStaticsReportTime");
    const auto reportTime = DateText::Parse(text, DateForm::DateTime);
    if (!reportTime) {
        Debugger::LogError("Profile.IsServerReportDate DateTime Parse error" + Excerpt(text)
            + ", error message : not a date-time of the form yyyy-MM-dd HH:mm:ss");
        return true;
    }
    // The stored text carries no zone: it is compared with the local wall clock.
    return DateText::FromUtc(DateText::ToLocal(DateText::Now())) > DateText::FromUtc(*reportTime);
}

std::string Profile::IntegrityCheckKey()
{
    return Preferences::GetString("UserStatics.ICK");
}

void Profile::SetIntegrityCheckKey(const std::string& key)
{
    Preferences::SetString("UserStatics.ICK", key);
}

float Profile::UsedMemory()
{
    return 0.0f;
}

float Profile::FPS()
{
    const auto& history = State().fpsHistory;
    const float sum = std::accumulate(history.begin(), history.end(), 0.0f);
    // Samples of 60, 58 and 62 give 60. No samples give NaN rather than 0, which is neither above
    // nor below any number, so callers have to test for it.
    return history.empty() ? std::numeric_limits<float>::quiet_NaN() : sum / static_cast<float>(history.size());
}

void Profile::UpdateFPSHistory(float fps)
{
    auto& history = State().fpsHistory;
    history.push_back(fps);
    if (history.size() > MAX_FPS_SAMPLES)
        history.pop_front();
}

const std::deque<float>& Profile::FpsHistory()
{
    // A reference to the live queue: later samples and Reset change what the caller sees.
    return State().fpsHistory;
}

void Profile::CreateAutomationServerObject()
{
    // Repeated level changes find the object by name and end here instead of making a second one.
    if (engine::World::Find(AUTOMATION_SERVER_OBJECT, true))
        return;
    engine::SceneObject* server = engine::World::Create(AUTOMATION_SERVER_OBJECT);
    engine::EngineScenes::DontDestroyOnLoad(server);
    if (const auto& installer = State().automationServerInstaller) {
        installer(*server);
        return;
    }
    // Kept outside ProfileState, so the note appears once per process even after Reset.
    static bool noted = false;
    if (!noted) {
        noted = true;
        engine::Log::Info("Profile: no automation server is built in yet; \"AppiumServer\" stays bare");
    }
}

} // namespace Vantrel
