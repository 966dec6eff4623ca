// The set-up shared by the booster offer popup tests: a headless frame loop on the manual
// clock, an in-memory preference store, the data folder of the source tree, a plain scene
// "A" and the two offer popups built in the screen containers. The free-video row belongs to
// a higher subsystem, so a stand-in row template records what the popup fills it with.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "gameplay/AdGoodsItem.h"
#include "gameplay/MagicBlockPopupHandler.h"
#include "gameplay/MorePropsPopupHandler.h"
#include "gameplay/OfferPopups.h"
#include "shell/PlaceholderSceneHandler.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"

namespace offertest {

using PropsType = Vantrel::GameProps::PropsType;

// A row the size of the real one that records every fill.
class StandInRow : public engine::Component {
public:
    static constexpr engine::Vec3 kSize{5.0f, 1.6f, 0.1f};
    static std::vector<Vantrel::AdGoodsItem>& Fills() {
        static std::vector<Vantrel::AdGoodsItem> fills;
        return fills;
    }
    StandInRow() {
        Answer("UpdateContent", [](const std::any& arg) {
            if (const auto* item = std::any_cast<Vantrel::AdGoodsItem>(&arg)) Fills().push_back(*item);
        });
    }
};

class OfferFixture : public ::testing::Test {
protected:
    static constexpr double kPastTransition = 1.2;

    OfferFixture() {
        engine::Log::SetEcho(false);
        engine::Audio::Init(true);
        engine::Resources::Reset();
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Preferences::OpenInMemory();
        StandInRow::Fills().clear();
        engine::Templates::Register(Vantrel::MorePropsPopupHandler::kRowTemplate, [](engine::SceneObject& root) {
            root.AddComponent<StandInRow>();
            engine::SceneObject* box = engine::World::Create("box", &root);
            box->transform().SetLocalPosition({0, -StandInRow::kSize.y / 2, 0});
            box->AddComponent<engine::BoxCollider>(StandInRow::kSize);
        });
        Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Scene, "A", [](engine::SceneObject& root) {
            root.AddComponent<Vantrel::PlaceholderSceneHandler>();
        });
        Vantrel::OfferPopups::Register();
        Vantrel::ScreenCatalog::BuildContainers();
        Vantrel::Scene::ChangeTo("A");
        runtime.AdvanceSeconds(kPastTransition);
    }
    ~OfferFixture() override { engine::Audio::Shutdown(); }

    // Shows the popup and runs past its opening; the close result lands in `closed`.
    void Open(const char* popup, std::any param) {
        closed.reset();
        ASSERT_TRUE(Vantrel::Scene::ShowPopup(popup, std::move(param), [this](const std::any& result) { closed = result; }));
        runtime.AdvanceSeconds(kPastTransition);
    }
    void Settle() { runtime.AdvanceSeconds(kPastTransition); }

    static engine::SceneObject* Root(const char* name) { return engine::World::Find(name, true); }
    template <class Handler>
    static Handler* HandlerOf(const char* popup) {
        return Root(popup)->GetComponent<Handler>();
    }

    engine::HeadlessRuntime runtime;
    std::optional<std::any> closed;
};

}  // namespace offertest
