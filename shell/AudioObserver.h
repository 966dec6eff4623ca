// A component that mutes or scales the audio source of its own object following three shared
// settings: a volume rate and the effect and music switches. Each observer counts its source
// as an effect (`sfx` true) or as music, and remembers the source's own volume at creation;
// enabled it plays at that volume times the rate, disabled it is silenced and muted. The
// static setters raise the shared notifications that every observer follows.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "shell/Notification.h"

namespace Vantrel {

class AudioObserver : public engine::Component {
public:
    inline static Notification<> onChangeVolumeRate;
    inline static Notification<bool> onChangeSFX;
    inline static Notification<bool> onChangeBGM;

    explicit AudioObserver(bool countsAsEffect = true) : sfx(countsAsEffect) {}

    // The source's own volume, captured at creation.
    float _volume = 1.0f;
    // The source counts as an effect (true) or as music (false).
    bool sfx = true;

    // Raises onChangeVolumeRate only when the rate changes.
    static void SetVolume(float volumeRate = 1.0f);
    // Raise their notification every time, also with the current value.
    static void SetSFX(bool on);
    static void SetBGM(bool on);
    static float volumeRate() { return _volumeRate; }
    static bool sfxOn() { return _sfx; }
    static bool bgmOn() { return _bgm; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Apply();

    inline static float _volumeRate = 1.0f;
    inline static bool _sfx = true;
    inline static bool _bgm = true;

    int volumeRateSubscription_ = 0;
    int sfxSubscription_ = 0;
    int bgmSubscription_ = 0;
};

}  // namespace Vantrel
