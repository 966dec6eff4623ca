/*
 * Holds a component's enabled flag and its list of message handlers, and passes changes on to
 * World and the owning object. Handlers are kept by index, and a handler may add or replace
 * handlers while it runs.
 */
#include "engine/core/Component.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MessageId.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() : owner_(detail::ComponentOwnerUnderConstruction()) {}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    // Set before World is called, so code that runs from there already sees the new state.
    enabled_ = enabled;
    SceneChanges::Mark();
    // Before Awake, or under an inactive object, only the flag changes.
    if (!awoken_ || !owner_->activeInHierarchy()) return;
    if (enabled) {
        World::EnableComponent(this);
    } else {
        World::DisableComponent(this);
    }
}

// An override that calls this base version sets the mark too.
void Component::Update() { noUpdate_ = true; }

void Component::SetUpdateResting(bool resting) { World::SetUpdateResting(*this, resting); }

void Component::LateUpdate() { noLateUpdate_ = true; }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

bool Component::Answers(std::string_view name) const {
    const std::uint64_t id = MessageId::Of(name);
    for (const Answering& a : answers_) {
        // Comparing ids first is quick; comparing names settles two names with the same id.
        if (a.id == id && a.name == name) return true;
    }
    return false;
}

void Component::Answer(std::string name, MessageHandler handler) {
    const std::uint64_t id = MessageId::Of(name);
    for (Answering& a : answers_) {
        if (a.id == id && a.name == name) {
            // The old handler may be the one running now, and destroying it would destroy its
            // captures under it.
            if (answering_ > 0) retired_.push_back(std::move(a.handler));
            a.handler = std::make_unique<MessageHandler>(std::move(handler));
            return;
        }
    }
    answers_.push_back({id, std::move(name), std::make_unique<MessageHandler>(std::move(handler))});
    // Replacing keeps the index, so only a new name makes the owner's routes out of date.
    if (owner_) owner_->routesDirty_ = true;
}

void Component::Answer(std::string name, std::function<void()> handler) {
    Answer(std::move(name), MessageHandler([handler = std::move(handler)](const std::any&) { handler(); }));
}

bool Component::ReceiveAt(std::size_t index, std::string_view name, const std::any& arg) {
    // The index may be out of date, so the name is checked again.
    if (index >= answers_.size() || answers_[index].name != name) return false;
    MessageHandler& handler = *answers_[index].handler;
    ++answering_;
    try {
        handler(arg);
    } catch (const std::exception& e) {
        Log::Error("Message '" + std::string(name) + "' to '" + owner_->name() + "' failed: " + e.what());
    } catch (...) {
        Log::Error("Message '" + std::string(name) + "' to '" + owner_->name() + "' failed");
    }
    // Answers can nest; only the outermost one frees the replaced handlers. A handler that threw
    // still gets here and counts as having run.
    if (--answering_ == 0) retired_.clear();
    return true;
}

}  // namespace engine
