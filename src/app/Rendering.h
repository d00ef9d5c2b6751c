#pragma once

namespace app {

class Application;

// Hands the render module's frames to the program: drawn into the window every frame, and
// drawn offscreen at the window's size for each screenshot.
void InstallRendering(Application& app);

}  // namespace app
