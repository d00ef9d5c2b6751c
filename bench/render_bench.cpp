// The draw list and the headless software frame, with the heap allocations made once warm.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

// The screen and the offscreen target both take this size. With a camera size of 10 as half the
// view's height, half its width is 10 * 450 / 975, about 4.6, the range in which the typical scene
// scatters its sprites.
constexpr int kWidth = 450;
constexpr int kHeight = 975;
// Callers pass a layer as an index into this table, with no range check, so it must stay within 0
// to 5.
const char* const kLayers[] = {"Background", "Default",    "Target",
                               "Snake",      "Snake Face", "UI Element"};

EngineConfig PortraitConfig() {
    EngineConfig config;
    config.screen = {kWidth, kHeight};
    return config;
}

void AddCamera(Engine& engine, float size) {
    GameObject& object = engine.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.transform().SetPosition({0, 0, -10});
    object.AddComponent<Camera>().orthographicSize = size;
}

std::shared_ptr<Texture> Load(const char* file) {
    return ProceduralTexture::Load(std::string(REACHLING_ASSETS_DIR) + "/textures/" + file);
}

SpriteRenderer& AddSprite(Engine& engine, Vector3 position, std::shared_ptr<Sprite> sprite,
                          Color color, int layer, int order) {
    GameObject& object = engine.CreateObject("Sprite");
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.color = color;
    renderer.SetSortingLayerName(kLayers[layer]);
    renderer.sortingOrder = order;
    return renderer;
}

// A strip of ground `width` units wide with a wavy top, one texture repeat per unit.
void AddGround(Engine& engine, float width, std::shared_ptr<Texture> texture) {
    // Vertices go in as pairs, bottom then top, one pair for each column edge: 61 pairs for 60
    // columns. The bottom lies at -11, under the lower edge of a view of size 10, and the top
    // swings between -4.6 and -3.4.
    auto mesh = Mesh::Create();
    const int columns = 60;
    for (int i = 0; i <= columns; ++i) {
        // With a width of 80, x runs from -40 to 40 in steps of about 1.33. The cast keeps the
        // division by columns in floating point.
        float x = -width / 2 + width * static_cast<float>(i) / columns;
        mesh->vertices.push_back({x, -11, 0});
        mesh->vertices.push_back({x, -4 + 0.6f * std::sin(static_cast<float>(i) * 0.7f), 0});
        mesh->uv.push_back({x, -11});
        // The last vertex pushed is the top one, so this takes its wavy height; the texture
        // coordinates equal the position and the pattern is not stretched by the wave.
        mesh->uv.push_back({x, mesh->vertices.back().y});
    }
    for (int i = 0; i < columns; ++i) {
        int b = i * 2;
        // Here b is the column's bottom left, b + 1 its top left, and b + 2 and b + 3 the same on
        // the right. Column 0 gives 0, 2, 3 and 0, 3, 1, both wound the same way. Neighbouring
        // columns share their edge pair.
        mesh->triangles.insert(mesh->triangles.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
    }
    // Must follow the filling of the vertices, from which the bounds are worked out.
    mesh->RecalculateBounds();
    GameObject& object = engine.CreateObject("Ground");
    object.AddComponent<MeshFilter>().mesh = mesh;
    object.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Textured(std::move(texture)));
}

// A few hundred things on screen, as in a level: a sky, a large textured ground reaching past
// both sides, platforms, decorations, soft spots and small meshes.
void BuildTypicalScene(Engine& engine) {
    AddCamera(engine, 10);
    Random& random = engine.random();
    auto sky = Load("gradient_sunset.json");
    // 64 / 21 pixels per unit spreads 64 pixels over 21 units, a little more than the 20 units of
    // the view's height. A depth of 20 and order -100 in the Background layer place it behind the
    // rest.
    AddSprite(engine, {0, 0, 20}, Sprite::Create(sky, {0.5f, 0.5f}, 64.0f / 21), Color::White(), 0,
              -100);
    AddGround(engine, 80, Load("noise_rock.json"));
    auto checker = Load("checker.json");
    auto stripes = Load("stripes_diagonal.json");
    for (int i = 0; i < 300; ++i) {
        // Each value drawn moves the random sequence on, so adding or dropping a draw in this loop
        // changes all the sprites after it.
        Vector3 position{random.Range(-4.6f, 4.6f), random.Range(-10.0f, 10.0f),
                         random.Range(-1.0f, 1.0f)};
        std::shared_ptr<Sprite> sprite;
        // A third of the sprites are solid and the rest share two textures, though each has a
        // sprite of its own.
        switch (i % 3) {
            case 0:
                sprite = Sprite::Solid({random.Range(0.2f, 1.2f), random.Range(0.2f, 1.2f)});
                break;
            case 1:
                sprite = Sprite::Create(checker, {0.5f, 0.5f}, 64.0f / random.Range(0.3f, 1.0f));
                break;
            default:
                sprite = Sprite::Create(stripes, {0.5f, 0.5f}, 64.0f / random.Range(0.3f, 1.0f));
                break;
        }
        // Alpha from 0.5 to 1 makes most sprites translucent, so overlaps have to be blended.
        Color color{random.Range(0.3f, 1.0f), random.Range(0.3f, 1.0f), random.Range(0.3f, 1.0f),
                    random.Range(0.5f, 1.0f)};
        // The kind, layer and order cycle with periods 3, 5 and 7, so a combination returns only
        // after 105 sprites. Sprite 5, for example, is striped, in "Default" with order 5. Layer 0
        // is left to the sky.
        AddSprite(engine, position, sprite, color, 1 + i % 5, i % 7);
    }
}

// The caller reads the count after warming up and passes it in; the minimum of 1 avoids dividing
// by zero when no iteration ran.
void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/iter"] =
        static_cast<double>(bench::AllocationCount() - before) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_DrawList_Build2000Items(benchmark::State& state) {
    Engine engine(PortraitConfig());
    AddCamera(engine, 10);
    Random& random = engine.random();
    auto texture = Load("checker.json");
    for (int i = 0; i < 2000; ++i) {
        // Odd items are solid and even ones textured. As the layer is i % 6, layers 1, 3 and 5
        // hold only solid sprites and layers 0, 2 and 4 only textured ones.
        auto sprite =
            i % 2 ? Sprite::Solid({0.5f, 0.5f}) : Sprite::Create(texture, {0.5f, 0.5f}, 128);
        AddSprite(
            engine,
            {random.Range(-5.0f, 5.0f), random.Range(-10.0f, 10.0f), random.Range(-1.0f, 1.0f)},
            sprite, Color::White(), i % 6, random.Range(-20, 20));
    }
    RenderModule& module = engine.Module<RenderModule>();
    module.Gather(engine);  // warm: the arenas reach their size
    size_t before = bench::AllocationCount();
    for (auto _ : state) {
        module.Gather(engine);
        benchmark::DoNotOptimize(module.drawList().order().data());
    }
    ReportAllocations(state, before);
    state.counters["items"] = static_cast<double>(module.drawList().size());
    // An item is one entry of the draw list, so the reported rate is entries gathered per second,
    // not frames.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(module.drawList().size()));
}
BENCHMARK(BM_DrawList_Build2000Items)->Unit(benchmark::kMicrosecond);

void BM_SoftwareFrame_Typical450x975(benchmark::State& state) {
    Engine engine(PortraitConfig());
    BuildTypicalScene(engine);
    OffscreenTarget target(kWidth, kHeight);
    RenderModule& module = engine.Module<RenderModule>();
    // Warm: textures uploaded, arenas and batches at their size.
    module.Gather(engine);
    target.Render(module);
    // The painter's count is a running total that already includes the warm frame, so the loop's
    // share is the difference from this value.
    uint64_t calls = target.painter().geometryCalls();
    size_t before = bench::AllocationCount();
    for (auto _ : state) {
        module.Gather(engine);
        target.Render(module);
    }
    ReportAllocations(state, before);
    state.counters["items"] = static_cast<double>(module.drawList().size());
    state.counters["geometry calls/frame"] =
        static_cast<double>(target.painter().geometryCalls() - calls) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_SoftwareFrame_Typical450x975)->Unit(benchmark::kMillisecond);

// The same frame without the ground, to show what the large textured area costs.
void BM_SoftwareFrame_GroundOnly450x975(benchmark::State& state) {
    Engine engine(PortraitConfig());
    // Only the camera and the ground are added, with the same size, width and texture as in the
    // typical scene, so the two frame times can be set side by side.
    AddCamera(engine, 10);
    AddGround(engine, 80, Load("noise_rock.json"));
    OffscreenTarget target(kWidth, kHeight);
    RenderModule& module = engine.Module<RenderModule>();
    module.Gather(engine);
    target.Render(module);
    size_t before = bench::AllocationCount();
    for (auto _ : state) {
        module.Gather(engine);
        target.Render(module);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_SoftwareFrame_GroundOnly450x975)->Unit(benchmark::kMillisecond);

// Generating each theme's ground texture, the cost the first set-up of a theme would pay if
// it were not made ahead.
void BM_GroundTextureGenerated(benchmark::State& state) {
    static const char* const kGrounds[] = {
        "ground_rock1.json", "ground_rock2.json",  "ground_rock3.json", "ground_rock4.json",
        "ground_rock5.json", "ground_meadow.json", "ground_sand.json",  "ground_mud1.json",
        "ground_mud2.json",  "ground_ice.json"};
    // The benchmark's argument is the index into the table and the label shows the file name in
    // its place.
    const char* file = kGrounds[state.range(0)];
    state.SetLabel(file);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Load(file));
    }
}
// DenseRange includes both ends, so 0 to 9 covers the ten names; the upper end has to change along
// with the table.
BENCHMARK(BM_GroundTextureGenerated)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
