#pragma once

namespace app {

class Application;

// Installs what the modules above the engine core offer the program: their scenes, the user
// interface's clicker, the renderer's screenshot taker and window presenter, startup hooks.
// A module that offers one adds its line in AppModules.cpp.
void InstallAppModules(Application& app);

}  // namespace app
