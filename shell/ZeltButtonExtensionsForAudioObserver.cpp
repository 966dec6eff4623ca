/*
 * Prepares a button for the audio observer: its press sound is filled in if empty, then an audio
 * source is found or added on its object and handed on for registration.
 */
#include "shell/ZeltButtonExtensionsForAudioObserver.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "shell/AudioSourceExtensionsForAudioObserver.h"

namespace Vantrel {

AudioObserver* ZeltButtonExtensionsForAudioObserver::RegisterAudioObserver(ZeltUISound& button,
                                                                          const std::string& buttonPressedSound) {
    // A reference into the button's own sounds, so the assignment below changes the button itself.
    std::string& pressSound = button.buttonSounds[static_cast<std::size_t>(UIItemEvent::Down)];
    if (pressSound.empty() && !buttonPressedSound.empty()) pressSound = buttonPressedSound;
    engine::SceneObject* object = button.sceneObject();
    auto* source = object->GetComponent<engine::AudioSource>();
    if (!source) source = object->AddComponent<engine::AudioSource>();
    return AudioSourceExtensionsForAudioObserver::RegisterAudioObserver(*source);
}

}  // namespace Vantrel
