/*
 * Checks how sound effects share a pool of audio sources per clip, and how channel limits shape
 * that pool. Plays go through VTSoundHelper or straight to a clip's info; the results are read
 * from the pool size, the state of single sources and the logged warnings. Limits come from direct
 * calls or from a SoundMaxChannel component, which applies its records once it starts. Time is
 * advanced by hand, so plays made without a step between them overlap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineScenes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "shell/SoundMaxChannel.h"
#include "shell/VTSoundHelper.h"
#include "sound_fixture.h"

using Vantrel::SoundMaxChannel;
using Vantrel::VTSoundHelper;

namespace {

// "put" is a short one-shot; two seconds are far past its end.
constexpr const char* kEffect = "put";
constexpr double kPastEffectEnd = 2.0;
// The text contains the clip name and the limit, so it fits only tests that set a limit of 2 on
// that clip.
constexpr const char* kSkipWarning = "VTSoundHelper : ChannelCount(2) for clip[put] exceeded. skipping..";

class SoundChannelTest : public SoundFixture {
protected:
    SoundChannelTest() { VTSoundHelper::StopAll(); }  // starts the helper (and the player) up
};

// One entry in played per call, true if the call sounded; sources is the pool size afterwards and
// skips the number of warnings.
struct OverlapCase {
    const char* label;
    int limit;  // -1: no limit set
    int plays;
    std::vector<bool> played;
    int sources;
    int skips;
};

TEST_F(SoundChannelTest, OverlappingPlaysGrowThePoolUpToTheLimit) {
    const std::vector<OverlapCase> cases = {
        {"unlimited", -1, 3, {true, true, true}, 3, 0},
        {"limit 0 is unlimited", 0, 3, {true, true, true}, 3, 0},
        {"limit 1", 1, 2, {true, false}, 1, 1},
        {"limit 2, three plays", 2, 3, {true, true, false}, 2, 1},
        {"limit 2, four plays", 2, 4, {true, true, false, false}, 2, 2},
        {"limit 5 before any play", 5, 0, {}, 5, 0},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A clip of its own per case, so pools do not carry over.
        const std::string clip = "combo_hit_" + std::to_string(&c - cases.data());
        // The number is the row's index, found from its address in the vector, so c must stay a
        // reference. The six rows use combo_hit_0 to combo_hit_5, and a new row needs another clip
        // of that pattern in the settings asset.
        auto& info = *Player().FindClipInfoByName(clip);
        // A limit of -1 skips the call, while 0 is really set and must act the same. The last row
        // makes no play at all, yet expects 5 sources: setting a limit fills the pool in advance.
        if (c.limit >= 0) info.SetMaxChannel(c.limit);
        warnings.clear();
        std::vector<bool> played;
        // No frame runs between the plays, so no source becomes free. With limit 2 and four plays,
        // two sound and two are skipped, each with a warning.
        for (int i = 0; i < c.plays; ++i) played.push_back(info.Play(1.0f, false));
        EXPECT_EQ(played, c.played);
        EXPECT_EQ(static_cast<int>(info.sources.size()), c.sources);
        EXPECT_EQ(WarningsContaining("exceeded. skipping.."), c.skips);
    }
}

TEST_F(SoundChannelTest, SourcesAreNumberedChildrenOfThePersistentParentAndReusedInOrder) {
    for (int i = 0; i < 3; ++i) VTSoundHelper::Play(kEffect);
    ASSERT_EQ(Clip(kEffect).sources.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const engine::SceneObject* object = Source(kEffect, i).sceneObject();
        EXPECT_EQ(object->name(), std::string(kEffect) + "_" + std::to_string(i));
        ASSERT_NE(object->transform().parent(), nullptr);
        EXPECT_EQ(object->transform().parent()->sceneObject()->name(), "+VTSound");
    }
    EXPECT_EQ(engine::World::Find("+VTSound")->scene().name(), engine::EngineScenes::kKeptSceneName);

    // With all three effects over, the next play must take source 0 again instead of adding a
    // fourth.
    runtime.AdvanceSeconds(kPastEffectEnd);
    VTSoundHelper::Play(kEffect);
    EXPECT_EQ(Clip(kEffect).sources.size(), 3u);
    EXPECT_TRUE(Source(kEffect, 0).isPlaying());
    EXPECT_FALSE(Source(kEffect, 1).isPlaying());
}

TEST_F(SoundChannelTest, SkipWarningFollowsTheAssetSwitch) {
    VTSoundHelper::SetMaxChannelForClip(kEffect, 2);
    for (int i = 0; i < 3; ++i) VTSoundHelper::Play(kEffect);
    EXPECT_EQ(WarningsContaining(kSkipWarning), 1);

    Player().warnOnSkip = false;
    // The pool is still full, so this play is skipped like the third one, but the count stays at 1
    // because the switch is off.
    VTSoundHelper::Play(kEffect);
    EXPECT_EQ(WarningsContaining(kSkipWarning), 1);
    EXPECT_EQ(Clip(kEffect).sources.size(), 2u);
}

TEST_F(SoundChannelTest, ALowerLimitNeverRemovesSources) {
    for (int i = 0; i < 3; ++i) VTSoundHelper::Play(kEffect);
    VTSoundHelper::SetMaxChannelForClip(kEffect, 1);
    // The limit drops to 1, but the three sources made before it stay in the pool.
    EXPECT_EQ(Clip(kEffect).sources.size(), 3u);
    EXPECT_EQ(Clip(kEffect).maxCnt, 1);
}

TEST_F(SoundChannelTest, AOneShotCountsAsPlayingUntilStopped) {
    VTSoundHelper::Play(kEffect);
    runtime.AdvanceSeconds(kPastEffectEnd);
    EXPECT_FALSE(Source(kEffect).isPlaying());
    // The source itself has fallen silent, but the clip's own state changes only with Stop, so the
    // two answers differ here.
    EXPECT_TRUE(VTSoundHelper::IsPlaying(kEffect));

    VTSoundHelper::Stop(kEffect);
    EXPECT_FALSE(VTSoundHelper::IsPlaying(kEffect));
}

TEST_F(SoundChannelTest, EffectsSwitchedOffPlayNothingButStillStop) {
    VTSoundHelper::Play("ticking_timer", true);
    VTSoundHelper::SetEnableSFX(false);
    VTSoundHelper::Play(kEffect);
    // With effects off not even a source is created, which shows that the call ends before it
    // reaches the pool.
    EXPECT_TRUE(Clip(kEffect).sources.empty());
    EXPECT_TRUE(VTSoundHelper::IsPlaying("ticking_timer"));  // what sounds goes on

    VTSoundHelper::Stop("ticking_timer");
    EXPECT_FALSE(Source("ticking_timer").isPlaying());
    EXPECT_FALSE(VTSoundHelper::IsPlaying("ticking_timer"));
}

TEST_F(SoundChannelTest, NamesOutsideTheAssetAreSilent) {
    VTSoundHelper::Play("no_such_clip");
    VTSoundHelper::SetMaxChannelForClip("no_such_clip", 3);
    VTSoundHelper::Stop("no_such_clip");
    EXPECT_FALSE(VTSoundHelper::IsPlaying("no_such_clip"));
    EXPECT_EQ(Player().FindClipInfoByName("no_such_clip"), nullptr);
    // Unknown effect names log no error, unlike an unknown music clip, which does.
    EXPECT_TRUE(errors.empty());
}

TEST_F(SoundChannelTest, ChannelRecordsApplyWhenTheComponentStarts) {
    engine::SceneObject* holder = engine::World::Create("Sound");
    holder->AddComponent<SoundMaxChannel>(std::vector<SoundMaxChannel::SoundChannel>{
        {"put", 3}, {"remove", 0}, {"rotate", -1}, {"button", 999}});
    EXPECT_TRUE(Clip("put").sources.empty());  // not before it starts

    runtime.StepFrames(1);
    const struct {
        const char* clip;
        int maxCnt;
        // A limit of 0 or below leaves the pool empty and is stored as 0, so -1 reads back as 0.
        // Positive limits create that many sources at once, 999 included.
        std::size_t sources;
    } expected[] = {{"put", 3, 3}, {"remove", 0, 0}, {"rotate", 0, 0}, {"button", 999, 999}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.clip);
        EXPECT_EQ(Clip(e.clip).maxCnt, e.maxCnt);
        EXPECT_EQ(Clip(e.clip).sources.size(), e.sources);
    }
}

TEST_F(SoundChannelTest, ASecondLimiterRemovesItselfAndTheFirstStaysRegistered) {
    engine::SceneObject* first = engine::World::Create("Sound");
    auto* limiter = first->AddComponent<SoundMaxChannel>(std::vector<SoundMaxChannel::SoundChannel>{{"put", 2}});
    engine::SceneObject* second = engine::World::Create("More sound");
    second->AddComponent<SoundMaxChannel>(std::vector<SoundMaxChannel::SoundChannel>{{"put", 5}});

    runtime.StepFrames(1);
    EXPECT_EQ(SoundMaxChannel::Instance(), limiter);
    EXPECT_EQ(second->GetComponent<SoundMaxChannel>(), nullptr);
    EXPECT_EQ(engine::World::Find("More sound"), second);
    // Two sources and not five: the second limiter's record for the same clip was not applied
    // before it was removed.
    EXPECT_EQ(Clip("put").sources.size(), 2u);
}

}  // namespace
