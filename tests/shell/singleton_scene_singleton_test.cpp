#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineScenes.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "shell/SceneSingleton.h"

namespace {

// Passes itself as the template argument, as SceneSingleton expects. The full type name appears in
// the warning and in the name of the temporary object, so the expected strings below depend on it.
class FaderStandIn : public Vantrel::SceneSingleton<FaderStandIn> {
public:
    static constexpr const char* kFullTypeName = "FaderStandIn";
    int inits = 0;

protected:
    void Init() override { ++inits; }
};

class SceneSingletonTest : public ::testing::Test {
protected:
    SceneSingletonTest() {
        engine::Log::SetEcho(false);
        logId_ = engine::Log::Subscribe(
            engine::Log::TextSubscriber([this](engine::LogLevel level, const std::string& text) {
                // Warnings and errors go into one list, so Count does not tell them apart.
                if (level != engine::LogLevel::Info) lines.push_back(text);
            }));
    }
    ~SceneSingletonTest() override { engine::Log::Unsubscribe(logId_); }

    int Count(const std::string& part) const {
        int count = 0;
        // Counts lines, not occurrences: a line holding the part twice adds 1.
        for (const auto& line : lines) count += line.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    static constexpr const char* kNoInstance = "No instance of FaderStandIn, a temporary one is created.";
    // Count searches for this text literally, so it has to match the logged line letter by letter.
    static constexpr const char* kSecondCopy = "Destory for SceneSingleton";

    engine::HeadlessRuntime runtime;
    std::vector<std::string> lines;  // warnings and errors

private:
    int logId_ = 0;
};

TEST_F(SceneSingletonTest, WithNoneInTheSceneATemporaryOneIsMadeOnceWithAWarning) {
    FaderStandIn* fader = FaderStandIn::Instance();
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->sceneObject()->name(), "Temp Instance of FaderStandIn");
    EXPECT_EQ(fader->inits, 1);
    EXPECT_EQ(fader->sceneObject()->scene().name(), engine::EngineScenes::kDefaultSceneName);
    EXPECT_EQ(Count(kNoInstance), 1);

    // A second read must hand back the same temporary copy and leave the warning count at 1, which
    // shows that the first one was registered.
    EXPECT_EQ(FaderStandIn::Instance(), fader);
    EXPECT_TRUE(fader->IsValid());
    EXPECT_EQ(Count(kNoInstance), 1);
    EXPECT_EQ(engine::World::FindObjectsOfType<FaderStandIn>().size(), 1u);
}

TEST_F(SceneSingletonTest, APlacedCopyIsRegisteredAtItsCreationAndFoundWithoutWarning) {
    auto* placed = engine::World::Create("Fader")->AddComponent<FaderStandIn>();
    // No frame has run and Instance has not been called yet, so Init must have run inside
    // AddComponent.
    EXPECT_EQ(placed->inits, 1);
    EXPECT_EQ(FaderStandIn::Instance(), placed);
    EXPECT_EQ(Count(kNoInstance), 0);
}

TEST_F(SceneSingletonTest, ASecondCopyDestroysItsOwnComponentAndKeepsItsObject) {
    auto* first = engine::World::Create("Fader")->AddComponent<FaderStandIn>();
    engine::SceneObject* other = engine::World::Create("Other");
    auto* second = other->AddComponent<FaderStandIn>();
    // The rejected copy is refused before Init, yet it can still be read here because its removal
    // waits for the next frame.
    EXPECT_EQ(second->inits, 0);
    EXPECT_EQ(Count(kSecondCopy), 1);

    runtime.StepFrames(1);
    EXPECT_EQ(other->GetComponent<FaderStandIn>(), nullptr);
    EXPECT_EQ(engine::World::Find("Other"), other);
    EXPECT_EQ(FaderStandIn::Instance(), first);
}

TEST_F(SceneSingletonTest, ADestroyedCopyCountsAsNone) {
    auto* first = engine::World::Create("Fader")->AddComponent<FaderStandIn>();
    // After the frame the registered copy is gone, and Instance must treat that like an empty
    // scene: it makes a temporary copy and warns, instead of returning the old pointer.
    engine::World::Destroy(first->sceneObject());
    runtime.StepFrames(1);

    FaderStandIn* next = FaderStandIn::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->sceneObject()->name(), "Temp Instance of FaderStandIn");
    EXPECT_EQ(Count(kNoInstance), 1);
}

TEST_F(SceneSingletonTest, AfterQuitTheNextReadRegistersTheCopyFoundInTheScene) {
    auto* first = engine::World::Create("Fader")->AddComponent<FaderStandIn>();
    engine::FrameLoop::Quit();
    // The copy that registered itself is gone from the registry; a new copy made now is
    // no second copy.
    auto* later = engine::World::Create("Later")->AddComponent<FaderStandIn>();
    EXPECT_EQ(later->inits, 1);
    EXPECT_EQ(FaderStandIn::Instance(), later);
    // The first copy can still be asked after the quit, but it no longer counts as the valid one.
    EXPECT_FALSE(first->IsValid());
    EXPECT_EQ(Count(kSecondCopy), 0);
}

}  // namespace
