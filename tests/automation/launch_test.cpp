// The launcher's own start-up, headless and in one process: storage, the preset preferences,
// the devices, every installer the launcher runs and the boot, then frame after frame. Checks
// what each of the first frames could show (a screen root that nobody opened must not be
// active) and that a launch with no audio device makes no sound clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ads/ConsentPage.h"
#include "ads/TOSKor.h"
#include "engine/audio/Audio.h"
#include "engine/core/EngineScenes.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/native/DesktopNative.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Settings.h"
#include "framework/Platform.h"
#include "gameplay/PlaySceneHandler.h"
#include "shell/Boot.h"
#include "shell/PopupStack.h"
#include "shell/Scene.h"
#include "shell/VTSound.h"
#include "shell/VTSoundHelper.h"
#include "launch_fixture.h"

namespace {

using launchtest::kReturningPlayer;
using launchtest::Launch;
using launchtest::Preset;

constexpr int kFirstFrames = 3;
// Frames after which the play scene has long been entered.
constexpr int kSettleFrames = 120;

class LaunchTest : public ::testing::Test {
protected:
    LaunchTest() { engine::Log::SetEcho(false); }
    ~LaunchTest() override {
        engine::Audio::Shutdown();
        engine::Input::Reset();
    }

    // The screen roots of a container ("GameScene", "PopupWnd", "UIOverlay") that are active.
    static std::vector<std::string> ActiveRoots(const char* container) {
        std::vector<std::string> names;
        engine::SceneObject* found = engine::World::Find(container);
        if (!found) return names;
        for (engine::Transform* child : found->transform().children()) {
            if (child->sceneObject()->activeSelf()) names.push_back(child->sceneObject()->name());
        }
        return names;
    }

    static std::vector<std::string> OpenedPopups() {
        std::vector<std::string> names;
        for (engine::SceneObject* popup : Vantrel::PopupStack::Popups()) {
            if (popup) names.push_back(popup->name());
        }
        return names;
    }

    static std::vector<std::string> ShownConsentPages() {
        std::vector<std::string> names;
        for (Vantrel::ConsentPage* page : engine::World::FindObjectsOfType<Vantrel::ConsentPage>()) {
            if (page->IsShown()) names.push_back(page->sceneObject()->name());
        }
        return names;
    }

    // Until the first scene is entered nothing may show; after it, the current scene and the
    // popups on the stack only.
    static void ExpectOnlyOpenedScreens() {
        engine::SceneObject* current = Vantrel::Scene::CurrentScene();
        const std::vector<std::string> scenes = ActiveRoots(Vantrel::Scene::kGameSceneName);
        if (current) {
            EXPECT_EQ(scenes, std::vector<std::string>{current->name()});
        } else {
            EXPECT_TRUE(scenes.empty()) << scenes.front();
            EXPECT_TRUE(ActiveRoots(Vantrel::Scene::kUIOverlayName).empty());
        }
        std::vector<std::string> popups = ActiveRoots(Vantrel::Scene::kPopupWndName);
        std::vector<std::string> opened = OpenedPopups();
        std::ranges::sort(popups);
        std::ranges::sort(opened);
        EXPECT_EQ(popups, opened);
    }

    engine::HeadlessRuntime runtime;
};

struct FirstFramesCase {
    const char* player;
    std::vector<Preset> presets;
    bool playLoads;    // consent settled: the engine scene "Play" loads at the end of frame 2
    int consentPages;  // terms pages shown once the boot scene started (frame 2)
};

void PrintTo(const FirstFramesCase& c, std::ostream* out) { *out << c.player; }

class FirstFramesTest : public LaunchTest, public ::testing::WithParamInterface<FirstFramesCase> {};

TEST_P(FirstFramesTest, NoScreenShowsUntilItIsOpened) {
    const FirstFramesCase& c = GetParam();
    Launch(c.presets);
    for (int frame = 1; frame <= kFirstFrames; ++frame) {
        SCOPED_TRACE("after frame " + std::to_string(frame));
        runtime.StepFrames(1);
        ExpectOnlyOpenedScreens();
        const bool playLoaded = engine::EngineScenes::GetByName(Vantrel::Boot::kPlayEngineScene).IsValid();
        EXPECT_EQ(playLoaded, c.playLoads && frame >= 2);
        EXPECT_EQ(ShownConsentPages().size(), frame >= 2 ? static_cast<std::size_t>(c.consentPages) : 0u);
    }
    if (c.playLoads) {
        ASSERT_TRUE(Vantrel::Scene::CurrentScene());
        EXPECT_EQ(Vantrel::Scene::CurrentScene()->name(), Vantrel::PlaySceneHandler::kSceneName);
    }
}

INSTANTIATE_TEST_SUITE_P(Players, FirstFramesTest,
                         ::testing::Values(FirstFramesCase{"ReturningPlayer", kReturningPlayer, true, 0},
                                           FirstFramesCase{"FirstStart", {}, false, 1}),
                         [](const ::testing::TestParamInfo<FirstFramesCase>& info) { return info.param.player; });

TEST_F(LaunchTest, AHeadlessLaunchMakesNoSoundClip) {
    Launch(kReturningPlayer);
    runtime.StepFrames(kSettleFrames);
    ASSERT_EQ(Vantrel::Scene::CurrentScene()->name(), Vantrel::PlaySceneHandler::kSceneName);
    // Sounds played on the silent output only keep their time.
    for (const char* name : {"button", "put", "combo_hit_0"}) Vantrel::VTSoundHelper::Play(name);
    runtime.StepFrames(1);
    EXPECT_TRUE(Vantrel::VTSound::Instance().IsPlaying("put"));
    const auto& clips = Vantrel::VTSound::Instance().audioClips;
    ASSERT_FALSE(clips.empty());
    for (const auto& clip : clips) EXPECT_FALSE(clip->made()) << clip->name();
}

}  // namespace
