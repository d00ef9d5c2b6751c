#pragma once

namespace app {

class Application;

// Sets up the engine services when the engine starts: the game's sounds in the mixer and the
// audio device (SDL's dummy driver headless, so runs are silent), the device's haptics (none
// headless), the analytics SDKs' outboxes in the save directory and their collector, and the
// reachability probe. Addresses come from settings/services.json, or --probe and
// --analytics-url.
void InstallServices(Application& app);

}  // namespace app
