/*
 * Holds one receiver and a set of topics in a function-local static that the methods share without
 * a lock. Deliver does not consult the topics: a message reaches the receiver whatever is
 * subscribed.
 */
#include "engine/native/PushMessages.h"

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

struct State {
    PushMessages::Receiver receiver;
    std::set<std::string> topics;
};

State& TheState()
{
    static State state;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&PushMessages::Reset);
    return state;
}

} // namespace

void PushMessages::SetReceiver(Receiver receiver) { TheState().receiver = std::move(receiver); }
void PushMessages::Subscribe(const std::string& topic) { TheState().topics.insert(topic); }
void PushMessages::Unsubscribe(const std::string& topic) { TheState().topics.erase(topic); }
// A reference to the live set, so later subscriptions and Reset show through it.
const std::set<std::string>& PushMessages::Topics() { return TheState().topics; }

bool PushMessages::Deliver(const Message& message)
{
    // A copy, so that a receiver may replace itself while it runs.
    const Receiver receiver = TheState().receiver;
    if (!receiver) return false;
    receiver(message);
    return true;
}

void PushMessages::Reset() { TheState() = State{}; }

} // namespace engine
