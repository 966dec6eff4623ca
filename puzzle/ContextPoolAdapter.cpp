/*
 * Forwards each call straight to the static ContextPool and keeps no state of its own.
 */
#include "puzzle/ContextPoolAdapter.h"

#include "puzzle/ContextPool.h"

namespace puzzle {

void ContextPoolAdapter::LoadAllContext()
{
    ContextPool::LoadAllContext();
}

void ContextPoolAdapter::SaveAllContext()
{
    ContextPool::SaveAllContext();
}

void ContextPoolAdapter::Reset()
{
    ContextPool::Reset();
}

} // namespace puzzle
