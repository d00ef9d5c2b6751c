#pragma once

#include <filesystem>
#include <string>

namespace app {

// The folder of the game's data (fonts, levels, settings, ...): `assets/` in the source tree,
// or `share/reachling/assets` under the prefix the programs are installed to.

// Why `folder` cannot serve as the assets folder, or empty when it can.
std::string AssetsFolderProblem(const std::filesystem::path& folder);

// The assets folder for the program at `executable`: the installed one (../share/reachling/assets
// from the program's folder), else the source tree's `assets/` in the nearest folder above the
// program that has one (a build folder inside the source tree). Empty when there is neither.
std::filesystem::path FindAssetsFolder(const std::filesystem::path& executable);

// The running program's file, or empty when the system does not say.
std::filesystem::path RunningExecutable();

// The assets folder a program should use: `given` (from --assets) when it is set, else the
// one found for the running program. On failure returns false and sets `problem` to one line.
bool ResolveAssetsFolder(const std::string& given, std::string& folder, std::string& problem);

}  // namespace app
