// Shared set-up of the level-editor tests: a headless world with an in-memory preference
// store, the packed level data of the build, the user's data folder in a scratch folder (the
// writable level store), the editor scene registered and entered, and a stand-in play scene
// for the test game.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"
#include "puzzle/Data/Root.h"
#include "puzzle/JsonFileSystem.h"
#include "puzzle/editor/EditorSceneHandler.h"
#include "shell/EditorScreens.h"
#include "shell/PlaceholderSceneHandler.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"
#include "tests/puzzle/scoped_user_data.h"

namespace editor_test {

using puzzle::EditorSceneHandler;
using Shape = puzzle::TLConst::BLOCK_TYPE;

class EditorFixture : public ::testing::Test {
protected:
    static constexpr double PAST_TRANSITION = 1.2;

    EditorFixture()
    {
        engine::Log::SetEcho(false);
        logToken = engine::Log::Subscribe(engine::Log::TextSubscriber([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) {
                errors.push_back(text);
            }
        }));
        engine::Resources::Reset();
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
        engine::SettingsAssets::Clear();
        engine::Preferences::OpenInMemory();
        Data::Root::SetPostfix("");
        Data::Root::Reload();
    }

    ~EditorFixture() override
    {
        engine::Log::Unsubscribe(logToken);
        Vantrel::ScreenCatalog::Clear();
        Data::Root::SetPostfix("");
        Data::Root::Reload();
        // Later tests start without a storage back end, as a new process does.
        puzzle::JsonFileSystem::SetFileSystem(nullptr);
    }

    // Registers the editor and a stand-in play scene and enters the editor.
    EditorSceneHandler& Enter()
    {
        Vantrel::EditorScreens::Register();
        Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Scene, EditorSceneHandler::PLAY_SCENE,
                                    [](engine::SceneObject& root) { root.AddComponent<Vantrel::PlaceholderSceneHandler>(); });
        Vantrel::ScreenCatalog::BuildContainers();
        EXPECT_TRUE(Vantrel::Scene::ChangeTo(EditorSceneHandler::SCENE_NAME));
        runtime.AdvanceSeconds(PAST_TRANSITION);
        engine::SceneObject* root = engine::World::Find(EditorSceneHandler::SCENE_NAME, true);
        return *root->GetComponent<EditorSceneHandler>();
    }

    // Shapes of the three shown pieces, left seat first.
    static std::vector<Shape> Shown(const EditorSceneHandler& editor)
    {
        std::vector<Shape> shapes;
        for (const auto& piece : editor.currentStack) {
            shapes.push_back(piece->Type());
        }
        return shapes;
    }

    bool Logged(const std::string& part) const
    {
        for (const std::string& line : errors) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    ScopedUserData userData{"editor_user"};
    engine::HeadlessRuntime runtime;
    std::vector<std::string> errors;
    int logToken = 0;
};

} // namespace editor_test
