/*
 * The wait's lambda holds the shared state, so it may outlive the handle.
 */
#include "engine/net/HttpCall.h"

namespace engine {

WaitUntil HttpCall::Wait() const
{
    return WaitUntil([state = state_] { return state->done; });
}

}  // namespace engine
