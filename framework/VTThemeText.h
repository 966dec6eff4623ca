// Themes its object's text mesh: the shown state, the offset and the text's colour.
#pragma once

#include "framework/VTThemeTextMesh.h"

namespace Vantrel {

class VTThemeText final : public VTThemeTextMesh {};

} // namespace Vantrel
