// The base of components of which one live copy is wanted (the fade veil, the input managers,
// the sound channel limiter, the quest manager). `Instance()` answers the registered copy,
// finding a placed one or, when the scene holds none, making a temporary object with a
// warning; a copy created while another is registered removes itself at its creation. The
// engine drives it through Awake and OnApplicationQuit; callers only read Instance().
//
// T is the deriving component itself and names itself with `kFullTypeName`.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/Debugger.h"

namespace Vantrel {

template <class T>
class SceneSingleton : public engine::Component {
public:
    static constexpr const char* kTempInstancePrefix = "Temp Instance of ";
    static constexpr const char* kBaseName = "SceneSingleton";

    // The registered copy; see the header paragraph. Null only when making one failed.
    static T* Instance();

    // Whether the registered copy (made if needed) is this component.
    bool IsValid() const { return static_cast<const engine::Component*>(Instance()) == this; }
    // Touches the singleton without doing anything (callers use it to make it exist).
    void Idle() {}

    // The creation step: a second copy destroys its own component (its object stays).
    void Awake() override;
    void OnApplicationQuit() override { instance_.reset(); }

protected:
    // Runs once the copy is registered.
    virtual void Init() {}

private:
    // The registered copy while it lives and is not about to be destroyed.
    static T* Live();
    static T* FindPlaced();
    static T* MakeTemporary();

    inline static engine::Handle<T> instance_;
};

template <class T>
T* SceneSingleton<T>::Live() {
    T* current = instance_.get();
    return current && !current->IsDestroyPending() ? current : nullptr;
}

template <class T>
T* SceneSingleton<T>::FindPlaced() {
    for (T* found : engine::World::FindObjectsOfType<T>()) {
        if (!found->IsDestroyPending()) return found;
    }
    return nullptr;
}

template <class T>
T* SceneSingleton<T>::MakeTemporary() {
    const std::string typeName(T::kFullTypeName);
    Diagnostics::Debugger::LogWarning("No instance of " + typeName + ", a temporary one is created.");
    engine::SceneObject* holder = engine::World::Create(kTempInstancePrefix + typeName);
    return holder->AddComponent<T>();
}

template <class T>
T* SceneSingleton<T>::Instance() {
    if (T* live = Live()) return live;
    if (T* placed = FindPlaced()) {
        instance_ = placed;
        return placed;
    }
    instance_ = MakeTemporary();
    if (!Live()) Diagnostics::Debugger::LogError("Problem during the creation of " + std::string(T::kFullTypeName));
    return Live();
}

template <class T>
void SceneSingleton<T>::Awake() {
    T* self = static_cast<T*>(this);
    T* current = Live();
    if (current && current != self) {
        Diagnostics::Debugger::LogError(std::string("Destory for ") + kBaseName);
        engine::World::Destroy(this);
        return;
    }
    instance_ = self;
    Init();
}

}  // namespace Vantrel
