// A UI image drawn through a mesh modifier keeps its texture the right way up.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/IMeshModifier.h"
#include "engine/render/Mesh.h"
#include "engine/render/Pixel.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Sprites.h"
#include "engine/render/UIImage.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

// Leaves the mesh as built; only the drawing path changes.
class Untouched : public Component, public IMeshModifier {
public:
    int calls = 0;
    void ModifyMesh(Mesh&) override { ++calls; }
};

TEST_F(RenderFixture, ModifiedImagesKeepTheirTextureUpright)
{
    Image image(2, 2);
    image.Row(0)[0] = image.Row(0)[1] = Pixel::FromStraight(0, 0, 1, 1);  // top row blue
    image.Row(1)[0] = image.Row(1)[1] = Pixel::FromStraight(1, 0, 0, 1);  // bottom row red
    Sprites::RegisterImage("two_rows", image);
    SceneObject* root = World::Create("canvas");
    root->AddComponent<Canvas>();
    SceneObject* object = World::Create("image", root);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({100, 100});
    rect->SetAnchoredPosition({100, 100});
    object->AddComponent<UIImage>("two_rows");
    auto* modifier = object->AddComponent<Untouched>();
    runtime.StepFrames(1);
    EXPECT_GE(modifier->calls, 1);
    EXPECT_EQ(ScreenPixel(150, 110), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(ScreenPixel(150, 190), (Rgba8{0, 0, 255, 255}));
    Sprites::Reset();
}

}  // namespace
}  // namespace engine::testing
