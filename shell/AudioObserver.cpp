/*
 * Keeps many audio sources in step with shared static settings. A setter stores the new value and
 * raises a notification, and each subscribed observer then recomputes its own source in Apply.
 * Subscriptions last from Awake to OnDestroy.
 */
#include "shell/AudioObserver.h"

#include "engine/core/SceneObject.h"

namespace Vantrel {

void AudioObserver::SetVolume(float volumeRate) {
    if (volumeRate == _volumeRate) return;
    _volumeRate = volumeRate;
    onChangeVolumeRate.Raise();
}

void AudioObserver::SetSFX(bool on) {
    _sfx = on;
    onChangeSFX.Raise(on);
}

void AudioObserver::SetBGM(bool on) {
    _bgm = on;
    onChangeBGM.Raise(on);
}

void AudioObserver::Awake() {
    volumeRateSubscription_ = onChangeVolumeRate.Subscribe([this] { Apply(); });
    // The switch is stored here too, so raising the notification directly, without SetSFX, still
    // updates the shared state.
    sfxSubscription_ = onChangeSFX.Subscribe([this](bool on) {
        _sfx = on;
        Apply();
    });
    bgmSubscription_ = onChangeBGM.Subscribe([this](bool on) {
        _bgm = on;
        Apply();
    });
    // The volume must be read before Apply, which overwrites it on the source.
    if (const auto* source = sceneObject()->GetComponent<engine::AudioSource>()) _volume = source->volume();
    Apply();
}

// The callbacks capture a raw `this`, so they must not outlive the component.
void AudioObserver::OnDestroy() {
    onChangeVolumeRate.Unsubscribe(volumeRateSubscription_);
    onChangeSFX.Unsubscribe(sfxSubscription_);
    onChangeBGM.Unsubscribe(bgmSubscription_);
}

void AudioObserver::Apply() {
    auto* source = sceneObject()->GetComponent<engine::AudioSource>();
    if (!source) return;
    const bool enabled = sfx ? _sfx : _bgm;
    // Scaling starts from the remembered volume, so changes never compound: 0.8 at rate 0.5 gives
    // 0.4, and back at rate 1 gives 0.8.
    source->SetVolume(enabled ? _volume * _volumeRate : 0.0f);
    source->SetMute(!enabled);
}

}  // namespace Vantrel
