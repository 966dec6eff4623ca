// The set-up shared by the scene-manager tests: a headless frame loop on the manual clock, an
// in-memory preference store, screens built from the screen catalogue whose handlers record
// every protocol message they receive into one trace ("A.OnEnterScene(root)"), recorded page
// views and event-log events, and the warning lines the code under test writes.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/storage/Preferences.h"
#include "shell/AdsShellServices.h"
#include "shell/IAnimationHandler.h"
#include "shell/IGameScene.h"
#include "shell/IPopupWnd.h"
#include "shell/IUIOverlay.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"
#include "tests/support/PopupMotionSteps.h"

namespace scenetest {

using Trace = std::vector<std::string>;

// Every message reaches the one trace of the test, as "<root>.<message>[(argument)]".
inline Trace& SharedTrace() {
    // A function-local static in an inline function is one object for every source file that
    // includes this header. It also outlives a single test, so the SceneFixture constructor clears
    // it.
    static Trace trace;
    return trace;
}

// The pointer form of any_cast gives null on a type mismatch, so the types are tried in turn
// without exceptions. The match is on the exact type: a string literal is held as const char* and
// comes out as "(?)", so pass std::string. An empty argument adds nothing to the entry, not even
// parentheses.
inline std::string Describe(const std::any& arg) {
    if (!arg.has_value()) return "";
    if (const auto* text = std::any_cast<std::string>(&arg)) return "(" + *text + ")";
    if (const auto* flag = std::any_cast<bool>(&arg)) return *flag ? "(true)" : "(false)";
    if (const auto* number = std::any_cast<int>(&arg)) return "(" + std::to_string(*number) + ")";
    // This tests the held type and not the pointer's value, so a null SceneObject* also prints
    // "(root)".
    if (std::any_cast<engine::SceneObject*>(&arg)) return "(root)";
    return "(?)";
}

// Answers every message of the protocol by recording it; actions may be attached per message.
class Recorder {
public:
    using Action = std::function<void()>;
    // Looked up when a message arrives, so a test may add or replace an action after the screen is
    // built. An empty function is skipped.
    std::map<std::string, Action> actions;

protected:
    // Self must offer AnswerMessage, sceneObject() and actions. The handlers keep a raw pointer to
    // it, so they may run only while the component lives.
    template <class Self>
    void AnswerAll(Self* self, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            // The name is captured by copy because the list is a temporary of the constructor call
            // and is gone when messages arrive. The root's name is read inside the handler, since
            // the component is still under construction here.
            self->AnswerMessage(name, [self, name](const std::any& arg) {
                // The entry is written before the action runs, so messages that the action sends
                // follow it in the trace.
                SharedTrace().push_back(self->sceneObject()->name() + "." + name + Describe(arg));
                if (auto it = self->actions.find(name); it != self->actions.end() && it->second) it->second();
            });
        }
    }
};

// The handlers registered in the constructor do the recording. The empty overrides add nothing to
// the trace.
class RecordingScene : public engine::Component, public Vantrel::IGameScene, public Recorder {
public:
    RecordingScene() {
        AnswerAll(this, {"DoDataExchange", "OnEnterScene", "OnDidEnterScene", "OnWillLeaveScene", "OnLeaveScene",
                         "OnCurtainActive", "OnEscape"});
    }
    void DoDataExchange() override {}
    void OnEnterScene(const std::any&) override {}
    void OnLeaveScene() override {}
    // Recorder is unrelated to the interface class, so AnswerAll reaches Answer through this
    // public forwarder.
    void AnswerMessage(const std::string& name, MessageHandler handler) { Answer(name, std::move(handler)); }
};

class RecordingPopup : public engine::Component, public Vantrel::IPopupWnd, public Recorder {
public:
    RecordingPopup() {
        AnswerAll(this, {"DoDataExchange", "OnEnterPopup", "OnDidEnterPopup", "OnWillLeavePopup", "OnLeavePopup",
                         "OnCurtainActive", "OnEscape"});
    }
    void DoDataExchange() override {}
    void OnEnterPopup(const std::any&) override {}
    void OnLeavePopup() override {}
    void AnswerMessage(const std::string& name, MessageHandler handler) { Answer(name, std::move(handler)); }
};

// Answers fewer messages than a scene or popup: no OnEscape and no "Did" or "Will" steps. The
// spelling "UIOveray" is part of the message name, and expected traces must repeat it.
class RecordingOverlay : public engine::Component, public Vantrel::IUIOverlay, public Recorder {
public:
    RecordingOverlay() {
        AnswerAll(this, {"DoDataExchange", "OnEnterUIOveray", "OnLeaveUIOveray", "OnCurtainActive"});
    }
    void DoDataExchange() override {}
    void OnEnterUIOveray(const std::any&) override {}
    void OnLeaveUIOveray() override {}
    void AnswerMessage(const std::string& name, MessageHandler handler) { Answer(name, std::move(handler)); }
};

// A show and hide motion that lasts a fixed time, recorded at its start and end.
class TimedAnimation : public engine::Component, public Vantrel::IAnimationHandler {
public:
    explicit TimedAnimation(double seconds) : seconds_(seconds) {}
    engine::Routine CoShowAnimation() override { return Run(sceneObject()->name() + ".show", seconds_); }
    engine::Routine CoHideAnimation() override { return Run(sceneObject()->name() + ".hide", seconds_); }

private:
    // The label is taken by value so that the coroutine frame owns it across the wait; a reference
    // to the caller's temporary would dangle. Being static, it touches no member after it resumes.
    static engine::Routine Run(std::string label, double seconds) {
        SharedTrace().push_back(label + "-start");
        co_await engine::WaitSeconds{seconds};
        SharedTrace().push_back(label + "-end");
    }
    double seconds_;
};

// The members are constructed before the constructor body runs, so the log subscriber and the
// hooks, which capture this, find their vectors ready.
class SceneFixture : public ::testing::Test {
protected:
    static constexpr double kHalf = 0.5;

    SceneFixture() {
        SharedTrace().clear();
        engine::Log::SetEcho(false);
        // The id is kept for the destructor. Lines of levels other than the three tested here are
        // dropped.
        logId_ = engine::Log::Subscribe(
            engine::Log::TextSubscriber([this](engine::LogLevel level, const std::string& text) {
                if (level == engine::LogLevel::Warning) warnings.push_back(text);
                if (level == engine::LogLevel::Error) errors.push_back(text);
                if (level == engine::LogLevel::Info) infos.push_back(text);
            }));
        engine::Preferences::OpenInMemory();
        Vantrel::AdsShellServices::Hooks hooks;
        hooks.pageView = [this](const std::string& name) { pageViews.push_back(name); };
        hooks.logEvent = [this](const std::string& name, const Vantrel::AdsShellServices::Values& values) {
            std::string line = name;
            // Values are joined with bars: event "win" with values "3" and "7" becomes "win|3|7",
            // and without values just "win".
            for (const std::string& value : values) line += "|" + value;
            events.push_back(line);
        };
        // Shares the vector with logEvent, so the order between the two kinds is kept; the prefix
        // tells them apart.
        hooks.reportEvent = [this](const std::string& name) { events.push_back("stats:" + name); };
        Vantrel::AdsShellServices::Install(std::move(hooks));
    }
    // The subscriber writes into this object's vectors, so it has to go before they are destroyed.
    ~SceneFixture() override { engine::Log::Unsubscribe(logId_); }

    static void AddScene(const std::string& name, float depth = 0) {
        // The builder runs later, when the catalogue calls it, hence the capture by value. It
        // dereferences the root's camera, which must exist by then.
        Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Scene, name, [depth](engine::SceneObject& root) {
            root.AddComponent<RecordingScene>();
            Vantrel::Scene::GetCamera(&root)->SetDepth(depth);
        });
    }
    static void AddPopup(const std::string& name, double animationSeconds = -1) {
        Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Popup, name, [animationSeconds](engine::SceneObject& root) {
            root.AddComponent<RecordingPopup>();
            // The negative default means no motion component at all. Zero still adds one, which
            // records its start and end.
            if (animationSeconds >= 0) root.AddComponent<TimedAnimation>(animationSeconds);
        });
    }
    static void AddOverlay(const std::string& name, float depth) {
        Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Overlay, name, [depth](engine::SceneObject& root) {
            root.AddComponent<RecordingOverlay>();
            Vantrel::Scene::GetCamera(&root)->SetDepth(depth);
        });
    }
    // Scenes "A" and "B", popups "P" and "Q" without motion, and "Slow" with a 0.5 s motion.
    void BuildStandardScreens() {
        AddScene("A");
        AddScene("B");
        AddPopup("P");
        AddPopup("Q");
        AddPopup("Slow", kHalf);
        // Comes after the standard screens are registered. A test that needs further screens adds
        // them before calling this or EnterA, as the overlay test does.
        Vantrel::ScreenCatalog::BuildContainers();
    }
    // Scene "A" entered and its enter half over; the trace starts empty.
    void EnterA() {
        BuildStandardScreens();
        Vantrel::Scene::ChangeTo("A");
        // 0.6 s in all: the enter half plus a margin of 0.1 s.
        runtime.AdvanceSeconds(kHalf + 0.1);
        // Only the trace is emptied; warnings, page views and events from entering "A" remain.
        SharedTrace().clear();
    }

    // Also used for closed screens: the overlay test reads the active flag of "O" before it is
    // shown.
    static engine::SceneObject* Root(const std::string& name) { return engine::World::Find(name, true); }
    // The root and its curtain are dereferenced unchecked, so the named screen must already be
    // built.
    static bool CurtainOn(const std::string& name) {
        return Vantrel::Scene::GetCurtain(Root(name))->activeSelf();
    }
    static float Depth(const std::string& name) { return Vantrel::Scene::GetCamera(Root(name))->depth(); }
    // Copies and then clears, so each expectation covers just the messages since the previous
    // take.
    static Trace TakeTrace() {
        Trace taken = SharedTrace();
        SharedTrace().clear();
        return taken;
    }
    // A close callback that records its result into the trace.
    static Vantrel::Scene::PopupCallback Closed(const std::string& label) {
        // Closed("P") called with true records "P.onClose(true)", and with an empty result
        // "P.onClose".
        return [label](const std::any& result) { SharedTrace().push_back(label + ".onClose" + Describe(result)); };
    }
    // Until the popups' show and close motions have ended.
    void StepThroughPopupMotion() { testsupport::StepThroughPopupMotion(runtime); }
    // Compares whole lines, so a test must give the full warning text; a part of it does not
    // match.
    bool Warned(const std::string& text) const {
        for (const auto& line : warnings) {
            if (line == text) return true;
        }
        return false;
    }
    bool Logged(const std::string& text) const {
        for (const auto& line : infos) {
            if (line == text) return true;
        }
        return false;
    }

    engine::HeadlessRuntime runtime;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
    std::vector<std::string> pageViews;
    std::vector<std::string> events;

private:
    int logId_ = 0;
};

}  // namespace scenetest
