#include "framework/VTRecycler.h"

#include "engine/core/SceneObject.h"

namespace Vantrel {

bool VTRecycler::IsRecycleable() const
{
    return !gameObject()->activeSelf();
}

void VTRecycler::Release()
{
    gameObject()->SetActive(false);
}

void VTRecycler::Reset()
{
    gameObject()->SetActive(true);
}

} // namespace Vantrel
