// The set-up shared by the result popup's gameplay tests: a headless frame loop on the manual
// clock, an in-memory preference store, the desktop toast stand-in, a bare scene under the
// real "ResultPopup", and ResultPopupServices hooks that write every call into one trace
// ("upload(false,345)") and answer what the test sets.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/Toasts.h"
#include "engine/render/Camera.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "gameplay/ResultPopupHandler.h"
#include "gameplay/ResultPopupLayout.h"
#include "gameplay/ResultPopupParam.h"
#include "gameplay/ResultPopupServices.h"
#include "shell/AdsShellServices.h"
#include "shell/PlaceholderSceneHandler.h"
#include "shell/PopupMotionTable.h"
#include "shell/Scene.h"
#include "tests/support/PopupMotionSteps.h"
#include "shell/ScreenCatalog.h"

namespace resulttest {

using Trace = std::vector<std::string>;
using Vantrel::ResultPopupServices;

// What the fake services answer.
struct Answers {
    // The hooks read these when they are called, so a test sets them before the Open or the click
    // they are meant for.
    bool online = true;
    bool loggedIn = true;
    bool uploadOk = true;
    // Reaches the upload callback only when uploadOk is set; a failed upload hands over -1
    // instead.
    int serverMax = 0;
    // Empty means that no competition has finished, and then no report is expected.
    std::optional<ResultPopupServices::FinishedCompetition> competition;
    bool socialSignedIn = false;
    bool socialSignInOk = false;
    bool interstitialReady = false;
};

class ResultPopupFixture : public ::testing::Test {
protected:
    static constexpr const char* kStage = "Stage";
    // Seconds after opening by which the retry button is showing.
    static constexpr double kPastRetryDelay = 1.5;

    // The order matters: the preference store and the fakes are in place before a screen can use
    // them, both screens are registered before the containers are built, and the scene change
    // comes last.
    ResultPopupFixture() {
        engine::Log::SetEcho(false);
        // Keeps warnings alone, so a test can compare the whole list without other log lines
        // getting in.
        logId_ = engine::Log::Subscribe(engine::Log::TextSubscriber([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Warning) warnings.push_back(text);
        }));
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Preferences::OpenInMemory();
        engine::NativeRegistry::Register(engine::Toasts::CreateClass());
        engine::Input::Install();
        InstallFakes();
        Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Scene, kStage,
                                    [](engine::SceneObject& root) { root.AddComponent<Vantrel::PlaceholderSceneHandler>(); });
        Vantrel::ResultPopupLayout::Register();
        Vantrel::ScreenCatalog::BuildContainers();
        Vantrel::Scene::ChangeTo(kStage);
        // Lets the scene change finish, so the popup opens over a settled stage.
        runtime.AdvanceSeconds(1.2);
    }
    // The subscriber captures this fixture, so it has to go before the warnings list does.
    ~ResultPopupFixture() override { engine::Log::Unsubscribe(logId_); }

    // Each fake writes its trace entry before it answers, so entries stand in call order even when
    // an answer sets off further calls.
    void InstallFakes() {
        ResultPopupServices::Reset();
        ResultPopupServices::Hooks hooks;
        hooks.isOnline = [this] { return answers.online; };
        // Both questions about the connection share one switch, so a test cannot make them
        // disagree.
        hooks.hasNetwork = [this] { return answers.online; };
        // Answers inside the call. As the upload does the same, the whole server flow is over by
        // the time Open returns, and tests can compare the trace right away.
        hooks.autoLogin = [this](engine::SceneObject&, ResultPopupServices::Done done) {
            trace.push_back("login");
            done(answers.loggedIn);
        };
        hooks.uploadScore = [this](engine::SceneObject&, bool origin, int score, ResultPopupServices::UploadDone done) {
            trace.push_back("upload(" + std::string(origin ? "true," : "false,") + std::to_string(score) + ")");
            // The callback may be empty, in which case the upload is only recorded.
            if (done) done(answers.uploadOk, answers.uploadOk ? answers.serverMax : -1);
        };
        hooks.refreshTodayRanking = [this](engine::SceneObject&) { trace.push_back("ranking"); };
        hooks.endCompetition = [this](int score) {
            trace.push_back("endCompetition(" + std::to_string(score) + ")");
            return answers.competition;
        };
        hooks.reportCompetition = [this](engine::SceneObject&, std::int64_t id, int score, int ranking, int playTime) {
            trace.push_back("report(" + std::to_string(id) + "," + std::to_string(score) + "," +
                            std::to_string(ranking) + "," + std::to_string(playTime) + ")");
        };
        hooks.setAllTimeOwnScore = [this](int score) { trace.push_back("ownScore(" + std::to_string(score) + ")"); };
        hooks.raiseTodayOwnScore = [this](int score) { trace.push_back("todayScore(" + std::to_string(score) + ")"); };
        hooks.isSocialSignedIn = [this] { return answers.socialSignedIn; };
        hooks.socialSignIn = [this](ResultPopupServices::Done done) {
            // A sign-in without a callback is written as "signIn(quiet)", which tells it apart
            // from one whose answer is awaited.
            trace.push_back(done ? "signIn" : "signIn(quiet)");
            if (done) done(answers.socialSignInOk);
        };
        hooks.reportLeaderboardScore = [this](const char* id, std::int64_t score) {
            trace.push_back(std::string("reportScore(") + id + "," + std::to_string(score) + ")");
        };
        hooks.syncLeaderBoard = [this] { trace.push_back("sync"); };
        hooks.showLeaderboardUI = [this] { trace.push_back("showLeaderboard"); };
        hooks.isPossibleShowInsertAd = [this] { return answers.interstitialReady; };
        // The ad closes at once, and the second callback is ignored. Whatever onClosed sets off
        // lands in the trace after "interstitial".
        hooks.showInsertAd = [this](std::function<void()> onClosed, std::function<void()>) {
            trace.push_back("interstitial");
            onClosed();
        };
        hooks.openQuests = [this] { trace.push_back("quests"); };
        hooks.openCardCollection = [this] { trace.push_back("cards"); };
        ResultPopupServices::Install(std::move(hooks));

        Vantrel::AdsShellServices::Hooks ads;
        // The two kinds of statistics get different prefixes: a plain event is "stats:" and its
        // name, while a logged one joins its values with bars, as in
        // "event:Leaderboard|Click|ResultPopup".
        ads.reportEvent = [this](const std::string& name) { trace.push_back("stats:" + name); };
        ads.logEvent = [this](const std::string& name, const Vantrel::AdsShellServices::Values& values) {
            std::string line = "event:" + name;
            for (const std::string& value : values) line += "|" + value;
            trace.push_back(line);
        };
        Vantrel::AdsShellServices::Install(std::move(ads));
    }

    // Opens the popup as the end of game does; its close result lands in `closed`.
    void Open(int score, int best, bool newBest = false) {
        Vantrel::Scene::ShowPopup(Vantrel::ResultPopupParam::kPopupName, std::any(Vantrel::ResultPopupParam{score, best, newBest}),
                                  [this](const std::any& result) {
                                      // The pointer form of any_cast gives null on a type mismatch
                                      // instead of throwing, so a result that is not a string is
                                      // recorded as "?" and fails the comparison in the test.
                                      const auto* text = std::any_cast<std::string>(&result);
                                      closed.push_back(text ? *text : std::string("?"));
                                  });
        // One frame only, so the popup is still moving in and its labels are still counting; tests
        // that need it standing step further themselves.
        runtime.StepFrames(1);
    }

    static engine::SceneObject* Popup() { return engine::World::Find(Vantrel::ResultPopupParam::kPopupName, true); }
    // Needs an open popup, since the lookup is dereferenced unchecked.
    static Vantrel::ResultPopupHandler* Handler() { return Popup()->GetComponent<Vantrel::ResultPopupHandler>(); }
    // Paths are relative to the popup's contents object, not to the popup itself, and an unknown
    // path gives null.
    static engine::SceneObject* Child(const std::string& path) {
        engine::Transform* at = Vantrel::PopupMotionTable::Contents(Popup())->transform().Find(path);
        return at ? at->sceneObject() : nullptr;
    }

    // Taps where the popup's object lies on the screen.
    void TapOn(const std::string& path) {
        // The popup's own camera does the projection, so the touch lands where that camera draws
        // the object.
        const engine::Vec3 world = Child(path)->transform().position();
        const engine::Vec3 point = Vantrel::Scene::GetCamera(Popup())->WorldToScreenPoint(world);
        engine::ScriptedInput::Tap({point.x, point.y});
        runtime.StepFrames(3);
    }

    void StepThroughPopupMotion() { testsupport::StepThroughPopupMotion(runtime); }
    // Retries once the popup stands and lets it slide out.
    void Retry() {
        // The message goes straight to the popup, so this does not wait for the retry button's
        // delay.
        StepThroughPopupMotion();
        Popup()->SendMessage("OnClickRetry");
        StepThroughPopupMotion();
    }

    // Hands over the calls since the last take and starts afresh. Tests also call it just to drop
    // entries they do not care about.
    Trace TakeTrace() {
        Trace taken = trace;
        trace.clear();
        return taken;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::HeadlessRuntime runtime;
    Answers answers;
    Trace trace;
    std::vector<std::string> closed;
    std::vector<std::string> warnings;

private:
    int logId_ = 0;
};

}  // namespace resulttest
