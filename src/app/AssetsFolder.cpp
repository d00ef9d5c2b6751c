/*
 * Finds the folder of the game's data, or says in one line why there is none. ResolveAssetsFolder
 * checks a given folder with AssetsFolderProblem, or else lets FindAssetsFolder search from the
 * path RunningExecutable returns; an empty result means "no problem" from the first and "not
 * found" from the others.
 */
#include "app/AssetsFolder.h"

#include <system_error>

namespace app {

namespace fs = std::filesystem;

namespace {

// Folders every run reads from; a folder without them is some other `assets`.
constexpr const char* kRequiredFolders[] = {"fonts", "levels", "settings"};

}  // namespace

std::string AssetsFolderProblem(const fs::path& folder) {
    std::error_code error;
    // The overloads with an error code answer false where the others would throw, so a path that
    // can't be examined is refused too.
    if (!fs::exists(folder, error)) {
        return "no such folder";
    }
    if (!fs::is_directory(folder, error)) {
        return "not a folder";
    }
    for (const char* required : kRequiredFolders) {
        if (!fs::is_directory(folder / required, error)) {
            return std::string("not an assets folder (no ") + required + "/ in it)";
        }
    }
    return {};
}

fs::path FindAssetsFolder(const fs::path& executable) {
    if (executable.empty()) {
        return {};
    }
    fs::path folder = executable.parent_path();
    fs::path installed = folder / ".." / "share" / "reachling" / "assets";
    if (AssetsFolderProblem(installed).empty()) {
        return installed.lexically_normal();
    }
    // For /src/build/reachling this tries /src/build/assets, then /src/assets, then /assets.
    for (fs::path above = folder; !above.empty(); above = above.parent_path()) {
        if (AssetsFolderProblem(above / "assets").empty()) {
            return above / "assets";
        }
        // The root is its own parent, so without this the loop would not end.
        if (above == above.parent_path()) {
            break;
        }
    }
    return {};
}

fs::path RunningExecutable() {
    std::error_code error;
    // This link is Linux's; where it can't be read, the empty path makes FindAssetsFolder give up.
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self;
}

bool ResolveAssetsFolder(const std::string& given, std::string& folder, std::string& problem) {
    // A given folder that fails is an error; no search replaces it.
    if (!given.empty()) {
        if (std::string why = AssetsFolderProblem(given); !why.empty()) {
            problem = "--assets " + given + ": " + why;
            return false;
        }
        folder = given;
        return true;
    }
    fs::path found = FindAssetsFolder(RunningExecutable());
    if (found.empty()) {
        problem =
            "no assets folder found where the program is installed or in its source tree; "
            "give one with --assets DIR";
        return false;
    }
    folder = found.string();
    return true;
}

}  // namespace app
