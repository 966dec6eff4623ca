/*
 * Exercises the observer that keeps audio sources in line with two shared switches, one for
 * effects and one for music, and one shared volume rate. A change made through the static setters
 * reaches the attached observers, which adjust the volume and mute flag of their own source.
 * Because that state is static, a setting made early in a test stays in force until it is set
 * again. The other tests check that a destroyed observer stops listening, and that registering one
 * on a bare source or on a sound button can be repeated without adding a second.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "shell/AudioObserver.h"
#include "shell/AudioSourceExtensionsForAudioObserver.h"
#include "shell/ZeltButtonExtensionsForAudioObserver.h"
#include "shell/ZeltUISound.h"
#include "sound_fixture.h"

using Vantrel::AudioObserver;
using Vantrel::AudioSourceExtensionsForAudioObserver;

namespace {

class SoundObserverTest : public SoundFixture {
protected:
    // A source at `volume` with an observer that counts it as an effect or as music.
    static engine::AudioSource& Observed(const char* name, float volume, bool effect) {
        engine::SceneObject* object = engine::World::Create(name);
        auto* source = object->AddComponent<engine::AudioSource>();
        source->SetVolume(volume);
        // The volume is set before the observer arrives; the expected figures below are this
        // volume times the shared rate.
        object->AddComponent<AudioObserver>(effect);
        return *source;
    }
};

TEST_F(SoundObserverTest, SourcesFollowTheSharedSwitchesAndRate) {
    engine::AudioSource& effect = Observed("Click", 0.8f, true);
    engine::AudioSource& music = Observed("Loop", 0.5f, false);
    EXPECT_FLOAT_EQ(effect.volume(), 0.8f);
    EXPECT_FALSE(effect.mute());

    // The steps build on each other, so their order matters. Halving the rate leaves music at 0
    // because its switch is still off; once both are on again the halved rate still applies,
    // giving 0.8 * 0.5 = 0.4 and 0.5 * 0.5 = 0.25. The last step restores 0.8 and 0.5, so muting
    // and scaling must not overwrite the source's original volume.
    const struct {
        const char* label;
        void (*change)();
        float effectVolume;
        bool effectMuted;
        float musicVolume;
        bool musicMuted;
    } steps[] = {
        {"music off", [] { AudioObserver::SetBGM(false); }, 0.8f, false, 0.0f, true},
        {"rate halved", [] { AudioObserver::SetVolume(0.5f); }, 0.4f, false, 0.0f, true},
        {"effects off", [] { AudioObserver::SetSFX(false); }, 0.0f, true, 0.0f, true},
        {"both on again", [] {
             AudioObserver::SetSFX(true);
             AudioObserver::SetBGM(true);
         },
         0.4f, false, 0.25f, false},
        {"full rate", [] { AudioObserver::SetVolume(); }, 0.8f, false, 0.5f, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.label);
        step.change();
        EXPECT_FLOAT_EQ(effect.volume(), step.effectVolume);
        EXPECT_EQ(effect.mute(), step.effectMuted);
        EXPECT_FLOAT_EQ(music.volume(), step.musicVolume);
        EXPECT_EQ(music.mute(), step.musicMuted);
    }
}

TEST_F(SoundObserverTest, ADestroyedObserverNoLongerListens) {
    engine::AudioSource& music = Observed("Loop", 0.5f, false);
    const std::size_t listeners = AudioObserver::onChangeBGM.size();
    engine::World::Destroy(music.sceneObject());
    // One frame is run before counting, so the check does not depend on the removal happening
    // inside Destroy.
    runtime.StepFrames(1);
    EXPECT_EQ(AudioObserver::onChangeBGM.size(), listeners - 1);
    AudioObserver::SetBGM(false);  // must not reach the destroyed one
}

TEST_F(SoundObserverTest, RegisteringTwiceKeepsOneObserver) {
    auto* source = engine::World::Create("Speaker")->AddComponent<engine::AudioSource>();
    AudioObserver* first = AudioSourceExtensionsForAudioObserver::RegisterAudioObserver(*source);
    EXPECT_EQ(AudioSourceExtensionsForAudioObserver::RegisterAudioObserver(*source), first);
    EXPECT_EQ(source->sceneObject()->GetComponents<AudioObserver>().size(), 1u);
}

TEST_F(SoundObserverTest, ASoundButtonGetsAPressSoundOnlyWhenItHasNoneAndOneObserver) {
    struct Case {
        const char* own;
        const char* given;
        const char* pressSound;
    };
    const Case cases[] = {
        {"", "Click", "Click"},
        {"Tap", "Click", "Tap"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.own) + " / " + c.given);
        auto* button = engine::World::Create("SoundButton")->AddComponent<Vantrel::ZeltUISound>();
        // Slot 0 holds the press sound. A name already there wins over the given one: Tap stays
        // Tap although Click is offered.
        button->buttonSounds[0] = c.own;
        AudioObserver* first = Vantrel::ZeltButtonExtensionsForAudioObserver::RegisterAudioObserver(*button, c.given);
        EXPECT_EQ(Vantrel::ZeltButtonExtensionsForAudioObserver::RegisterAudioObserver(*button, c.given), first);
        EXPECT_EQ(button->buttonSounds[0], c.pressSound);
        // The test adds no AudioSource itself, and registering twice must still leave just one on
        // the object.
        EXPECT_EQ(button->sceneObject()->GetComponents<engine::AudioSource>().size(), 1u);
        EXPECT_EQ(button->sceneObject()->GetComponents<AudioObserver>().size(), 1u);
    }
}

}  // namespace
