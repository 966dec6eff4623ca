// Nine-slice stretching and progress fills of kit sprite meshes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/KitSpriteMesh.h"
#include "shell/ZeltSpriteExpand.h"
#include "shell/ZeltSpriteProgress.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The kit's quad: lower left, lower right, upper left, upper right.
std::shared_ptr<engine::Mesh> Quads(int count)
{
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<int> triangles;
    for (int q = 0; q < count; ++q) {
        // Quads are 2 wide with centres 4 apart, so the second spans x from 3 to 5 and shares no
        // vertex with the first.
        const float x = 4.0f * static_cast<float>(q);
        vertices.insert(vertices.end(), {{x - 1, -1, 0}, {x + 1, -1, 0}, {x - 1, 1, 0}, {x + 1, 1, 0}});
        uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        // Each quad owns four consecutive vertices: the second starts at 4 and is built from
        // triangles 4, 6, 7 and 4, 7, 5.
        const int b = 4 * q;
        triangles.insert(triangles.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
    }
    mesh->SetVertices(vertices);
    mesh->SetUv(uvs);
    mesh->SetTriangles(triangles);
    return mesh;
}

// Builds an object with a red sprite renderer and a mesh renderer in a headless world. Tests add
// the component under examination themselves, set its fields and then step a frame, which is when
// the mesh gets rebuilt.
class SpriteMeshTest : public ::testing::Test {
protected:
    // The caller may keep its own pointer to the mesh. The nine-slice tests read the result
    // through it, since stretching edits that mesh in place; the progress tests use it to show
    // that the original is left alone.
    engine::SceneObject* MakeObject(std::shared_ptr<engine::Mesh> mesh, Vec3 scale = Vec3::One())
    {
        engine::SceneObject* object = engine::World::Create("panel");
        object->transform().SetLocalScale(scale);
        object->AddComponent<engine::SpriteRenderer>("panel")->SetColor({1, 0, 0, 1});
        object->AddComponent<engine::MeshRenderer>(std::move(mesh));
        return object;
    }

    engine::HeadlessRuntime runtime;
};

TEST_F(SpriteMeshTest, NineSliceBordersKeepTheirSize)
{
    // The inner lines follow 1 - 0.2 / |scale|, which keeps a border 0.2 wide in world units. A
    // scale of 4 gives 1 - 0.05 = 0.95 and a scale of 0.5 gives 1 - 0.4 = 0.6. At 0.1 the result
    // is -1, so the left inner line lands on the right edge and the right one on the left edge.
    const struct {
        float scaleX;
        float scaleY;
        float innerX;  // inner border lines sit at -innerX and +innerX
        float innerY;
    } cases[] = {
        {1, 1, 0.8f, 0.8f},
        {2, 1, 0.9f, 0.8f},    // above the margins: world borders of 0.2 stay
        {-2, 4, 0.9f, 0.95f},  // mirrored scale counts by its size
        {0.5f, 1, 0.6f, 0.8f}, // below: the unscaled borders take more of the quad
        {0.1f, 1, -1.0f, 0.8f}, // far below: the borders meet and cross
    };
    for (const auto& c : cases) {
        auto mesh = Quads(1);
        engine::SceneObject* object = MakeObject(mesh, {c.scaleX, c.scaleY, 1});
        object->AddComponent<Vantrel::ZeltSpriteExpand>();
        runtime.StepFrames(1);
        const auto& v = mesh->vertices();
        // The quad becomes a grid of 4 by 4 vertices, numbered from the lower left, row by row
        // upwards: index = 4 * row + column. Indices 1 and 2 give the inner columns, 4 and 8 the
        // inner rows, 5 and 10 two opposite inner corners, and 15 the upper right.
        ASSERT_EQ(v.size(), 16u);
        EXPECT_NEAR(v[1].x, -c.innerX, 1e-5f) << c.scaleX;
        EXPECT_NEAR(v[2].x, c.innerX, 1e-5f) << c.scaleX;
        EXPECT_NEAR(v[4].y, -c.innerY, 1e-5f) << c.scaleY;
        EXPECT_NEAR(v[8].y, c.innerY, 1e-5f) << c.scaleY;
        EXPECT_EQ(v[5], Vec3(v[1].x, v[4].y, 0));
        EXPECT_EQ(v[10], Vec3(v[2].x, v[8].y, 0));
        EXPECT_EQ(v[15], Vec3(1, 1, 0));
        // Nine cells of two triangles each make 9 * 2 * 3 = 54 indices.
        EXPECT_EQ(mesh->triangles().size(), 54u);
        ASSERT_FALSE(mesh->colors().empty());
        // The red of the sprite renderer must end up in the vertex colours.
        EXPECT_EQ(mesh->colors().front(), engine::Color(1, 0, 0, 1));
    }
}

TEST_F(SpriteMeshTest, NineSliceTextureAreaAndTriangles)
{
    auto mesh = Quads(1);
    engine::SceneObject* object = MakeObject(mesh);
    auto* expand = object->AddComponent<Vantrel::ZeltSpriteExpand>();
    // Offset x and y, then width and height: the right half of the texture. It is set before the
    // first frame so that the first build already uses it.
    expand->uvRate = {0.5f, 0, 0.5f, 1};
    runtime.StepFrames(1);
    // A copy, not a reference; otherwise the comparison after the second commit would hold the
    // mesh against itself.
    const auto uv = mesh->uv();
    ASSERT_FALSE(uv.empty());
    EXPECT_EQ(uv[0], Vec2(0.5f, 0));
    EXPECT_EQ(uv[3], Vec2(1, 0));
    EXPECT_EQ(uv[15], Vec2(1, 1));
    // The border takes a tenth of the chosen area, not of the whole texture: 0.5 + 0.1 * 0.5 =
    // 0.55. Along v the area is the full height, so the line stays at 0.1.
    EXPECT_NEAR(uv[1].x, 0.55f, 1e-6f);
    EXPECT_NEAR(uv[6].y, 0.1f, 1e-6f);
    const std::vector<int> firstCell = {0, 4, 5, 0, 5, 1};
    const std::vector<int> lastCell = {10, 14, 15, 10, 15, 11};
    // Cells are written from the lower left to the upper right, each with the same winding as the
    // plain quad.
    EXPECT_EQ(std::vector<int>(mesh->triangles().begin(), mesh->triangles().begin() + 6), firstCell);
    EXPECT_EQ(std::vector<int>(mesh->triangles().end() - 6, mesh->triangles().end()), lastCell);

    expand->Commit();  // a second commit does not narrow the texture area again
    EXPECT_EQ(mesh->uv(), uv);
}

TEST_F(SpriteMeshTest, ProgressFills)
{
    // The default bounds are 0 and 10, so a value of 5 fills half: the right edge moves to -1 + 2
    // * 0.5 = 0 and its u to 0.5. Values of 15 and -1 are held at full and empty. In portrait, 2.5
    // puts the top edge at -1 + 2 * 0.25 = -0.5.
    const struct {
        Vantrel::ZeltSpriteProgress::eSTYLE style;
        float value;
        float rightX;  // landscape: x of corners 1 and 3 of the first quad
        float topY;    // portrait: y of corners 2 and 3
        float cutUv;
    } cases[] = {
        {Vantrel::ZeltSpriteProgress::eSTYLE::eLANDSCAPE, 0, -1, 1, 0},
        {Vantrel::ZeltSpriteProgress::eSTYLE::eLANDSCAPE, 5, 0, 1, 0.5f},
        {Vantrel::ZeltSpriteProgress::eSTYLE::eLANDSCAPE, 10, 1, 1, 1},
        {Vantrel::ZeltSpriteProgress::eSTYLE::eLANDSCAPE, 15, 1, 1, 1},
        {Vantrel::ZeltSpriteProgress::eSTYLE::eLANDSCAPE, -1, -1, 1, 0},
        {Vantrel::ZeltSpriteProgress::eSTYLE::ePORTRATE, 5, 1, 0, 0.5f},
        {Vantrel::ZeltSpriteProgress::eSTYLE::ePORTRATE, 2.5f, 1, -0.5f, 0.25f},
    };
    for (const auto& c : cases) {
        // Two quads show that each is cropped from its own left or lower edge, not across the
        // bounds of the whole mesh.
        auto shared = Quads(2);
        engine::SceneObject* object = MakeObject(shared);
        auto* progress = object->AddComponent<Vantrel::ZeltSpriteProgress>();
        progress->eStyle = c.style;
        progress->value = c.value;
        runtime.StepFrames(1);
        // Fetched from the renderer after the frame, because the fill is applied to a separate
        // mesh and not to the shared one.
        const auto& mesh = *object->GetComponent<engine::MeshRenderer>()->mesh();
        EXPECT_EQ(shared->vertices()[1].x, 1) << "the shared mesh stays whole";
        const bool landscape = c.style == Vantrel::ZeltSpriteProgress::eSTYLE::eLANDSCAPE;
        for (int q = 0; q < 2; ++q) {
            const float x0 = 4.0f * static_cast<float>(q);
            EXPECT_FLOAT_EQ(mesh.vertices()[4 * q + 1].x, x0 + c.rightX) << c.value;
            EXPECT_FLOAT_EQ(mesh.vertices()[4 * q + 3].x, x0 + c.rightX) << c.value;
            EXPECT_FLOAT_EQ(mesh.vertices()[4 * q + 2].y, c.topY) << c.value;
            EXPECT_FLOAT_EQ(mesh.vertices()[4 * q].x, x0 - 1);
            // Corner 3 lies on the cut edge in both styles, so one vertex serves for both: its u
            // in landscape, its v in portrait.
            const Vec2 cut = mesh.uv()[4 * q + 3];
            EXPECT_FLOAT_EQ(landscape ? cut.x : cut.y, c.cutUv) << c.value;
        }
    }
}

TEST_F(SpriteMeshTest, ProgressWithEqualBoundsLeavesTheMesh)
{
    engine::SceneObject* object = MakeObject(Quads(1));
    auto* progress = object->AddComponent<Vantrel::ZeltSpriteProgress>();
    // Equal bounds give a range of 0, by which no fraction can be computed, so the lower right
    // corner must still be at x = 1.
    progress->min = progress->max = 3;
    progress->value = 1;
    runtime.StepFrames(1);
    EXPECT_EQ(object->GetComponent<engine::MeshRenderer>()->mesh()->vertices()[1], Vec3(1, -1, 0));

}

TEST_F(SpriteMeshTest, ProgressOfAFlippedSpriteCropsAlongV)
{
    auto mesh = Quads(1);
    // Going right across the quad now advances v instead of u. Half a fill still cuts the shape at
    // x = 0, but the texture has to be cut at v = 0.5, with u left as it was.
    mesh->SetUv({{0, 0}, {0, 1}, {1, 0}, {1, 1}});  // the image's axes swapped in its atlas
    engine::SceneObject* object = MakeObject(mesh);
    auto* progress = object->AddComponent<Vantrel::ZeltSpriteProgress>();
    progress->SetFlipTextureY(true);
    progress->value = 5;
    runtime.StepFrames(1);
    const auto& filled = *object->GetComponent<engine::MeshRenderer>()->mesh();
    EXPECT_FLOAT_EQ(filled.vertices()[1].x, 0);
    EXPECT_EQ(filled.uv()[1], Vec2(0, 0.5f));
    EXPECT_EQ(filled.uv()[3], Vec2(1, 0.5f));
}

TEST_F(SpriteMeshTest, AGaugeFromASprite)
{
    engine::SceneObject* bar = engine::World::Create("bar");
    // A size of 4 by 1 centred on the origin: x runs from -2 to 2 and the top edge lies at y =
    // 0.5.
    engine::MeshRenderer* renderer = Vantrel::KitSpriteMesh::Attach(*bar, "gauge_fill", {4, 1});
    EXPECT_EQ(renderer->textureName(), "gauge_fill");
    auto* progress = bar->AddComponent<Vantrel::ZeltSpriteProgress>();
    progress->value = 2.5f;
    runtime.StepFrames(1);
    const auto& mesh = *renderer->mesh();
    EXPECT_FLOAT_EQ(mesh.vertices()[1].x, -1);  // a quarter of the way from -2 to 2
    EXPECT_FLOAT_EQ(mesh.uv()[3].x, 0.25f);
    EXPECT_EQ(mesh.vertices()[3].y, 0.5f);
}

} // namespace
