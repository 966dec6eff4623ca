// Themes its object's 2D-kit text mesh: the shown state, the offset and the text's colour.
#pragma once

#include "framework/VTThemeTextMesh.h"

namespace Vantrel {

class VTThemeZELTText final : public VTThemeTextMesh {};

} // namespace Vantrel
