/*
 * Writes one tagged info line to the engine log per call.
 */
#include "shell/PropsMaskHandler.h"

#include <string>

#include "engine/core/Log.h"

namespace Vantrel {

void PropsMaskHandler::OnClosePage() { engine::Log::Info(std::string(TAG) + " ===> OnClosePage"); }

}  // namespace Vantrel
