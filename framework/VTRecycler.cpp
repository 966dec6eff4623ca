#include "framework/VTRecycler.h"

#include "engine/core/SceneObject.h"

namespace Vantrel {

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
