// The older channel player: effect sources, music channels with fades, and its switches.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"
#include "engine/storage/Preferences.h"
#include "shell/Sound.h"
#include "shell/SoundManager.h"
#include "sound_fixture.h"

namespace {

using Vantrel::Sound;
using Vantrel::SoundManager;

class OlderPlayerTest : public SoundFixture {
protected:
    void SetUp() override { Sound::Reset(); }
    void TearDown() override
    {
        // The world goes first, so the manager and its sources are gone before the player's static
        // state is reset.
        engine::World::Reset();
        Sound::Reset();
    }

    SoundManager* MakeManager()
    {
        engine::SceneObject* object = engine::World::Create("Sounds");
        // The object stays inactive until the clips are listed, so the manager comes alive with
        // its list complete.
        object->SetActive(false);
        auto* manager = object->AddComponent<SoundManager>();
        for (const char* name : {"click", "place", "theme", "theme2"})
            manager->clips.push_back(engine::SoundSynth::Placeholder(name));
        object->SetActive(true);
        return manager;
    }

    // Index 0 is the music source; effects take the ones after it.
    engine::AudioSource& Channel(SoundManager& m, int i) { return *m.soundPlayers[static_cast<std::size_t>(i)]; }

    engine::HeadlessRuntime runtime;
};

// The pool starts with the music source alone. The first effect adds index 1, the second adds
// index 2 although 1 is idle, and the third finds 2 idle and reuses it, so the size stays at 3.
TEST_F(OlderPlayerTest, EffectsNeverReuseTheSecondSource)
{
    SoundManager* manager = MakeManager();
    ASSERT_EQ(manager->soundPlayers.size(), 1u);
    Sound::Play("click");
    ASSERT_EQ(manager->soundPlayers.size(), 2u);
    Channel(*manager, 1).Stop();
    Sound::Play("place");  // index 1 is idle but is not searched
    ASSERT_EQ(manager->soundPlayers.size(), 3u);
    EXPECT_TRUE(Channel(*manager, 2).isPlaying());
    Channel(*manager, 2).Stop();
    Sound::Play("click");
    EXPECT_EQ(manager->soundPlayers.size(), 3u) << "the idle source at index 2 is reused";
    EXPECT_TRUE(Sound::IsPlaySound("click"));
    Sound::Stop("click");
    EXPECT_FALSE(Sound::IsPlaySound("click"));

    Sound::Play("missing");
    // The whole text is compared, odd wording included, so rewording the warning fails here.
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Can't found audio clip - missing"), warnings.end());
}

TEST_F(OlderPlayerTest, MusicFadesInChangesAndStops)
{
    SoundManager* manager = MakeManager();
    engine::AudioSource& music = Channel(*manager, 0);
    Sound::PlayBGM("theme", 0.8f);
    EXPECT_TRUE(music.isPlaying());
    // The clip is already playing at volume 0; the fade then raises it to the requested 0.8.
    EXPECT_FLOAT_EQ(music.volume(), 0.0f);
    runtime.AdvanceSeconds(0.6);
    EXPECT_NEAR(music.volume(), 0.8f, 1e-4f);

    Sound::PlayBGM("theme", 0.2f);  // the same clip: nothing changes
    runtime.AdvanceSeconds(0.6);
    EXPECT_NEAR(music.volume(), 0.8f, 1e-4f);

    // A change of clip runs in two parts. After 0.6 s the old clip is still loaded but silent; by
    // 1.5 s the new one has been swapped in and has risen to 0.5.
    Sound::PlayBGM("theme2", 0.5f);
    runtime.AdvanceSeconds(0.6);
    EXPECT_EQ(music.clip()->name(), "theme");
    EXPECT_NEAR(music.volume(), 0.0f, 1e-4f);
    runtime.AdvanceSeconds(0.9);
    EXPECT_EQ(music.clip()->name(), "theme2");
    EXPECT_NEAR(music.volume(), 0.5f, 1e-4f);

    Sound::SetEnableBGM(false);
    runtime.AdvanceSeconds(0.6);
    EXPECT_FALSE(music.isPlaying());
    // With the switch off, a request for music starts nothing.
    Sound::PlayBGM("theme");
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(OlderPlayerTest, SwitchesAreWrittenEveryTime)
{
    MakeManager();
    EXPECT_TRUE(Sound::EnableSFX());
    EXPECT_FALSE(engine::Preferences::HasKey(Sound::kEnableSfxKey));
    // The switch is already on, yet setting it still writes the key; reading it above did not.
    Sound::SetEnableSFX(true);
    EXPECT_EQ(engine::Preferences::GetInt(Sound::kEnableSfxKey, -1), 1);
    Sound::SetEnableSFX(false);
    Sound::Play("click");
    EXPECT_FALSE(Sound::IsPlaySound("click"));
    // Reset drops the value held in memory but leaves the stored key, so the next read has to come
    // from the store.
    Sound::Reset();
    EXPECT_FALSE(Sound::EnableSFX()) << "read back from the store";
}

} // namespace
