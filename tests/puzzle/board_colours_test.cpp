// A cell filled by a piece shows the piece's colour in its block picture and bursts in that
// colour when it clears: the seven colours, as the player sees them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "tests/puzzle/board_fixture.h"

namespace board_test {
namespace {

struct ColourCase {
    const char* name;
    int r, g, b;
};

constexpr ColourCase kColours[] = {
    {"blue", 8, 111, 231},  {"green", 104, 218, 11}, {"mint", 8, 231, 157},   {"orange", 231, 123, 8},
    {"pink", 231, 8, 215},  {"red", 251, 22, 22},    {"violet", 192, 13, 203},
};

// The first shape of the table that wears this colour.
Shape ShapeOf(const std::string& colour)
{
    for (int i = 0; i < TLConst::SHAPE_COUNT; ++i) {
        if (TLConst::COLOR()[static_cast<std::size_t>(i)] == colour) return static_cast<Shape>(i);
    }
    ADD_FAILURE() << "no shape is " << colour;
    return Shape::T1_1;
}

using BoardColours = BoardFixture;

TEST_F(BoardColours, AFilledCellDrawsAndBurstsInItsPiecesColour)
{
    engine::BuiltinSprites::RegisterAll();
    board->GenerateBoard(8, 8);
    for (const ColourCase& c : kColours) {
        SCOPED_TRACE(c.name);
        const Shape shape = ShapeOf(c.name);
        BoardTile& cell = Cell(0, 0);
        cell.Init(BoardType::BASIC, shape, true, false);
        cell.InitParticle(shape);

        ASSERT_TRUE(cell.block);
        const auto sprite = cell.block->sprite();
        ASSERT_TRUE(sprite);
        const engine::PixelRect& rect = sprite->rect();
        const engine::Rgba8 centre = sprite->image().GetPixel(rect.x + rect.w / 2, rect.y + rect.h / 2);
        EXPECT_NEAR(centre.r, c.r, 12);
        EXPECT_NEAR(centre.g, c.g, 12);
        EXPECT_NEAR(centre.b, c.b, 12);

        ASSERT_TRUE(cell.blockCrash);
        const engine::Color burst = cell.blockCrash->startColor();
        EXPECT_NEAR(burst.r * 255.0f, c.r, 0.5f);
        EXPECT_NEAR(burst.g * 255.0f, c.g, 0.5f);
        EXPECT_NEAR(burst.b * 255.0f, c.b, 0.5f);
    }
}

// A board that wakes under a camera wider than 3:5 follows the wide tutorial page; exactly
// 3:5 is still the tall one.
TEST(BoardPage, TheTutorialPageFollowsTheMainCamerasAspect)
{
    const struct {
        float aspect;
        bool widePage;
    } cases[] = {{0.58f, false}, {0.6f, false}, {0.62f, true}};
    for (const auto& c : cases) {
        engine::HeadlessRuntime runtime;
        engine::SceneObject* eye = engine::World::Create("eye");
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->AddComponent<engine::Camera>()->SetAspect(c.aspect);
        engine::SceneObject* root = engine::World::Create("Board");
        root->SetActive(false);
        Board* board = root->AddComponent<Board>();
        board->boardContainer = engine::World::Create("boardContainer", root);
        FakeTutorial* wide = engine::World::Create("wide")->AddComponent<FakeTutorial>();
        FakeTutorial* tall = engine::World::Create("tall")->AddComponent<FakeTutorial>();
        board->tutorial1 = wide;
        board->tutorial2 = tall;
        root->SetActive(true);
        EXPECT_EQ(board->tutorial.get(), c.widePage ? static_cast<puzzle::ITutorialStep*>(wide) : tall) << c.aspect;
        engine::World::Reset();
    }
}

}  // namespace
}  // namespace board_test
