/*
 * Looks for an existing observer before adding one, so repeated calls return the same component; a
 * new one counts as an effect, the constructor's default.
 */
#include "shell/AudioSourceExtensionsForAudioObserver.h"

#include "engine/core/SceneObject.h"

namespace Vantrel {

AudioObserver* AudioSourceExtensionsForAudioObserver::RegisterAudioObserver(engine::AudioSource& source) {
    engine::SceneObject* object = source.sceneObject();
    if (auto* observer = object->GetComponent<AudioObserver>()) return observer;
    return object->AddComponent<AudioObserver>();
}

}  // namespace Vantrel
