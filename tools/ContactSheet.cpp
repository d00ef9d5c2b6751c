// reachling_contact_sheet: one PNG per character with four moments of its first attempt side
// by side: at rest, stretched just before it is let go, in the middle of the fall, and landed.
//
//   reachling_contact_sheet [--assets DIR] [--character NAME]... [--level FILE]
//                           [--screen-width N] [--size WxH] --out DIR
//
// Without --character every character of the catalogue gets a sheet, DIR/NAME.png. The level
// (default levels/level_01.json of the assets) is played headless by the bot aiming for a
// perfect landing: a first run finds the moments in its trace, a second takes the pictures.

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AssetsFolder.h"
#include "app/Program.h"
#include "game/characters/CharacterCatalogue.h"

namespace {

namespace fs = std::filesystem;

// What the command line chose. Screen width and size stay text because RunGame hands them to the
// game as arguments unchanged.
struct SheetOptions {
    std::string assets;
    std::vector<std::string> characters;
    std::string level;
    std::string screenWidth = "1080";
    std::string size = "450x975";
    std::string out;
};

constexpr const char* kUsage =
    "usage: reachling_contact_sheet [--assets DIR] [--character NAME]... [--level FILE] "
    "[--screen-width N] [--size WxH] --out DIR";

int Usage(const std::string& problem) {
    std::fprintf(stderr, "reachling_contact_sheet: %s (%s)\n", problem.c_str(), kUsage);
    return 2;
}

// The frames of the four moments, from the hooks the trace recorded.
struct Moments {
    // Zero stands for a hook not seen yet, which FindMoments relies on to keep the first one.
    int64_t extend = 0;
    int64_t drop = 0;
    int64_t groundHit = 0;

    // Strictly rising frames also rule out a hook missing or recorded out of order.
    bool complete() const { return extend > 0 && drop > extend && groundHit > drop; }
    // The frame before the extend and the one before the drop, since a hook's own frame already
    // shows its effect; then the midpoint of the fall and eight frames after the hit. Hooks at 60,
    // 100 and 130 give 59, 99, 115 and 138.
    std::vector<int64_t> Frames() const {
        return {extend - 1, drop - 1, (drop + groundHit) / 2, groundHit + 8};
    }
};

// Each run starts from the same empty save in `work`, so the run that takes the pictures plays
// what the traced run played, whatever the player's own saves hold.
int RunGame(const SheetOptions& options, const std::string& character, const fs::path& work,
            std::vector<std::string> extra, std::string& error) {
    const fs::path save = work / "save";
    std::error_code ignored;
    fs::remove_all(save, ignored);
    fs::create_directories(save, ignored);
    std::vector<std::string> args = {
        "--headless",        "--assets",   options.assets, "--level",   options.level,
        "--character",       character,    "--bot",        "perfect",   "--screen-width",
        options.screenWidth, "--size",     options.size,   "--seconds", "12",
        "--save-dir",        save.string()};
    // The caller's options come last: --trace in the first run, --screenshot in the second.
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out;
    std::ostringstream err;
    int status = app::RunProgram(args, out, err);
    // Filled on success too, so the caller must go by the status and not by an empty error.
    error = err.str();
    return status;
}

// Reads the trace line by line and keeps the first frame of each hook of this character, so later
// attempts don't shift the moments. Returns false when one of the three is missing or they are out
// of order; moments must come in with zeros.
bool FindMoments(const std::string& tracePath, const std::string& character, Moments& moments) {
    std::ifstream trace(tracePath);
    std::string line;
    while (std::getline(trace, line)) {
        // Parsing without exceptions turns a damaged line into a discarded value, which the
        // is_object test below skips.
        nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (!record.is_object() || record.value("type", "") != "snake_hook" ||
            record.value("character", "") != character) {
            continue;
        }
        // The frame during which the hook ran; its screenshot already shows what the hook did.
        int64_t frame = record.value("frame", int64_t{0});
        std::string hook = record.value("hook", "");
        if (hook == "OnExtend" && moments.extend == 0) {
            moments.extend = frame;
        } else if (hook == "OnDrop" && moments.drop == 0) {
            moments.drop = frame;
        } else if (hook == "OnGroundHit" && moments.groundHit == 0) {
            moments.groundHit = frame;
        }
    }
    return moments.complete();
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;  // RGBA
};

// Asks stb for four channels whatever the file holds, so pixels gets exactly width * height * 4
// bytes; a 450x975 picture takes 1755000. On failure pixels stays as it was.
bool LoadImage(const std::string& path, Image& image) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (!data) {
        return false;
    }
    image.pixels.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(data);
    return true;
}

// The pictures side by side with a dark gap between them.
bool WriteSheet(const std::vector<Image>& images, const std::string& path) {
    constexpr int kGap = 8;
    int height = 0;
    int width = kGap;
    for (const Image& image : images) {
        height = std::max(height, image.height);
        width += image.width + kGap;
    }
    // Four 450x975 pictures give a sheet of 8 + 4 * 458 = 1840 by 975 + 16 = 991 pixels.
    height += 2 * kGap;
    std::vector<unsigned char> sheet(static_cast<size_t>(width) * height * 4, 24);
    // The fill set every byte to 24, alpha included; this makes the background opaque.
    for (size_t i = 3; i < sheet.size(); i += 4) {
        sheet[i] = 255;
    }
    int x = kGap;
    for (const Image& image : images) {
        // Copied row by row, as the sheet's rows are longer than the picture's. Shorter pictures
        // keep the background below them.
        for (int row = 0; row < image.height; ++row) {
            const unsigned char* from = &image.pixels[static_cast<size_t>(row) * image.width * 4];
            unsigned char* to = &sheet[(static_cast<size_t>(row + kGap) * width + x) * 4];
            std::copy(from, from + static_cast<size_t>(image.width) * 4, to);
        }
        x += image.width + kGap;
    }
    return stbi_write_png(path.c_str(), width, height, 4, sheet.data(), width * 4) != 0;
}

// Plays the game twice, first for the trace that gives the frames and then for the pictures at
// those frames, and joins them into one PNG. Returns 0, or 2 after printing the reason. The early
// returns leave the work folder in place, so its trace and pictures can still be looked at.
int MakeSheet(const SheetOptions& options, const std::string& character) {
    fs::path work = fs::path(options.out) / (".work-" + character);
    std::error_code ignored;
    fs::create_directories(work, ignored);
    std::string tracePath = (work / "trace.jsonl").string();
    std::string error;
    if (RunGame(options, character, work, {"--trace", tracePath}, error) != 0) {
        std::fprintf(stderr, "reachling_contact_sheet: %s: %s", character.c_str(), error.c_str());
        return 2;
    }
    Moments moments;
    if (!FindMoments(tracePath, character, moments)) {
        std::fprintf(stderr,
                     "reachling_contact_sheet: %s: the bot's first attempt did not extend, drop "
                     "and land within 12 s\n",
                     character.c_str());
        return 2;
    }
    std::string frames;
    // Builds the list the screenshot option takes, such as 59,99,115,138.
    for (int64_t frame : moments.Frames()) {
        frames += (frames.empty() ? "" : ",") + std::to_string(frame);
    }
    // The game puts the frame number in place of {frame}; the loop below builds the same names to
    // find the files.
    std::string pattern = (work / "moment-{frame}.png").string();
    if (RunGame(options, character, work, {"--screenshot", frames + ":" + pattern}, error) != 0) {
        std::fprintf(stderr, "reachling_contact_sheet: %s: %s", character.c_str(), error.c_str());
        return 2;
    }
    std::vector<Image> images;
    for (int64_t frame : moments.Frames()) {
        Image image;
        std::string path = (work / ("moment-" + std::to_string(frame) + ".png")).string();
        if (!LoadImage(path, image)) {
            std::fprintf(stderr, "reachling_contact_sheet: %s: no screenshot %s\n",
                         character.c_str(), path.c_str());
            return 2;
        }
        images.push_back(std::move(image));
    }
    std::string sheet = (fs::path(options.out) / (character + ".png")).string();
    if (!WriteSheet(images, sheet)) {
        std::fprintf(stderr, "reachling_contact_sheet: can't write %s\n", sheet.c_str());
        return 2;
    }
    fs::remove_all(work, ignored);
    std::printf("%s\n", sheet.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    SheetOptions options;
    std::string given;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Each option takes a value, so the last argument can't stand alone: --out there lacks its
        // folder, and a bare word is unexpected.
        if (i + 1 >= argc) {
            return Usage(arg.rfind("--", 0) == 0 ? arg + " expects a value"
                                                 : "unexpected argument '" + arg + "'");
        }
        std::string value = argv[++i];
        if (arg == "--assets") {
            given = value;
        } else if (arg == "--character") {
            options.characters.push_back(value);
        } else if (arg == "--level") {
            options.level = value;
        } else if (arg == "--screen-width") {
            options.screenWidth = value;
        } else if (arg == "--size") {
            options.size = value;
        } else if (arg == "--out") {
            options.out = value;
        } else {
            return Usage("unknown option '" + arg + "'");
        }
    }
    if (options.out.empty()) {
        return Usage("--out DIR is required");
    }
    std::string problem;
    if (!app::ResolveAssetsFolder(given, options.assets, problem)) {
        return Usage(problem);
    }
    // Needs the resolved assets folder, so it must come after ResolveAssetsFolder.
    if (options.level.empty()) {
        options.level = options.assets + "/levels/level_01.json";
    }
    if (options.characters.empty()) {
        options.characters = Reachling::CatalogueNames(options.assets);
    }
    // The error code form doesn't throw; a folder that could not be made surfaces at the latest
    // when the sheet can't be written.
    std::error_code made;
    fs::create_directories(options.out, made);
    int status = 0;
    for (const std::string& character : options.characters) {
        // One failing character doesn't stop the others; the highest status wins, so 0 means that
        // every sheet was written.
        status = std::max(status, MakeSheet(options, character));
    }
    return status;
}
