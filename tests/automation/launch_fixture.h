// The launcher's start-up run in a test process, as app/main.cpp does it with --headless and
// --set presets: storage, the preset preferences, the devices, every installer and the boot.
// Shared by the tests that start the whole game.
#pragma once

#include <utility>
#include <vector>

#include "ads/TOSKor.h"
#include "app/GameWiring.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/native/DesktopNative.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Settings.h"
#include "framework/Platform.h"
#include "gameplay/PlaySceneHandler.h"
#include "shell/Boot.h"

namespace launchtest {

using Preset = std::pair<const char*, int>;

// What the launcher's --set options give a returning player: consent settled, tutorial done.
inline const std::vector<Preset> kReturningPlayer = {{Vantrel::TOSKor::kTermsAgreeKey, 1},
                                                     {Vantrel::Platform::GDPR_KEY, 1},
                                                     {Vantrel::PlaySceneHandler::kFinishTutorialKey, 1}};

inline void Launch(const std::vector<Preset>& presets) {
    engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
    engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
    engine::Settings::Load();
    engine::Preferences::OpenInMemory();
    for (const auto& [key, value] : presets) engine::Preferences::SetInt(key, value);
    engine::Preferences::Save();
    engine::Input::Install();
    engine::Audio::Init(true);
    engine::DesktopNative::Install();
    App::InstallSubsystems();
    Vantrel::Boot::Start();
}

}  // namespace launchtest
