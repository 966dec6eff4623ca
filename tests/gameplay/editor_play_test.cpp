// The level editor's test game: a painted board and chosen pieces, saved, read back at the
// next entry of the editor, then tried in the play scene, which starts on that board with
// hands dealt from those pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "framework/Profile.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "puzzle/editor/EditorSceneHandler.h"
#include "shell/EditorScreens.h"
#include "shell/QuitPopupHandler.h"
#include "tests/gameplay/playscene_fixture.h"
#include "tests/puzzle/scoped_user_data.h"

namespace playscenetest {
namespace {

using puzzle::EditorSceneHandler;
using puzzle::TILE_COLOR;
using Shape = puzzle::TLConst::BLOCK_TYPE;

class EditorPlayTest : public PlaySceneFixture {
protected:
    // The postfix and the user level are static, so they would outlive this fixture and reach
    // later tests. The body runs before userData is destroyed, because members go after the
    // destructor's own body.
    ~EditorPlayTest() override
    {
        Data::Root::SetPostfix("");
        Vantrel::Profile::SetUserLv(Vantrel::Profile::DEFAULT_USER_LV);
    }

    // Registers and builds the editor screens, switches to the editor and runs the clock past the
    // transition. A failed switch is reported by EXPECT and does not stop the test, and a scene
    // that cannot be found gives nullptr, so callers must assert on the result.
    EditorSceneHandler* EnterEditor()
    {
        Vantrel::EditorScreens::Register();
        BuildScreens();
        EXPECT_TRUE(Vantrel::Scene::ChangeTo(EditorSceneHandler::SCENE_NAME));
        runtime.AdvanceSeconds(kPastTransition);
        engine::SceneObject* at = engine::World::Find(EditorSceneHandler::SCENE_NAME, true);
        return at ? at->GetComponent<EditorSceneHandler>() : nullptr;
    }

    ScopedUserData userData{"editor_play_user"};
};

TEST_F(EditorPlayTest, ASavedLevelReadBackStartsTheGameOnItsBoardWithItsPieces)
{
    FinishTutorial();
    // The cheat flag is OR-ed onto the default level, which keeps the default bits; the destructor
    // puts the plain default back.
    Vantrel::Profile::SetUserLv(Vantrel::Profile::DEFAULT_USER_LV | Vantrel::Profile::ENABLE_CHEAT);
    EditorSceneHandler* editor = EnterEditor();
    ASSERT_NE(editor, nullptr);

    struct Paint {
        int cell;
        TILE_COLOR color;
        bool star;
    };
    // Cells are numbered row by row, so on a side of eight cell 9 is column 1, row 1, cell 27 is
    // column 3, row 3 and cell 63 is the last corner.
    const Paint painted[] = {{0, TILE_COLOR::BLUE, true}, {1, TILE_COLOR::RED, false}, {9, TILE_COLOR::GREEN, true},
                             {27, TILE_COLOR::VIOLET, false}, {63, TILE_COLOR::ORANGE, true}};
    for (const Paint& p : painted) {
        // Colour and star are the editor's current brush, so both must be set before the press
        // that applies them to the tile; the release then ends that stroke before the next cell.
        editor->tileColor = p.color;
        editor->hasStar = p.star;
        editor->OnMouseDownEvent(editor->tiles[static_cast<std::size_t>(p.cell)].get());
        editor->OnMouseUpEvent(nullptr);
    }
    // One set of squares, two of them reshaped: codes 17, 5, 0.
    editor->hasStar = false;
    editor->selectedBlockType = Shape::T9_1;
    editor->NextBlocks();
    editor->selectedBlockType = Shape::T3_3;
    // Clicking a block of the set gives it the shape selected at that moment, so the selection has
    // to change before each click.
    editor->OnMouseClickEvent(editor->blocks[1].get());
    editor->selectedBlockType = Shape::T1_1;
    editor->OnMouseClickEvent(editor->blocks[2].get());
    ASSERT_TRUE(editor->Save());
    // The status names the file, not the folder, and leaves every button clear.
    EXPECT_EQ(editor->textStatus->text(), "Saved to Data.Root.txt");
    const engine::Rect said = editor->textStatus->worldBounds();
    for (const char* button : {"Save", "PlayGame", "ResetBoard", "ResetBlocks"}) {
        engine::SceneObject* found = Vantrel::Scene::FindInChildren(editor->sceneObject(), button);
        ASSERT_NE(found, nullptr) << button;
        EXPECT_FALSE(said.Overlaps(found->GetComponent<engine::SpriteRenderer>()->worldBounds())) << button;
    }

    // The next entry reads the packed data again and the stored level over it.
    Data::Root::Reload();
    editor->Load();
    ASSERT_EQ(editor->Status(), "Loaded the saved level");
    // The game opens through a scene change, so its controller is looked up only after the
    // transition time has passed.
    editor->PlayGame();
    runtime.AdvanceSeconds(kPastTransition);

    Vantrel::Tavlor* game = Controller();
    ASSERT_TRUE(game && game->board && game->blockManager);
    struct Cell {
        int cell;
        bool filled;
        Shape shape;
        bool star;
    };
    // The stored colour comes back as a block shape: blue as T4_6, red as T5_1, and so on. Cell 2
    // was left unpainted; its shape here is a filler, since shapes are compared for filled cells
    // only.
    const Cell expected[] = {{0, true, Shape::T4_6, true},  {1, true, Shape::T5_1, false}, {9, true, Shape::T3_3, true},
                             {27, true, Shape::T2_1, false}, {63, true, Shape::T4_1, true}, {2, false, Shape::T1_1, false}};
    for (const Cell& c : expected) {
        const puzzle::BoardTile* tile = game->board->TileAt(c.cell % kSide, c.cell / kSide);
        ASSERT_NE(tile, nullptr) << c.cell;
        EXPECT_EQ(tile->HasBlock(), c.filled) << c.cell;
        EXPECT_EQ(tile->HasStar(), c.star) << c.cell;
        if (c.filled) {
            EXPECT_EQ(tile->BlockType(), c.shape) << c.cell;
        }
    }
    // The list above samples six cells, so a stray block elsewhere would pass it. Counting the
    // whole board against the five painted cells closes that gap.
    int filled = 0;
    for (int i = 0; i < kSide * kSide; ++i) {
        filled += game->board->TileAt(i % kSide, i / kSide)->HasBlock() ? 1 : 0;
    }
    EXPECT_EQ(filled, 5);
    // The hand is dealt from codes 2, 1 and 0, left to right.
    std::vector<Shape> hand;
    for (const auto& piece : game->blockManager->Blocks()) {
        hand.push_back(piece->Type());
    }
    // The editor's set was T9_1, T3_3, T1_1, so the hand holds it in reverse.
    EXPECT_EQ(hand, (std::vector<Shape>{Shape::T1_1, Shape::T3_3, Shape::T9_1}));
}

TEST_F(EditorPlayTest, TheBackKeyOffersTheQuitConfirmationAndClosesItAgain)
{
    ASSERT_NE(EnterEditor(), nullptr);
    // The first back key opens the popup and the second closes it. Each needs its transition to
    // finish before the popup state is read.
    Vantrel::Scene::Escape();
    runtime.AdvanceSeconds(kPastTransition);
    EXPECT_TRUE(Vantrel::Scene::IsPopupOpen(Vantrel::QuitPopupHandler::kPopupName));
    Vantrel::Scene::Escape();
    runtime.AdvanceSeconds(kPastTransition);
    EXPECT_FALSE(Vantrel::Scene::IsPopupOpen(Vantrel::QuitPopupHandler::kPopupName));
    ASSERT_NE(Vantrel::Scene::CurrentScene(), nullptr);
    EXPECT_EQ(Vantrel::Scene::CurrentScene()->name(), EditorSceneHandler::SCENE_NAME);
    // Offering the confirmation and dismissing it must not itself ask the app to quit.
    EXPECT_FALSE(engine::FrameLoop::quitRequested());
}

}  // namespace
}  // namespace playscenetest
