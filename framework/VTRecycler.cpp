/*
 * Default hooks tie reuse to the object's own active flag, and destruction takes the instance off
 * its pool's free list.
 */
#include "framework/VTRecycler.h"

#include "engine/core/SceneObject.h"
#include "framework/VTPool.h"

namespace Vantrel {

VTRecycler::~VTRecycler()
{
    VTPool::Forget(*this);
}

bool VTRecycler::IsRecycleable() const
{
    return !sceneObject()->activeSelf();
}

void VTRecycler::Release()
{
    sceneObject()->SetActive(false);
}

void VTRecycler::Reset()
{
    sceneObject()->SetActive(true);
}

} // namespace Vantrel
