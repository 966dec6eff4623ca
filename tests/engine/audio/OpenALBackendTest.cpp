/*
 * Takes one voice of the OpenAL output through play, pause, resume, stop and destruction, asking
 * for its state along the way, and skips itself when no device opens.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/OpenALBackend.h"

namespace engine {
namespace {

// Runs on OpenAL Soft's own silent device where the test environment selects it.
TEST(OpenALBackendTest, VoicesFollowPlayPauseAndStop) {
    OpenALBackend backend;
    if (!backend.Open()) GTEST_SKIP() << "no OpenAL device here";
    const auto clip =
        std::make_shared<AudioClip>("tone", 1, 22050, std::vector<std::int16_t>(22050 * 2, 1000));
    const AudioBackend::VoiceId voice = backend.CreateVoice();
    // 0 is no valid voice, so there would be nothing to test.
    ASSERT_NE(voice, 0);
    backend.SetListenerGain(0.5f);
    backend.Play(voice, clip, VoiceSettings{0.8f, 1.0f, true}, 0.5f);
    EXPECT_TRUE(backend.IsPlaying(voice));
    // A lower bound, because the device may already have moved on from the start offset.
    EXPECT_GE(backend.Time(voice), 0.5f);
    backend.Pause(voice);
    EXPECT_TRUE(backend.IsPaused(voice));
    EXPECT_FALSE(backend.IsPlaying(voice));
    backend.Resume(voice);
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.Apply(voice, VoiceSettings{0.0f, 1.5f, false});
    backend.Stop(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));
    backend.DestroyVoice(voice);
    // The id of a destroyed voice can still be asked about and reads as not playing.
    EXPECT_FALSE(backend.IsPlaying(voice));
}

}  // namespace
}  // namespace engine
