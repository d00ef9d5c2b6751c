// reachling_skeleton_preview: draws a skeleton's animations as a PNG sheet, one row of
// evenly spaced frames per animation, so an animation can be judged at a glance.
//
//   reachling_skeleton_preview SKELETON.json [--animation NAME]... [--frames N] [--cell PIXELS]
//                              [--duration SECONDS] [--background #RRGGBB] [--out FILE.png]
//
// Without --animation every animation gets a row. A row's frames run from 0 to the
// animation's duration (or --duration) inclusive, so a loop's first and last frames match.

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLoader.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Turns a skeleton file into a PNG grid. ParseOptions fills an Options, and Run loads the
// skeleton, checks the requested names, then has MakeFrame pose one engine object per cell. Every
// frame is posed and measured before any is placed, because the scale and centring come from the
// union of their bounds. The scene is rendered offscreen at kSupersample times the output size,
// and Downsample averages it before it is written. Bad arguments exit with 2, and failures inside
// Run with 1.
struct Options {
    std::string skeleton;
    std::vector<std::string> animations;
    int frames = 8;
    int cell = 160;
    float duration = 0;  // 0: each animation's own
    Color background{0.16f, 0.2f, 0.3f, 1};
    std::string out;
};

// Pixels are drawn this many times finer and averaged down, since the software rasteriser
// does not smooth edges.
constexpr int kSupersample = 3;

// Returns the exit status as well as printing, so main can return the call directly.
int Usage(const char* problem) {
    std::fprintf(stderr,
                 "reachling_skeleton_preview: %s (usage: reachling_skeleton_preview SKELETON.json "
                 "[--animation NAME]... [--frames N] [--cell PIXELS] [--duration SECONDS] "
                 "[--background #RRGGBB] [--out FILE.png])\n",
                 problem);
    return 2;
}

// Returns false with problem set at the first bad argument, and options may then be half filled.
// Repeated --animation values accumulate in order, while for the other options the last value
// wins.
bool ParseOptions(int argc, char** argv, Options& options, std::string& problem) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        // Advances i, so it may be called only once per option, and only after hasValue has been
        // checked; otherwise it would read past the last argument.
        auto value = [&]() { return std::string(argv[++i]); };
        constexpr const char* kOptions[] = {"--animation", "--frames",     "--cell",
                                            "--duration",  "--background", "--out"};
        bool known = false;
        for (const char* option : kOptions) {
            known = known || arg == option;
        }
        // Tested before the missing-value check, so a misspelt option at the end is reported as
        // unknown rather than as lacking a value. A single leading dash is caught too, so a
        // skeleton path that begins with one has to be written as ./-name.json.
        if (arg.rfind("-", 0) == 0 && !known) {
            problem = "unknown option " + arg;
            return false;
        }
        if (arg.rfind("--", 0) != 0) {
            if (!options.skeleton.empty()) {
                problem = "more than one skeleton given: " + arg;
                return false;
            }
            options.skeleton = arg;
        } else if (!hasValue) {
            problem = arg + " needs a value";
            return false;
        } else if (arg == "--animation") {
            options.animations.push_back(value());
        } else if (arg == "--frames") {
            // atoi gives 0 for text that is not a number, which the range check after the loop
            // rejects.
            options.frames = std::atoi(value().c_str());
        } else if (arg == "--cell") {
            options.cell = std::atoi(value().c_str());
        } else if (arg == "--duration") {
            // Unreadable text gives 0 here, and Run treats anything not above 0 as a request for
            // each animation's own duration.
            options.duration = static_cast<float>(std::atof(value().c_str()));
        } else if (arg == "--background") {
            std::string hex = value();
            if (!Color::FromHex(hex.c_str(), options.background)) {
                problem = "--background wants #RRGGBB, not " + hex;
                return false;
            }
        } else if (arg == "--out") {
            options.out = value();
        }
    }
    if (options.skeleton.empty()) {
        problem = "no skeleton given";
        return false;
    }
    if (options.frames < 1 || options.cell < 16) {
        problem = "--frames must be at least 1 and --cell at least 16";
        return false;
    }
    if (options.out.empty()) {
        // Without a slash, find_last_of returns npos and adding 1 wraps to 0, which keeps the
        // whole name. So art/hero.json becomes hero_preview.png, written to the current directory
        // and not beside the skeleton.
        std::string name = options.skeleton.substr(options.skeleton.find_last_of('/') + 1);
        options.out = name.substr(0, name.find_last_of('.')) + "_preview.png";
    }
    return true;
}

// Averages each kSupersample × kSupersample block of the picture into one pixel.
std::vector<uint8_t> Downsample(const Texture& picture) {
    // Run's picture sides are multiples of kSupersample, so these divisions drop no pixels.
    int w = picture.width() / kSupersample;
    int h = picture.height() / kSupersample;
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    const uint8_t* pixels = picture.pixels().data();
    const size_t pitch = static_cast<size_t>(picture.width()) * 4;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < kSupersample; ++sy) {
                const uint8_t* row = pixels + static_cast<size_t>(y * kSupersample + sy) * pitch;
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const uint8_t* p = row + (x * kSupersample + sx) * 4;
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += p[c];
                    }
                }
            }
            uint8_t* o =
                &out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                     4];
            for (int c = 0; c < 4; ++c) {
                // The largest possible sum is 9 * 255 = 2295, which divides back to 255, so the
                // cast cannot overflow. Fractions are dropped: five white pixels among nine
                // black-or-white ones give 1275 / 9 = 141.
                o[c] = static_cast<uint8_t>(sum[c] / (kSupersample * kSupersample));
            }
        }
    }
    return out;
}

// Each call makes a new object, so time counts from the animation's start and not from the
// previous frame. The mesh is built after Advance so that it holds the pose at that time, and Run
// reads its bounds straight away. Run also keeps the component's address until all frames are
// placed.
SkeletonAnimation& MakeFrame(Engine& engine, const std::shared_ptr<const SkeletonData>& data,
                             const std::string& animation, float time) {
    auto& skeleton = engine.CreateObject(animation).AddComponent<SkeletonAnimation>();
    skeleton.SetSkeletonData(data, animation, false);
    skeleton.Advance(time);
    skeleton.BuildMesh();
    return skeleton;
}

int Run(const Options& options) {
    SkeletonLoadResult loaded = SkeletonLoader::Load(options.skeleton);
    if (!loaded) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return 1;
    }
    std::vector<std::string> rows = options.animations;
    if (rows.empty()) {
        for (const Animation& animation : loaded.data->animations) {
            rows.push_back(animation.name);
        }
    }
    // All names are checked before any engine is created, and the duration lookup below
    // dereferences FindAnimation's result on the strength of this check.
    for (const std::string& name : rows) {
        if (!loaded.data->FindAnimation(name)) {
            std::fprintf(stderr, "%s: no animation named \"%s\"\n", options.skeleton.c_str(),
                         name.c_str());
            return 1;
        }
    }
    // Reached only when no names were requested and the skeleton has none; going on would give a
    // picture of zero height.
    if (rows.empty()) {
        std::fprintf(stderr, "%s: has no animations\n", options.skeleton.c_str());
        return 1;
    }

    const int columns = options.frames;
    // With the defaults and three animations this is 8 * 160 * 3 = 3840 by 3 * 160 * 3 = 1440,
    // averaged down to 1280 by 480.
    const int width = columns * options.cell * kSupersample;
    const int height = static_cast<int>(rows.size()) * options.cell * kSupersample;
    EngineConfig config;
    config.screen = {width, height, -1};
    Engine engine(config);

    // Pose every frame first: the union of what they draw decides the framing.
    std::vector<SkeletonAnimation*> frames;
    Rect all;
    for (const std::string& name : rows) {
        float duration =
            options.duration > 0 ? options.duration : loaded.data->FindAnimation(name)->duration;
        for (int i = 0; i < columns; ++i) {
            // Dividing by columns - 1 puts the last frame exactly on the duration: 1.4 seconds
            // over 8 frames gives steps of 0.2. A single frame would divide by zero, so it shows
            // time 0 instead.
            float t = columns > 1
                          ? duration * static_cast<float>(i) / static_cast<float>(columns - 1)
                          : 0;
            SkeletonAnimation& frame = MakeFrame(engine, loaded.data, name, t);
            Rect r = frame.mesh().bounds();
            // The first bounds replace the initial Rect instead of joining it, since that Rect
            // does not describe anything drawn.
            if (frames.empty()) {
                all = r;
            } else {
                float x0 = std::min(all.x, r.x);
                float y0 = std::min(all.y, r.y);
                all = {x0, y0, std::max(all.xMax(), r.xMax()) - x0,
                       std::max(all.yMax(), r.yMax()) - y0};
            }
            frames.push_back(&frame);
        }
    }
    // Cells are square and share one scale, so sizes can be compared across the sheet. The factor
    // 1.2 leaves a tenth of the larger side free at each edge: bounds of 2 by 3 give a cell of
    // 3.6. The 0.01 floor keeps the cell, and so the camera size, above zero when nothing is
    // drawn.
    const float cellWorld = std::max({all.width, all.height, 0.01f}) * 1.2f;
    const Vector2 centre = all.center();
    // The grid is centred on the origin with y pointing up. Eight columns and three rows of 3.6
    // give left = -14.4 and top = 5.4.
    const float left = -cellWorld * static_cast<float>(columns) / 2;
    const float top = cellWorld * static_cast<float>(rows.size()) / 2;
    for (size_t i = 0; i < frames.size(); ++i) {
        // Relies on frames having been added row by row: with 8 columns, index 10 lands in column
        // 2 of row 1.
        float column = static_cast<float>(i % static_cast<size_t>(columns));
        float row = static_cast<float>(i / static_cast<size_t>(columns));
        Vector2 cellCentre{left + (column + 0.5f) * cellWorld, top - (row + 0.5f) * cellWorld};
        // The shared centre is subtracted, not the frame's own, so movement within an animation
        // stays visible from cell to cell.
        frames[i]->transform().SetPosition(Vector3(cellCentre - centre));
    }

    // Thin lines between the cells.
    Color line = Color::Lerp(options.background, Color::White(), 0.12f);
    auto divider = [&](Vector2 position, Vector2 size) {
        auto& renderer = engine.CreateObject("divider").AddComponent<SpriteRenderer>();
        renderer.sprite = Sprite::Solid(size);
        renderer.color = line;
        renderer.sortingOrder = -1;
        renderer.transform().SetPosition(Vector3(position));
    };
    // A cell spans options.cell output pixels, so this is the width of one pixel in the finished
    // sheet, or three in the supersampled picture.
    float thickness = cellWorld / static_cast<float>(options.cell);
    // Counting from 1 draws lines only between cells, with none along the outer edge. In the row
    // loop, -2 * left is the full grid width, positive because left is negative.
    for (int c = 1; c < columns; ++c) {
        divider({left + static_cast<float>(c) * cellWorld, 0}, {thickness, 2 * top});
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        divider({0, top - static_cast<float>(r) * cellWorld}, {-2 * left, thickness});
    }

    GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    // Half the grid's height, so the rows fill the view exactly. The columns fit too, because the
    // target's aspect ratio is columns to rows and the cells are square.
    camera.orthographicSize = top;
    camera.backgroundColor = options.background;

    OffscreenTarget target(width, height);
    if (!target.valid()) {
        return 1;
    }
    target.Render(engine);
    // The snapshot has to be taken after Render, as it is the picture just drawn.
    std::vector<uint8_t> pixels = Downsample(*target.Snapshot());
    int outWidth = width / kSupersample;
    int outHeight = height / kSupersample;
    if (!stbi_write_png(options.out.c_str(), outWidth, outHeight, 4, pixels.data(), outWidth * 4)) {
        std::fprintf(stderr, "%s: cannot write PNG\n", options.out.c_str());
        return 1;
    }
    std::printf("%s: %zu animation(s) x %d frames, %d x %d pixels\n", options.out.c_str(),
                rows.size(), columns, outWidth, outHeight);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string problem;
    if (!ParseOptions(argc, argv, options, problem)) {
        return Usage(problem.c_str());
    }
    return Run(options);
}
