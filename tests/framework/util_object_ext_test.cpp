/*
 * Exercises named member access on a plain struct and the search for the component that carries an
 * object's colour. The fixture declares getters and setters for Record in ObjectExt's shared table
 * before each of its tests and resets the table afterwards; ObjectExt and SceneNodeExt2 then look
 * members up there by name. The last test needs no declarations, just a runtime in which scene
 * objects can be created.
 */
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "framework/ObjectExt.h"
#include "framework/SceneNodeExt2.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

using Vantrel::ObjectExt;
using VTCommon::SceneNodeExt2;

namespace {

struct Record {
    int count = 3;      // a field
    std::string label;  // a property over it
    int hidden = 0;     // a field only this record writes
};

class ObjectExtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name count is declared twice with different behaviour, so a test can tell which one
        // was used: the field reads 3, while the property reads 3 * 10 = 30 and writes to hidden
        // instead.
        ObjectExt::Declare<Record, int>(
            ObjectExt::MemberKind::Field, "count", [](const Record& r) { return r.count; },
            [](Record& r, const int& v) { r.count = v; });
        ObjectExt::Declare<Record, int>(
            ObjectExt::MemberKind::Property, "count", [](const Record& r) { return r.count * 10; },
            [](Record& r, const int& v) { r.hidden = v; });
        ObjectExt::Declare<Record, std::string>(
            ObjectExt::MemberKind::Property, "label", [](const Record& r) { return r.label; },
            [](Record& r, const std::string& v) { r.label = v; });
        ObjectExt::Declare<Record, int>(ObjectExt::MemberKind::Property, "readOnly", [](const Record&) { return 7; });
    }
    void TearDown() override { ObjectExt::Reset(); }
};

TEST_F(ObjectExtTest, MembersByName)
{
    Record record;
    EXPECT_EQ(SceneNodeExt2::GetPropValue<int>(record, "count"), 3) << "the field comes first";
    EXPECT_EQ(ObjectExt::GetPropValue<int>(record, "count"), 30) << "ObjectExt reads the property";
    EXPECT_EQ(SceneNodeExt2::GetPropValue<int>(record, "missing"), std::nullopt);
    // The member exists but holds an int: asking for another type throws, whereas an unknown name
    // gives nullopt.
    EXPECT_THROW(SceneNodeExt2::GetPropValue<std::string>(record, "count"), std::bad_any_cast);

    SceneNodeExt2::SetPropValue<int>(record, "count", 5);  // both the field and the property
    EXPECT_EQ(record.count, 5);
    EXPECT_EQ(record.hidden, 5);
    ObjectExt::SetPropValue<std::string>(record, "label", "hi");
    EXPECT_EQ(record.label, "hi");
    ObjectExt::SetFieldValue<int>(record, "count", 9);
    EXPECT_EQ(record.count, 9);
    ObjectExt::SetPropValue<int>(record, "readOnly", 1);  // no setter: nothing happens
    EXPECT_EQ(ObjectExt::GetPropValue<int>(record, "readOnly"), 7);

    EXPECT_TRUE(ObjectExt::HasProperty(record, "label"));
    // hidden is a real member of Record but was not declared, and std::string has no declarations
    // here, so both lookups say no.
    EXPECT_FALSE(ObjectExt::HasProperty(record, "hidden"));
    EXPECT_FALSE(ObjectExt::HasProperty(std::string(), "label"));
}

TEST(FindColoredObjectTest, SpriteThenTextThenMesh)
{
    engine::HeadlessRuntime runtime;
    engine::SceneObject* both = engine::World::Create("both");
    // The text is added before the sprite, so the sprite is found for its kind and not for its
    // place in the component order.
    auto* text = both->AddComponent<engine::TextRenderer>("A");
    auto* sprite = both->AddComponent<engine::SpriteRenderer>("panel");
    EXPECT_EQ(SceneNodeExt2::FindColoredObject(*both), sprite);
    engine::SceneObject* label = engine::World::Create("label");
    text = label->AddComponent<engine::TextRenderer>("B");
    EXPECT_EQ(SceneNodeExt2::FindColoredObject(*label), text);
    engine::SceneObject* mesh = engine::World::Create("mesh");
    auto* meshRenderer = mesh->AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(SceneNodeExt2::FindColoredObject(*mesh), meshRenderer);
    EXPECT_EQ(SceneNodeExt2::FindColoredObject(*engine::World::Create("empty")), nullptr);
    engine::SceneObject* sparks = engine::World::Create("sparks");
    sparks->AddComponent<engine::ParticleEmitter>();
    EXPECT_EQ(SceneNodeExt2::FindColoredObject(*sparks), nullptr);
}

} // namespace
