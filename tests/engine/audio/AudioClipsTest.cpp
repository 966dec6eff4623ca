/*
 * Looks up clips by name and checks what comes back: loudness, length, pitch and difference for
 * the game's own sounds, a kept placeholder and a warning for a name nobody knows, and replacement
 * by a registered clip. The later tests watch when samples come into being: a clip knows its
 * length from the start, and made() turns true once samples() is asked for. The lookup is reached
 * through static calls and keeps its clips between them, so the last test resets it before each of
 * its cases.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <set>
#include <thread>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Every sound the game plays by name.
const std::vector<std::string> kGameSounds = {
    "bgm",
    "button",
    "start",
    "put",
    "remove",
    "rotate",
    "combo_hit_0",
    "combo_hit_1",
    "combo_hit_2",
    "combo_hit_3",
    "combo_hit_4",
    "combo_hit_5",
    "combo_hit_bonus",
    "charge_02",
    "newbest",
    "applause",
    "fireworks",
    "game_over_cartoon",
    "score",
    "selection",
    "ticking_timer",
};

// Counts how often neighbouring samples change sign, as a cheap measure of pitch. Zero counts as
// not negative, so 5, 0, -3, 2 gives two crossings: 0 to -3 and -3 to 2. Clips with fewer than two
// samples give 0.
int ZeroCrossings(const AudioClip& clip) {
    int crossings = 0;
    const auto& s = clip.samples();
    for (std::size_t i = 1; i < s.size(); ++i) {
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    }
    return crossings;
}

// Largest distance from zero, or 0 for an empty clip. Each sample is widened to int first, because
// the lowest 16-bit value, -32768, has an absolute value of 32768 that a 16-bit integer can't
// hold.
int Peak(const AudioClip& clip) {
    int peak = 0;
    for (std::int16_t v : clip.samples()) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

TEST(AudioClipsTest, EveryGameSoundIsGeneratedAudibleAndDistinct) {
    // Holds whole sample vectors, so two names that produce identical sound fall together and the
    // size at the end comes out below the number of names.
    std::set<std::vector<std::int16_t>> distinct;
    for (const std::string& name : kGameSounds) {
        const auto clip = AudioClips::Find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_GT(clip->length(), 0.05f) << name;
        EXPECT_LT(clip->length(), 10.0f) << name;
        // 8000 is about a quarter of the 16-bit maximum of 32767.
        EXPECT_GT(Peak(*clip), 8000) << name;
        distinct.insert(clip->samples());
    }
    EXPECT_EQ(distinct.size(), kGameSounds.size());
}

// Compares total crossings, not crossings per second, so the rise shows pitch only while the six
// clips have similar lengths. Since the count starts from 0, the first chime needs at least one
// crossing too.
TEST(AudioClipsTest, ComboChimesRiseInPitch) {
    int previous = 0;
    for (int place = 0; place < 6; ++place) {
        const auto clip = AudioClips::Find("combo_hit_" + std::to_string(place));
        ASSERT_TRUE(clip);
        const int crossings = ZeroCrossings(*clip);
        EXPECT_GT(crossings, previous) << "combo_hit_" << place;
        previous = crossings;
    }
}

TEST(AudioClipsTest, MusicIsAFewSecondsAndMeetsItselfQuietlyAtTheLoop) {
    const auto bgm = AudioClips::Find("bgm");
    ASSERT_TRUE(bgm);
    EXPECT_GE(bgm->length(), 4.0f);
    // A twentieth of the loudest sample, in whole numbers: a peak of 20000 lets the ends reach
    // 1000. A larger jump from the last sample to the first could be heard as a click at each
    // repeat.
    const int quiet = Peak(*bgm) / 20;
    // front() and back() are undefined on an empty vector, so the test has to stop here if there
    // are no samples.
    ASSERT_FALSE(bgm->samples().empty());
    EXPECT_LE(std::abs(static_cast<int>(bgm->samples().front())), quiet);
    EXPECT_LE(std::abs(static_cast<int>(bgm->samples().back())), quiet);
}

TEST(AudioClipsTest, UnknownNameGivesAPlaceholderAndOneWarningPerName) {
    std::vector<std::string> warnings;
    const int subscription = Log::Subscribe([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning) warnings.push_back(text);
    });
    const auto first = AudioClips::Get("no_such_sound");
    const auto again = AudioClips::Get("no_such_sound");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "no_such_sound");
    EXPECT_GT(first->length(), 0.0f);
    // Compares the shared pointers, so both calls must give the same placeholder object and not
    // just two alike.
    EXPECT_EQ(first, again);
    EXPECT_EQ(warnings.size(), 1u);
    AudioClips::Get("another_missing_sound");
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_FALSE(AudioClips::Has("no_such_sound"));
    EXPECT_EQ(AudioClips::Find("no_such_sound"), nullptr);
    // A known name leads to one object by either call and adds no warning, so the count below
    // stays at two.
    EXPECT_EQ(AudioClips::Get("button"), AudioClips::Find("button"));
    EXPECT_EQ(warnings.size(), 2u);
    // The subscriber writes into the local vector by reference, so it has to be gone before that
    // vector is.
    Log::Unsubscribe(subscription);
}

TEST(AudioClipsTest, RegisteredClipReplacesAPlaceholderAndAnOldClip) {
    // Leaves a placeholder under the name first, so that Register has something to replace.
    AudioClips::Get("late_sound");
    // 801 samples in two channels make 400 whole frames, and 400 frames at 8000 a second last 0.05
    // seconds.
    auto clip = std::make_shared<AudioClip>("late_sound", 2, 8000, std::vector<std::int16_t>(801, 100));
    EXPECT_EQ(clip->frames(), 400u);  // the odd sample is no whole stereo frame
    EXPECT_FLOAT_EQ(clip->length(), 0.05f);
    AudioClips::Register(clip);
    EXPECT_EQ(AudioClips::Get("late_sound"), clip);
    const std::vector<std::string> names = AudioClips::Names();
    EXPECT_TRUE(std::find(names.begin(), names.end(), "late_sound") != names.end());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST(AudioClipsTest, ALookedUpSoundKnowsItsLengthButMakesItsSamplesOnlyWhenFirstAskedAndOnce) {
    for (const std::string& name : kGameSounds) {
        const auto clip = AudioClips::Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_FALSE(clip->made()) << name;
        // Read before the samples exist; the size of the made vector is then held against this
        // promise.
        const std::size_t frames = clip->frames();
        EXPECT_GT(frames, 0u) << name;
        // This call makes the samples. The address is kept because equal contents alone would not
        // show whether a later call built them again.
        const std::int16_t* first = clip->samples().data();
        EXPECT_TRUE(clip->made()) << name;
        EXPECT_EQ(clip->samples().size(), frames) << name;
        EXPECT_EQ(clip->samples().data(), first) << name;  // kept, not made again
        EXPECT_EQ(AudioClips::Get(name), clip) << name;
    }
    const auto placeholder = AudioClips::Get("no_such_sound");
    EXPECT_FALSE(placeholder->made());
    EXPECT_EQ(placeholder->samples().size(), placeholder->frames());
}

TEST(AudioClipsTest, SamplesAskedForFromManyThreadsAreMadeOnceToTheClipsLength) {
    constexpr int kThreads = 4;
    // Atomic because the maker runs on whichever thread asks first, and a faulty clip might run it
    // on several at once.
    std::atomic<int> makes{0};
    // The maker gives one sample short: the clip keeps its stated length.
    const AudioClip clip("counted", 1, 8000, 100, [&makes] {
        ++makes;
        return std::vector<std::int16_t>(99, 7);
    });
    std::vector<std::thread> askers;
    // The threads use the clip by reference, so they are all joined before the checks and before
    // the clip goes out of scope.
    for (int i = 0; i < kThreads; ++i) askers.emplace_back([&clip] { (void)clip.samples(); });
    for (std::thread& asker : askers) asker.join();
    EXPECT_EQ(makes.load(), 1);
    ASSERT_EQ(clip.samples().size(), 100u);
    // Index 98 is the last sample the maker gave; index 99 is the one filled up with silence to
    // reach the stated 100.
    EXPECT_EQ(clip.samples()[98], 7);
    EXPECT_EQ(clip.samples()[99], 0);
}

// What each output makes of the clips it plays: the silent one none, a device only the
// clips played, each once.
TEST(AudioClipsTest, OnlyAClipPlayedOnADeviceMakesItsSamples) {
    // The played list may repeat a name, while the expected result is a set of the names whose
    // samples exist afterwards.
    struct Case {
        const char* output;
        std::vector<std::string> played;
        std::set<std::string> made;
    };
    const std::vector<Case> cases = {
        {"null", {"button", "put", "bgm"}, {}},
        {"openal", {"button"}, {"button"}},
        {"openal", {"put", "put", "put"}, {"put"}},
        {"openal", {"combo_hit_2", "bgm", "combo_hit_2"}, {"combo_hit_2", "bgm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.output) + " playing " + c.played.front());
        // Starts each case with unmade clips; otherwise the button made in one case could still
        // count as made in the next.
        AudioClips::Reset();
        std::unique_ptr<AudioBackend> output;
        if (std::string(c.output) == "null") {
            output = std::make_unique<NullAudioBackend>();
        } else {
            auto device = std::make_unique<OpenALBackend>();
            // Skips just this case, so the null output is still checked on a machine without a
            // device.
            if (!device->Open()) continue;  // no OpenAL device here
            output = std::move(device);
        }
        std::map<std::string, std::shared_ptr<const AudioClip>> clips;
        // Fetches all the game sounds, not just the played ones, so that a clip made without being
        // played shows up in the comparison. The lookup itself must not make samples.
        for (const std::string& name : kGameSounds) clips[name] = AudioClips::Get(name);
        const AudioBackend::VoiceId voice = output->CreateVoice();
        for (const std::string& name : c.played) output->Play(voice, clips.at(name), VoiceSettings{}, 0.0f);
        std::set<std::string> made;
        for (const auto& [name, clip] : clips) {
            if (clip->made()) made.insert(name);
        }
        EXPECT_EQ(made, c.made);
        output->DestroyVoice(voice);
    }
}

}  // namespace
}  // namespace engine
