// The base of every behaviour attached to a scene object. The frame loop calls its hooks:
// Awake (first activation), OnEnable/OnDisable, Start (before its first Update), Update,
// LateUpdate, OnDestroy, OnApplicationPause, OnApplicationQuit. A component declares the
// message names it answers with Answer(); SceneObject::SendMessage calls those handlers.
// Create with SceneObject::AddComponent, destroy with World::Destroy (end of frame).
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
public:
    using MessageHandler = std::function<void(const std::any&)>;

    ~Component() override;

    // The object this component is attached to (already set inside the constructor).
    SceneObject* sceneObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    // OnEnable / OnDisable follow when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // SetUpdateResting's mark: the frame's Update pass passes this component by.
    bool updateResting() const { return updateResting_; }

    // Whether this component answers the message `name`.
    bool Answers(std::string_view name) const;

    // Hooks; the engine calls them, game code overrides them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base Update and LateUpdate mark the component as having none, so the frame loop
    // stops calling it for that pass.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Component();

    // The engine's own note that this component has come to life in the scene (its OnEnable
    // is about to run) or left it (its OnDisable is about to run); a registry of live ones
    // keeps itself so without the game's hooks having to call up.
    virtual void LivenessChanged(bool /*live*/) {}

    // While resting, the frame's Update pass passes this component by without touching it:
    // for one whose Update has nothing to do until something wakes it. It keeps its place
    // in the pass, so waking it before the pass reaches it still updates it in that frame.
    void SetUpdateResting(bool resting);

    // Declares that this component answers `name` (replacing an earlier handler of the same
    // name; a handler may even replace itself).
    void Answer(std::string name, MessageHandler handler);
    void Answer(std::string name, std::function<void()> handler);

private:
    friend class SceneObject;
    friend class World;

    struct Answering {
        std::uint64_t id;
        std::string name;
        std::unique_ptr<MessageHandler> handler;  // stays put while the list grows
    };

    // Runs answer `index` when it is the one for `name`; true when it ran.
    bool ReceiveAt(std::size_t index, std::string_view name, const std::any& arg);

    SceneObject* owner_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not followed yet
    bool started_ = false;
    bool startQueued_ = false;     // in the world's queue of components about to start
    bool noUpdate_ = false;        // the base Update ran: nothing to call each frame
    bool noLateUpdate_ = false;
    bool updateResting_ = false;   // SetUpdateResting(true): the Update pass skips it
    int updateSlot_ = -1;          // index in the world's list of every component
    int updaterSlot_ = -1;         // index in the world's Update pass; -1 out of it, -2 joining
    int lateUpdaterSlot_ = -1;     // the same for the LateUpdate pass
    std::vector<Answering> answers_;
    // Handlers replaced while a message is being answered live on until the answer returns.
    int answering_ = 0;
    std::vector<std::unique_ptr<MessageHandler>> retired_;
};

}  // namespace engine
