// The three kinds of screens the scene manager registers, each under its own container.
#pragma once

namespace Vantrel {

enum class ScreenKind { Scene, Popup, Overlay };

}  // namespace Vantrel
