/*
 * Checks how the sound helper loads, limits and saves its five settings: two switches and three
 * volumes. Stored values are taken in at the first use, so a test that wants its own must write
 * them to the preferences before calling the helper. Setters limit the new value and write it only
 * if it differs from the current one. The master volume acts through the audio listener, while the
 * music volume shows on the source itself. The last test takes the settings asset away and expects
 * the player to stay silent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/storage/Preferences.h"
#include "shell/VTSoundHelper.h"
#include "sound_fixture.h"

using engine::Preferences;
using Vantrel::VTSoundHelper;

namespace {

const char* const kKeys[] = {VTSoundHelper::kEnableSFXKey, VTSoundHelper::kEnableBGMKey,
                             VTSoundHelper::kVolumeMasterKey, VTSoundHelper::kVolumeSFXKey,
                             VTSoundHelper::kVolumeBGMKey};

using SoundSettingsTest = SoundFixture;

TEST_F(SoundSettingsTest, FirstRunHasEverythingOnAtFullVolumeAndWritesNothing) {
    EXPECT_TRUE(VTSoundHelper::EnableSFX());
    EXPECT_TRUE(VTSoundHelper::EnableBGM());
    EXPECT_FLOAT_EQ(VTSoundHelper::VolumeMaster(), 1.0f);
    EXPECT_FLOAT_EQ(VTSoundHelper::VolumeSFX(), 1.0f);
    EXPECT_FLOAT_EQ(VTSoundHelper::VolumeBGM(), 1.0f);
    // Playing a sound reads the settings too, and that must not leave defaults behind in the
    // store.
    VTSoundHelper::Play("button");
    runtime.StepFrames(2);
    for (const char* key : kKeys) EXPECT_FALSE(Preferences::HasKey(key)) << key;
}

struct SettingCase {
    const char* key;
    // Sets the value already in force on a first run, so it must leave the key absent.
    std::function<void()> setCurrent;
    std::function<void()> setNew;
    // Reads with a fallback of -1, which none of the cases expects, so a missing key cannot pass
    // for a stored 0.
    std::function<float()> stored;  // the value in the store after setNew
    float expected;
};

TEST_F(SoundSettingsTest, EachSettingIsStoredOnlyWhenItChanges) {
    const std::vector<SettingCase> cases = {
        {VTSoundHelper::kEnableSFXKey, [] { VTSoundHelper::SetEnableSFX(true); },
         [] { VTSoundHelper::SetEnableSFX(false); },
         [] { return static_cast<float>(Preferences::GetInt(VTSoundHelper::kEnableSFXKey, -1)); }, 0.0f},
        {VTSoundHelper::kEnableBGMKey, [] { VTSoundHelper::SetEnableBGM(true); },
         [] { VTSoundHelper::SetEnableBGM(false); },
         [] { return static_cast<float>(Preferences::GetInt(VTSoundHelper::kEnableBGMKey, -1)); }, 0.0f},
        {VTSoundHelper::kVolumeMasterKey, [] { VTSoundHelper::SetVolumeMaster(1.0f); },
         [] { VTSoundHelper::SetVolumeMaster(0.25f); },
         [] { return Preferences::GetFloat(VTSoundHelper::kVolumeMasterKey, -1.0f); }, 0.25f},
        {VTSoundHelper::kVolumeSFXKey, [] { VTSoundHelper::SetVolumeSFX(1.0f); },
         [] { VTSoundHelper::SetVolumeSFX(0.5f); },
         [] { return Preferences::GetFloat(VTSoundHelper::kVolumeSFXKey, -1.0f); }, 0.5f},
        {VTSoundHelper::kVolumeBGMKey, [] { VTSoundHelper::SetVolumeBGM(1.0f); },
         [] { VTSoundHelper::SetVolumeBGM(0.75f); },
         [] { return Preferences::GetFloat(VTSoundHelper::kVolumeBGMKey, -1.0f); }, 0.75f},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.key);
        c.setCurrent();
        // Has to come before setNew, which creates the key. For the master volume, setting 1
        // writes nothing and setting 0.25 then stores 0.25.
        EXPECT_FALSE(Preferences::HasKey(c.key));
        c.setNew();
        EXPECT_FLOAT_EQ(c.stored(), c.expected);
    }
    // The change back is written as well, although 1 is also the first-run value: the comparison
    // is with the current value, not with the default.
    VTSoundHelper::SetEnableSFX(true);
    EXPECT_EQ(Preferences::GetInt(VTSoundHelper::kEnableSFXKey, -1), 1);
}

TEST_F(SoundSettingsTest, TheMasterVolumeDrivesTheListener) {
    VTSoundHelper::SetVolumeMaster(0.4f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.4f);
}

TEST_F(SoundSettingsTest, StoredSettingsAreReadAtTheFirstUse) {
    // Written ahead of any helper call, since later writes to the store would not be seen once the
    // settings are loaded.
    Preferences::SetInt(VTSoundHelper::kEnableSFXKey, 0);
    Preferences::SetInt(VTSoundHelper::kEnableBGMKey, 1);
    Preferences::SetFloat(VTSoundHelper::kVolumeMasterKey, 0.4f);
    Preferences::SetFloat(VTSoundHelper::kVolumeSFXKey, 0.6f);
    Preferences::SetFloat(VTSoundHelper::kVolumeBGMKey, 0.3f);

    VTSoundHelper::Play("button");
    VTSoundHelper::PlayBGM("bgm", 0, true, false);
    runtime.StepFrames(1);
    EXPECT_FALSE(VTSoundHelper::EnableSFX());
    // With effects off, Play does not even create a source for the clip.
    EXPECT_TRUE(Clip("button").sources.empty());
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.4f);
    EXPECT_FLOAT_EQ(VTSoundHelper::VolumeSFX(), 0.6f);
    // The source carries only the music volume, 0.3 and not 0.4 * 0.3 = 0.12, because the master
    // volume is applied at the listener.
    EXPECT_NEAR(Source("bgm").volume(), 0.3f, 1e-6f);
}

// Numbers beyond the range move to its nearer end, 7.5 to 1 and -3 to 0. NaN has no nearer end and
// falls back to the full volume of 1.
TEST_F(SoundSettingsTest, StoredValuesOutOfRangeAreBroughtBack) {
    Preferences::SetInt(VTSoundHelper::kEnableSFXKey, 5);  // only 1 means on
    Preferences::SetFloat(VTSoundHelper::kVolumeMasterKey, 7.5f);
    Preferences::SetFloat(VTSoundHelper::kVolumeSFXKey, -3.0f);
    Preferences::SetFloat(VTSoundHelper::kVolumeBGMKey, std::numeric_limits<float>::quiet_NaN());

    EXPECT_FALSE(VTSoundHelper::EnableSFX());
    EXPECT_FLOAT_EQ(VTSoundHelper::VolumeMaster(), 1.0f);
    EXPECT_FLOAT_EQ(VTSoundHelper::VolumeSFX(), 0.0f);
    EXPECT_FLOAT_EQ(VTSoundHelper::VolumeBGM(), 1.0f);
}

// The limit is applied before the comparison: 2 becomes 1, equals the current value and is not
// written, while -1 becomes 0 and is. NaN leaves the current 0 alone, unlike a stored NaN, which
// loads as 1.
TEST_F(SoundSettingsTest, SetVolumesAreClampedAndNonNumbersIgnored) {
    VTSoundHelper::SetVolumeSFX(2.0f);
    EXPECT_FALSE(Preferences::HasKey(VTSoundHelper::kVolumeSFXKey));  // 1 already
    VTSoundHelper::SetVolumeSFX(-1.0f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(VTSoundHelper::kVolumeSFXKey, -1.0f), 0.0f);
    VTSoundHelper::SetVolumeSFX(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(VTSoundHelper::VolumeSFX(), 0.0f);
}

TEST_F(SoundSettingsTest, AMissingSettingsAssetGivesASilentPlayer) {
    engine::Resources::SetDataDir(BP_BINARY_DIR);  // holds no settings folder
    // Redirecting the data folder is not enough by itself: settings assets loaded earlier are
    // dropped too, so that the lookup has to go to the new folder.
    engine::SettingsAssets::Clear();
    VTSoundHelper::Play("button");
    VTSoundHelper::PlayBGM("bgm");
    runtime.StepFrames(1);
    EXPECT_FALSE(VTSoundHelper::IsPlaying("button"));
    EXPECT_TRUE(Player().clipDic.empty());
    // Without settings the player does not create its parent object either, so the scene stays
    // untouched.
    EXPECT_EQ(Vantrel::VTSound::soundParent(), nullptr);
}

}  // namespace
