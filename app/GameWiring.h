// The game's composition: registers every subsystem's screens and fills the hooks the lower
// subsystems offer, in the order the boot needs. The launcher runs it once before the boot;
// the launch tests run it to start the game exactly as the launcher does.
#pragma once

namespace App {

void InstallSubsystems();

}  // namespace App
