/*
 * Registers the play scene with the template, boot and screen registries, and holds the builders
 * for the pooled effects. Register runs the whole sequence: board and block templates, effect
 * templates, hooks for the blocks, the shell and the boot, then the tutorial and booster
 * installers, and last the scene and its popups. The builders are only handed over here as
 * functions; each fills in the empty root object it is given, adding child sprites or text and the
 * component that drives them.
 */
#include "gameplay/PlayScreens.h"

#include "gameplay/DataMigration.h"
#include "gameplay/SaveInstantData.h"
#include "shell/BoardShellHooks.h"
#include "shell/GameplayBootServices.h"

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "gameplay/BoosterInstaller.h"
#include "gameplay/ContinuePopupLayout.h"
#include "gameplay/DashBound.h"
#include "gameplay/EffectSprites.h"
#include "gameplay/HandManager.h"
#include "gameplay/NewBestScore.h"
#include "gameplay/OfferPopups.h"
#include "gameplay/PausePopupLayout.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/PlaySceneLayout.h"
#include "gameplay/ResultPopupLayout.h"
#include "gameplay/ScoreFeedback.h"
#include "gameplay/TutorialInstaller.h"
#include "gameplay/WordEffect.h"
#include "puzzle/board/BlockServices.h"
#include "puzzle/board/BlockTemplates.h"
#include "puzzle/board/BoardTemplates.h"
#include "shell/ScreenCatalog.h"

namespace Vantrel {

namespace {

using engine::SceneObject;

constexpr const char* kFolder = puzzle::BlockTemplates::DEFAULT_FOLDER;
constexpr const char* kWordSprite = "txt_good";
constexpr const char* kNewBestSprite = "txt_newbest";
constexpr float kBackdropAlpha = 0.55f;
// Covers the whole view of PlaySceneLayout: kViewWidth is 16, and twice kCameraHalfHeight is 2 ×
// 12 = 24.
constexpr engine::Vec2 kBackdropSize{16.0f, 24.0f};
constexpr float kScoreFeedbackTextSize = 0.8f;
constexpr float kScoreFeedbackOutline = 0.08f;
// The lesson outlines a 3 by 3 window of cells about this far apart.
constexpr float kLessonCellSize = 1.48f;
constexpr int kLessonWindowSide = 3;
// Draw orders: the outline above the board's blocks and effects but under the hand's pieces,
// the finger above everything it points across, as the tutorial's hand.
constexpr int kLessonOutlineOrder = 10;
constexpr int kLessonFingerOrder = 45;

SceneObject* AddChildSprite(SceneObject& parent, const char* name, const char* sprite) {
    SceneObject* child = engine::World::Create(name, &parent);
    child->AddComponent<engine::SpriteRenderer>(sprite);
    return child;
}

// The template is filed under the name TemplateName makes from the block folder and the effect's
// name, not under the bare name. Code that borrows an effect has to form the name in the same way.
void RegisterEffect(const char* name, engine::Templates::Builder builder) {
    engine::Templates::Register(puzzle::BlockTemplates::TemplateName(kFolder, name), std::move(builder));
}

void BuildWordEffect(SceneObject& root) {
    AddChildSprite(root, "image", kWordSprite);
    root.AddComponent<WordEffect>();
}

void BuildNewBestScore(SceneObject& root) {
    AddChildSprite(root, "image", kNewBestSprite);
    root.AddComponent<NewBestScore>();
}

// The component gets its label by pointer, so it need not search for the child. The "+0" is only a
// starting text.
void BuildScoreFeedback(SceneObject& root) {
    SceneObject* child = engine::World::Create("label", &root);
    auto* text = child->AddComponent<engine::TextRenderer>("+0");
    text->SetSize(kScoreFeedbackTextSize);
    text->SetBold(true);
    text->SetAnchor(engine::TextAnchor::MiddleCenter);
    text->SetAlignment(engine::TextAlignment::Center);
    text->SetOutline(kScoreFeedbackOutline, engine::Color(0.12f, 0.08f, 0.25f, 1.0f));
    root.AddComponent<ScoreFeedback>()->label = text;
}

// Builds the tutorial hand: a dimming backdrop, a mask object, the dashed outline of the lesson
// window and the finger. The parts are handed to the manager by pointer at the end, so a part
// added here also needs its assignment there.
void BuildHandManager(SceneObject& root) {
    auto* manager = root.AddComponent<HandManager>();
    SceneObject* bg = AddChildSprite(root, "bg", "black");
    auto* backdrop = bg->GetComponent<engine::SpriteRenderer>();
    // The draw mode is set to sliced so that the sprite takes the size given next instead of its
    // natural one.
    backdrop->SetDrawMode(engine::SpriteDrawMode::Sliced);
    backdrop->SetSize(kBackdropSize);
    backdrop->SetAlpha(kBackdropAlpha);
    SceneObject* mask = engine::World::Create("mask", &root);
    SceneObject* outline = engine::World::Create("dashBound", &root);
    auto* line = outline->AddComponent<engine::MeshRenderer>();
    line->SetTexture(DashBound::kDashTexture);
    line->SetSortingOrder(kLessonOutlineOrder);
    auto* dash = outline->AddComponent<DashBound>();
    dash->blockScale = kLessonCellSize;
    // Lists the window's cells as column and row, row by row: (0,0), (1,0), (2,0), (0,1) and so on
    // to (2,2), 3 × 3 = 9 points.
    for (int row = 0; row < kLessonWindowSide; ++row) {
        for (int column = 0; column < kLessonWindowSide; ++column) dash->points.push_back({column, row});
    }
    SceneObject* hand = engine::World::Create("hand", &root);
    // The finger hangs under the hand object, so moving the hand carries the finger along, while
    // the finger can still be moved on its own within it.
    SceneObject* finger = AddChildSprite(*hand, "handImage", "icon_hand");
    finger->GetComponent<engine::SpriteRenderer>()->SetSortingOrder(kLessonFingerOrder);
    manager->hand = hand;
    manager->handImage = finger;
    manager->bg = bg;
    manager->mask = mask;
    manager->dashBound = dash;
}

}  // namespace

void PlayScreens::RegisterEffectTemplates() {
    EffectSprites::Register();
    RegisterEffect(ScoreFeedback::kTemplateName, BuildScoreFeedback);
    RegisterEffect(WordEffect::kTemplateName, BuildWordEffect);
    RegisterEffect(NewBestScore::kTemplateName, BuildNewBestScore);
    RegisterEffect(HandManager::kTemplateName, BuildHandManager);
}

void PlayScreens::InstallBootHooks() {
    // The hooks are given by position: the migration first, then the reader. Swapping or inserting
    // a field in that struct means changing this list too.
    GameplayBootServices::Install({
        DataMigration::InstantSaveMigration,
        [] {
            // Must come before DeserializeGame, so that history which cannot be read is already
            // out of the way when the running game is loaded.
            SaveInstantData::SetUnreadableHistoryAside();
            return std::make_shared<Data::InstantSave>(SaveInstantData::DeserializeGame());
        },
    });
}

void PlayScreens::Register() {
    puzzle::BoardTemplates::Register();
    puzzle::BlockTemplates::Register();
    RegisterEffectTemplates();
    puzzle::BlockServices::Hooks hooks;
    // The lambda asks the handler whenever it is called, so the answer follows the booster being
    // armed and disarmed. Passing the value itself would freeze it as it stood at registration.
    hooks.isBoosterArmed = [] { return PlaySceneHandler::isInPropsMaskStatus(); };
    puzzle::BlockServices::Install(std::move(hooks));
    BoardShellHooks::Install();
    InstallBootHooks();
    TutorialInstaller::Install();
    BoosterInstaller::Install();
    // The object tree is not built here. The catalog keeps the function, and
    // PlaySceneLayout::Build runs on the root it is later given.
    ScreenCatalog::Add(ScreenKind::Scene, PlaySceneHandler::kSceneName,
                       [](SceneObject& root) { PlaySceneLayout::Build(root); });
    ContinuePopupLayout::Register();
    ResultPopupLayout::Register();
    OfferPopups::Register();
    PausePopupLayout::Register();
}

}  // namespace Vantrel
