/*
 * Install only hands the profile a callback; the Server component is added later, when that
 * callback receives an object.
 */
#include "automation/ServerInstaller.h"

#include "automation/Extensions.h"
#include "automation/Server.h"
#include "framework/Profile.h"

namespace Orvane {

void ServerInstaller::Install() { Vantrel::Profile::SetAutomationServerInstaller(&ServerInstaller::InstallOn); }

void ServerInstaller::InstallOn(engine::SceneObject& object) { Extensions::EnsureComponent<Server>(object); }

}  // namespace Orvane
