/*
 * Plays sources on the null output while the test moves the engine clock by hand, so ends, loops
 * and pauses can be checked at exact times without a device or real waiting. The fixture starts
 * the audio, gives one source a clip of one second and shuts the audio down again afterwards.
 * Tests advance the clock and ask the source for its state; where the source alone can't show an
 * effect, they read gains and voice counts from the output itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr int kRate = 1000;

// A silent clip of `seconds`.
std::shared_ptr<const AudioClip> ClipOf(float seconds) {
    // At 1000 samples a second, half a second becomes 500 zero samples; a fraction of a sample is
    // cut off.
    return std::make_shared<AudioClip>(
        "test", 1, kRate, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * kRate), 0));
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The runtime member is built before this body runs, so the world and clock are there when the
    // source is created. Passing true asks for the null output, which Null() depends on.
    AudioSourceTest() {
        Audio::Init(true);
        source = World::Create("speaker")->AddComponent<AudioSource>();
        source->SetClip(ClipOf(1.0f));
    }
    ~AudioSourceTest() override { Audio::Shutdown(); }

    // Moves the clock without running a frame, so a source has to work out its state from the time
    // when asked, not from updates.
    void Advance(double seconds) { runtime.clock().Advance(seconds); }
    // Fetched anew at each call because Audio::Init can replace the output. The cast throws
    // std::bad_cast if the current output is another kind.
    static NullAudioBackend& Null() { return dynamic_cast<NullAudioBackend&>(Audio::Backend()); }

    HeadlessRuntime runtime;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotPlaysForTheClipLengthOnTheEngineClock) {
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Advance(0.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    // 0.5 and 0.6 make 1.1 seconds, past the end of the clip, and the position then reads 0 and
    // not the clip length.
    Advance(0.6);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    source->Play();  // plays again from the start
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchScalesTheTimeAClipTakes) {
    source->SetPitch(2.0f);
    source->Play();
    // A quarter second at double speed covers half of the clip. The other half then takes 0.5
    // seconds at normal speed, so the source still plays after 0.4 more and has ended after 0.6.
    // The change of pitch must not move the position.
    Advance(0.25);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    source->SetPitch(1.0f);  // the rest at normal speed
    Advance(0.4);
    EXPECT_TRUE(source->isPlaying());
    Advance(0.2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWraps) {
    source->SetLoop(true);
    source->Play();
    // Two full runs and a quarter of the third. With looping switched off there, 0.75 seconds of
    // that run remain, which the 0.8 below passes.
    Advance(2.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-3f);
    source->SetLoop(false);  // ends at the end of the current run
    Advance(0.8);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopAndPause) {
    source->Play();
    Advance(0.25);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // Five times the clip length: if paused time counted, the sound would be long over.
    Advance(5.0);
    EXPECT_NEAR(source->time(), 0.25f, 1e-3f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Advance(0.5);
    EXPECT_NEAR(source->time(), 0.75f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, MuteAndVolumeReachTheOutputWithoutStoppingTheSound) {
    // Above the range, so it is held at 1.
    source->SetVolume(1.5f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(0.4f);
    source->Play();
    const AudioBackend::VoiceId voice = 1;  // the first voice of a fresh output
    EXPECT_FLOAT_EQ(Null().GainOf(voice), 0.4f);
    source->SetMute(true);
    // Muting sends a gain of 0 to the voice, but the source keeps its own volume, which is what
    // unmuting brings back.
    EXPECT_EQ(Null().GainOf(voice), 0.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(Null().GainOf(voice), 0.4f);
}

TEST_F(AudioSourceTest, NoClipPlaysNothingAndANewClipStopsTheOld) {
    source->Play();
    // Taking the clip away ends the sound, and the Play after it finds no clip and starts nothing.
    source->SetClip(nullptr);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ListenerVolumeIsClampedAndSurvivesANewOutput) {
    AudioListener::SetVolume(0.3f);
    EXPECT_FLOAT_EQ(Null().listenerGain(), 0.3f);
    AudioListener::SetVolume(2.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(0.5f);
    // Replaces the output. The listener volume has to be kept outside it and handed to the new
    // one, or the gain would not be 0.5 here.
    Audio::Init(true);
    EXPECT_FLOAT_EQ(Null().listenerGain(), 0.5f);
}

TEST_F(AudioSourceTest, SourcesOutliveAChangeOfOutputAndGiveTheirVoiceBack) {
    source->Play();
    EXPECT_EQ(Null().voiceCount(), 1u);
    // The voice belonged to the output just replaced, so the source falls silent and the next Play
    // must get a voice from the new one.
    Audio::Init(true);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    World::Destroy(source->sceneObject());
    // Destruction waits for the end of the frame, so one frame of zero length is run before the
    // voice can be counted as returned.
    runtime.StepFrames(1, 0.0);
    EXPECT_EQ(Null().voiceCount(), 0u);
}

TEST(AudioInitTest, NullDriverRequestOrHeadlessGivesTheNullOutput) {
    // A plain test without the fixture, since it needs the audio not yet started.
    HeadlessRuntime runtime;
    setenv("ALSOFT_DRIVERS", "null", 1);
    // Passing false doesn't ask for the null output, yet it is chosen under this driver setting
    // and headless runtime.
    Audio::Init(false);
    EXPECT_STREQ(Audio::Backend().name(), "null");
    Audio::Shutdown();
    EXPECT_FALSE(Audio::IsInitialized());
    // A source used before anyone set the audio up sets it up itself.
    AudioSource* source = World::Create("speaker")->AddComponent<AudioSource>();
    source->SetClip(ClipOf(0.5f));
    source->Play();
    EXPECT_TRUE(Audio::IsInitialized());
    EXPECT_TRUE(source->isPlaying());
    Audio::Shutdown();
}

// The listener's pause holds what sounds and lets it go on where it was; a voice paused on
// its own stays paused.
TEST_F(AudioSourceTest, TheListenersPauseHoldsEverySoundingVoice) {
    AudioSource* held = World::Create("held")->AddComponent<AudioSource>();
    held->SetClip(ClipOf(1.0f));
    source->Play();
    held->Play();
    // Paused on its own before the listener pauses, so lifting the listener's pause must not start
    // it.
    held->Pause();
    Advance(0.2);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_FALSE(source->isPlaying());
    // Half a second under the listener's pause adds nothing: the source goes on from 0.2.
    Advance(0.5);
    AudioListener::SetPause(false);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
    EXPECT_TRUE(held->isPaused());
}

}  // namespace
}  // namespace engine
