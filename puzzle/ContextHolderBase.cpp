/*
 * Ties pool entries to object addresses: a copy registers itself, and removal after a pool reset
 * finds nothing to erase.
 */
#include "puzzle/ContextHolderBase.h"

#include "puzzle/ContextPool.h"

namespace puzzle {

ContextHolderBase::ContextHolderBase()
{
    ContextPool::Add(this);
}

ContextHolderBase::ContextHolderBase(const ContextHolderBase& other)
    : JsonContextHolder(other)
{
    ContextPool::Add(this);
}

ContextHolderBase::~ContextHolderBase()
{
    ContextPool::Remove(this);
}

} // namespace puzzle
