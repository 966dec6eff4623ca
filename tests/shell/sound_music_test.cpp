/*
 * Checks the timing of background music: fades, clip changes on a channel, stops, the music
 * switch, volumes and pitch. Calls to the helper queue work that the next frame carries out, so a
 * test makes its calls, lets Begin run that frame and then moves along a timeline with RunTo. At
 * each point it compares the volume of a clip's source with the out-quadratic curve. Several tests
 * also count sources, to show that a restarted clip does not sound twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/VTSoundHelper.h"
#include "sound_fixture.h"

using Vantrel::VTSoundHelper;

namespace {

constexpr const char* kMusic = "bgm";
constexpr const char* kOtherMusic = "ticking_timer";
constexpr int kFramesPerSecond = 60;
constexpr float kTolerance = 1e-3f;

// The default ease of the tweens, out-quadratic, at normalised time t.
constexpr float OutQuad(float t) { return t * (2.0f - t); }

class SoundMusicTest : public SoundFixture {
protected:
    // Runs frames until `seconds` have passed since the frame in which the queued music
    // work ran (that frame's own step counts: the fade plays from it on).
    void RunTo(double seconds) {
        // Turns the time into a whole frame number, rounded to the nearest: 0.25 s gives 15.5, cut
        // to 15. Only the frames still lacking are stepped, so the times after one Begin must
        // rise.
        const int target = static_cast<int>(seconds * kFramesPerSecond + 0.5);
        runtime.StepFrames(target - framesSinceStart_);
        framesSinceStart_ = target;
    }
    // The queued work runs in the next frame, which is the fade's first frame.
    void Begin() {
        // Resets the count for newly queued work, so later times are measured from this start and
        // not from an earlier one.
        framesSinceStart_ = 0;
        RunTo(1.0 / kFramesPerSecond);
    }
    void PlayMusicNow(const char* clip, int channel = 0) {
        // The last argument turns the fade off, so one frame later the clip sounds at full music
        // volume and a test can start from a settled state.
        VTSoundHelper::PlayBGM(clip, channel, true, false);
        runtime.StepFrames(1);
    }

    int framesSinceStart_ = 0;
};

TEST_F(SoundMusicTest, AFadedStartOnASilentChannelBeginsAtOnce) {
    VTSoundHelper::PlayBGM(kMusic);
    EXPECT_TRUE(Player().clipsForBGM.empty());  // queued, not yet run

    Begin();
    EXPECT_TRUE(Source(kMusic).isPlaying());
    // The fade lasts 0.5 s, so 0.25 s is t = 0.5 with volume 0.75, and 0.4 s is t = 0.8 with
    // volume 0.96. The later points show that the volume stays at 1.
    const struct {
        double at;
        float volume;
    } timeline[] = {{0.25, OutQuad(0.5f)}, {0.4, OutQuad(0.8f)}, {0.6, 1.0f}, {3.0, 1.0f}};
    for (const auto& point : timeline) {
        RunTo(point.at);
        SCOPED_TRACE(point.at);
        EXPECT_NEAR(Source(kMusic).volume(), point.volume, kTolerance);
        EXPECT_EQ(SoundingSources(kMusic), 1);
    }
    EXPECT_TRUE(Player().IsPlayingBGM(0));
}

TEST_F(SoundMusicTest, ChangingTheClipOfAChannelFadesOutWaitsThenFadesIn) {
    PlayMusicNow(kMusic);
    VTSoundHelper::PlayBGM(kOtherMusic);
    Begin();

    // Out over 0.5 s, 0.3 s of silence, in over 0.5 s from 0.8 s, the old clip stopped at 1.3 s.
    const struct {
        double at;
        float oldVolume;
        bool oldSounding;
        float newVolume;
        bool newSounding;
    } timeline[] = {
        {0.25, 1.0f - OutQuad(0.5f), true, 0.0f, false},
        {0.65, 0.0f, true, 0.0f, false},
        {1.05, 0.0f, true, OutQuad(0.5f), true},
        {1.5, 0.0f, false, 1.0f, true},
    };
    for (const auto& point : timeline) {
        RunTo(point.at);
        SCOPED_TRACE(point.at);
        EXPECT_NEAR(Source(kMusic).volume(), point.oldVolume, kTolerance);
        EXPECT_EQ(Source(kMusic).isPlaying(), point.oldSounding);
        // Source uses at(), which throws on an empty pool, so the new clip must own a source from
        // the first point on, well before it sounds.
        EXPECT_NEAR(Source(kOtherMusic).volume(), point.newVolume, kTolerance);
        EXPECT_EQ(Source(kOtherMusic).isPlaying(), point.newSounding);
    }
    EXPECT_EQ(Player().clipsForBGM.at(0), &Clip(kOtherMusic));
}

TEST_F(SoundMusicTest, StopAndRestartInOneFrameSoundsTheClipOnceFadingInFromSilence) {
    VTSoundHelper::PlayBGM(kMusic);
    runtime.AdvanceSeconds(2.0);
    // The play scene does this on every entry, also while the previous entry still fades.
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        VTSoundHelper::StopBGM(0);
        VTSoundHelper::PlayBGM(kMusic);
        Begin();
        // The first frame is t = (1 / 60) / 0.5, about 0.033, which gives a volume near 0.066. The
        // second entry starts while the clip is at 0.75, so this also shows that the fade starts
        // from silence and skips the waiting phase of a clip change.
        EXPECT_NEAR(Source(kMusic).volume(), OutQuad(1.0f / kFramesPerSecond / 0.5f), kTolerance);
        RunTo(0.25);
        EXPECT_NEAR(Source(kMusic).volume(), OutQuad(0.5f), kTolerance);
        EXPECT_EQ(SoundingSources(kMusic), 1);
    }
    RunTo(2.0);
    EXPECT_NEAR(Source(kMusic).volume(), 1.0f, kTolerance);
    EXPECT_EQ(SoundingSources(kMusic), 1);
    EXPECT_EQ(Clip(kMusic).sources.size(), 1u);
}

TEST_F(SoundMusicTest, AChangeCutShortByAnotherStartLeavesNoClipSoundingTwice) {
    PlayMusicNow(kMusic);
    VTSoundHelper::PlayBGM(kOtherMusic);
    Begin();
    RunTo(0.25);  // the first clip is fading out
    // The channel goes back to its first clip while that clip is still fading out, so the fade
    // already under way must not stop or double the new start.
    VTSoundHelper::PlayBGM(kMusic);
    Begin();
    // Three seconds are well past the 1.3 s of a full change, so nothing left over from either
    // start can still be pending.
    RunTo(3.0);
    EXPECT_EQ(SoundingSources(kMusic), 1);
    EXPECT_EQ(Clip(kMusic).sources.size(), 1u);
    EXPECT_NEAR(Source(kMusic).volume(), 1.0f, kTolerance);
    EXPECT_EQ(SoundingSources(kOtherMusic), 0);
}

TEST_F(SoundMusicTest, TheSameClipAgainFadesOutAndStartsOverOnItsOwnSource) {
    PlayMusicNow(kMusic);
    VTSoundHelper::PlayBGM(kMusic);
    Begin();
    // The same clip follows the timeline of a clip change: silence at 0.65 s and a volume of 0.75
    // at 1.05 s. Without a StopBGM before it, the start does not cut the wait short.
    RunTo(0.65);
    EXPECT_NEAR(Source(kMusic).volume(), 0.0f, kTolerance);
    RunTo(1.05);
    EXPECT_NEAR(Source(kMusic).volume(), OutQuad(0.5f), kTolerance);
    RunTo(2.0);
    EXPECT_NEAR(Source(kMusic).volume(), 1.0f, kTolerance);
    EXPECT_EQ(SoundingSources(kMusic), 1);
    EXPECT_EQ(Clip(kMusic).sources.size(), 1u);
}

TEST_F(SoundMusicTest, StopFadesOutOverTheGivenTimeAndKeepsTheChannelsClip) {
    PlayMusicNow(kMusic);
    VTSoundHelper::StopBGM(0, true, 1.0f);
    Begin();
    // Half of the 1 s fade is t = 0.5, so the volume is 1 - 0.75 = 0.25 and the source still
    // plays; it stops when the fade is over.
    RunTo(0.5);
    EXPECT_NEAR(Source(kMusic).volume(), 1.0f - OutQuad(0.5f), kTolerance);
    EXPECT_TRUE(Source(kMusic).isPlaying());
    RunTo(1.1);
    EXPECT_FALSE(Source(kMusic).isPlaying());
    EXPECT_FALSE(Player().IsPlayingBGM(0));
    // The stop leaves the clip in its channel slot, so a filled slot does not mean that music is
    // playing; IsPlayingBGM tells that.
    EXPECT_EQ(Player().clipsForBGM.at(0), &Clip(kMusic));
}

TEST_F(SoundMusicTest, AStopRightAfterAStartInTheSameFrameLeavesSilence) {
    VTSoundHelper::PlayBGM(kMusic);
    // Both calls wait for the same frame, so the stop has to take effect after the start although
    // nothing was sounding when it was made.
    VTSoundHelper::StopBGM(0, false);
    runtime.AdvanceSeconds(1.0);
    EXPECT_FALSE(Player().IsPlayingBGM(0));
    EXPECT_EQ(SoundingSources(kMusic), 0);
}

TEST_F(SoundMusicTest, MusicSwitchedOffFadesEveryChannelOutAndOnAgainPlaysNothing) {
    PlayMusicNow(kMusic, 0);
    PlayMusicNow(kOtherMusic, 1);
    VTSoundHelper::SetEnableBGM(false);
    Begin();
    RunTo(0.25);
    EXPECT_NEAR(Source(kMusic).volume(), 1.0f - OutQuad(0.5f), kTolerance);
    EXPECT_NEAR(Source(kOtherMusic).volume(), 1.0f - OutQuad(0.5f), kTolerance);
    RunTo(0.6);
    EXPECT_FALSE(Source(kMusic).isPlaying());
    EXPECT_FALSE(Source(kOtherMusic).isPlaying());

    VTSoundHelper::PlayBGM(kMusic);  // music is off: nothing
    runtime.StepFrames(1);
    EXPECT_EQ(SoundingSources(kMusic), 0);

    // Switching music on again only permits new starts: neither the faded clips nor the call
    // refused above is made up for.
    VTSoundHelper::SetEnableBGM(true);
    runtime.AdvanceSeconds(1.0);
    EXPECT_EQ(SoundingSources(kMusic), 0);
    EXPECT_EQ(SoundingSources(kOtherMusic), 0);
}

TEST_F(SoundMusicTest, StopStillFadesWhileMusicIsOff) {
    VTSoundHelper::SetEnableBGM(false);
    // The helper would refuse this start while music is off, so the player is called directly to
    // get a sounding clip for the stop.
    Player().PlayBGM(kMusic, 1.0f, 0, true, false);  // the player itself knows no switch
    runtime.StepFrames(1);
    VTSoundHelper::StopBGM(0);
    Begin();
    RunTo(0.25);
    EXPECT_NEAR(Source(kMusic).volume(), 1.0f - OutQuad(0.5f), kTolerance);
    RunTo(0.6);
    EXPECT_FALSE(Source(kMusic).isPlaying());
}

TEST_F(SoundMusicTest, AnUnknownClipStillOpensTheChannelsUpToItsIndex) {
    VTSoundHelper::PlayBGM("no_such_music", 3);
    runtime.StepFrames(1);
    // Asking for channel 3 grows the list to four slots, 0 to 3, before the clip is looked up, and
    // they stay null when it is not found. Channel 7 lies beyond the list and must simply read as
    // not playing.
    ASSERT_EQ(Player().clipsForBGM.size(), 4u);
    for (const auto* channel : Player().clipsForBGM) EXPECT_EQ(channel, nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("VTSound.PlayBGM fail : clip not found no_such_music"), std::string::npos);
    EXPECT_FALSE(Player().IsPlayingBGM(3));
    EXPECT_FALSE(Player().IsPlayingBGM(7));
}

TEST_F(SoundMusicTest, EffectAndMusicVolumesReachOnlyTheirOwnClips) {
    PlayMusicNow(kMusic);
    VTSoundHelper::Play("put");
    VTSoundHelper::SetVolumeSFX(0.3f);
    // No frame is stepped after the call, so the new volume must reach sources that are already
    // sounding at once.
    EXPECT_NEAR(Source("put").volume(), 0.3f, kTolerance);
    EXPECT_NEAR(Source(kMusic).volume(), 1.0f, kTolerance);

    VTSoundHelper::SetVolumeBGM(0.5f);
    EXPECT_NEAR(Source(kMusic).volume(), 0.5f, kTolerance);
    EXPECT_NEAR(Player().VolumeOfBGM(), 0.5f, kTolerance);
    EXPECT_NEAR(Source("put").volume(), 0.3f, kTolerance);

    // A new start takes the music volume.
    VTSoundHelper::StopBGM(0, false);
    PlayMusicNow(kMusic);
    EXPECT_NEAR(Source(kMusic).volume(), 0.5f, kTolerance);
}

TEST_F(SoundMusicTest, PitchChangesAllSourcesAtOnceOrFadesTheFirst) {
    VTSoundHelper::Play("put");
    VTSoundHelper::Play("put");
    Player().SetPitch("put", 1.5f, false);
    runtime.StepFrames(1);
    EXPECT_FLOAT_EQ(Source("put", 0).pitch(), 1.5f);
    EXPECT_FLOAT_EQ(Source("put", 1).pitch(), 1.5f);

    // The fade moves source 0 from 1.5 to 0.5. Halfway in time it has covered 0.75 of that
    // distance and stands at 0.75, while source 1 keeps 1.5.
    Player().SetPitch("put", 0.5f, true);
    Begin();
    RunTo(0.25);
    EXPECT_NEAR(Source("put", 0).pitch(), 1.5f - OutQuad(0.5f), kTolerance);
    EXPECT_FLOAT_EQ(Source("put", 1).pitch(), 1.5f);
    RunTo(0.6);
    EXPECT_NEAR(Source("put", 0).pitch(), 0.5f, kTolerance);
}

}  // namespace
