// The games-service popup as built: each of its buttons, the signed-out and offline looks
// included, keeps its label inside.
#include <gtest/gtest.h>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "online/GooglePlayPopupHandler.h"
#include "shell/ScreenCatalog.h"
#include "tests/support/LayoutChecks.h"

namespace {

TEST(GamesServiceLook, EveryButtonKeepsItsLabelInside) {
    engine::HeadlessRuntime runtime;
    engine::Preferences::OpenInMemory();
    Vantrel::GooglePlayPopupHandler::Register();
    Vantrel::ScreenCatalog::BuildContainers();
    engine::SceneObject* popup = engine::World::Find(Vantrel::GooglePlayPopupHandler::kPopupName, true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(testsupport::ExpectLabelsInside(*popup, "GooglePlayPopup"), 7u);
}

}  // namespace
