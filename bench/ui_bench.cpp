// A user-interface screen laid out and drawn per frame, and a changing label laid out again,
// with the heap allocations made once warm.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

EngineConfig Phone() {
    EngineConfig config;
    config.screen = {1125, 2436};
    return config;
}

RectTransform& Node(Engine& engine, Transform& parent, Vector2 point, Vector2 size,
                    Vector2 position) {
    RectTransform& rt = RectTransform::CreateObject(engine, "Node", &parent);
    rt.Place(point, size, position);
    return rt;
}

Text& Label(Engine& engine, Transform& parent, Vector2 size, const std::shared_ptr<Font>& font,
            const char* text) {
    Text& label =
        Node(engine, parent, {0.5f, 0.5f}, size, {0, 0}).gameObject().AddComponent<Text>();
    label.font = font;
    label.fontSize = 40;
    label.text = text;
    label.alignment = TextAnchor::MiddleCenter;
    return label;
}

// A list screen of 20 rows of 10 elements each: a panel, its title, a button with a label,
// a radial and a horizontal fill over a track, a count, a badge with its number. Returns the
// count texts.
std::vector<Text*> BuildScreen(Engine& engine) {
    FontLibrary& fonts = engine.Module<FontLibrary>();
    fonts.SetFolder(REACHLING_ASSETS_DIR "/fonts");
    auto font = fonts.Get("DejaVuSans");
    Canvas& canvas = Canvas::CreateObject(engine, "Canvas");
    RectTransform& list = Node(engine, canvas.transform(), {0.5f, 0.5f}, {1100, 2400}, {0, 0});
    list.gameObject().AddComponent<CanvasGroup>().alpha = 0.9f;
    std::vector<Text*> counts;
    for (int row = 0; row < 20; ++row) {
        Image& panel = Node(engine, list.transform(), {0.5f, 1}, {1080, 110},
                            {0, -10 - 118.0f * static_cast<float>(row)})
                           .gameObject()
                           .AddComponent<Image>();
        panel.color = {0.15f, 0.17f, 0.3f, 1};
        Transform& p = panel.transform();
        Label(engine, Node(engine, p, {0, 0.5f}, {300, 90}, {20, 0}).transform(), {300, 90}, font,
              "Character");
        Image& button =
            Node(engine, p, {1, 0.5f}, {200, 90}, {-20, 0}).gameObject().AddComponent<Image>();
        button.gameObject().AddComponent<Button>();
        Label(engine, button.transform(), {200, 90}, font, "PLAY");
        Image& ring =
            Node(engine, p, {0.5f, 0.5f}, {80, 80}, {-150, 0}).gameObject().AddComponent<Image>();
        ring.type = ImageType::Filled;
        ring.fillAmount = 0.05f * static_cast<float>(row);
        Image& track =
            Node(engine, p, {0.5f, 0.5f}, {200, 20}, {20, 0}).gameObject().AddComponent<Image>();
        Image& fill = Node(engine, track.transform(), {0.5f, 0.5f}, {200, 20}, {0, 0})
                          .gameObject()
                          .AddComponent<Image>();
        fill.type = ImageType::Filled;
        fill.fillMethod = FillMethod::Horizontal;
        fill.fillAmount = 0.3f;
        counts.push_back(&Label(engine,
                                Node(engine, p, {0.5f, 0.5f}, {120, 90}, {200, 0}).transform(),
                                {120, 90}, font, "0"));
        Image& badge =
            Node(engine, p, {0.5f, 0.5f}, {60, 60}, {300, 0}).gameObject().AddComponent<Image>();
        Label(engine, badge.transform(), {60, 60}, font, "7");
    }
    return counts;
}

// Per drawn frame, with one count changing: the canvas draws the 200 elements into the draw list.
void BM_UiScreen200Frame(benchmark::State& state) {
    Engine engine(Phone());
    std::vector<Text*> counts = BuildScreen(engine);
    char buffer[32];
    int frame = 0;
    auto step = [&] {
        std::snprintf(buffer, sizeof buffer, "%d", frame % 1000);
        counts[static_cast<size_t>(frame % 20)]->text = buffer;
        engine.Tick();
        engine.Module<RenderModule>().Gather(engine);
        ++frame;
    };
    state.counters["allocs/frame"] = bench::TimeWarmSteps(state, 1000, step);
    state.counters["drawItems"] =
        static_cast<double>(engine.Module<RenderModule>().drawList().size());
}
BENCHMARK(BM_UiScreen200Frame);

// Per frame, the screen alternating between two sizes: every rectangle is laid out again and
// every mesh rebuilt (texts at two raster sizes, both warm).
void BM_UiScreen200Relayout(benchmark::State& state) {
    Engine engine(Phone());
    BuildScreen(engine);
    int frame = 0;
    auto step = [&] {
        engine.screen() = frame % 2 ? Screen{1125, 2436} : Screen{750, 1624};
        engine.Tick();
        engine.Module<RenderModule>().Gather(engine);
        ++frame;
    };
    state.counters["allocs/frame"] = bench::TimeWarmSteps(state, 10, step);
}
BENCHMARK(BM_UiScreen200Relayout);

// A 20-character label whose digits change every time, laid out and meshed again.
void BM_TextRelayout20Chars(benchmark::State& state) {
    Engine engine(Phone());
    FontLibrary& fonts = engine.Module<FontLibrary>();
    fonts.SetFolder(REACHLING_ASSETS_DIR "/fonts");
    Canvas& canvas = Canvas::CreateObject(engine, "Canvas");
    Text& label = Node(engine, canvas.transform(), {0.5f, 0.5f}, {900, 120}, {0, 0})
                      .gameObject()
                      .AddComponent<Text>();
    label.font = fonts.Get(state.range(0) ? "NotoSansCJK-JP" : "DejaVuSans");
    label.fontSize = 60;
    label.alignment = TextAnchor::MiddleCenter;
    char buffer[32];
    unsigned value = 0;
    auto step = [&] {
        std::snprintf(buffer, sizeof buffer, "Best score: %08u", value);  // 20 characters
        value = value * 1664525u + 1013904223u;
        label.text = buffer;
        benchmark::DoNotOptimize(label.mesh(1).vertices().data());
    };
    state.counters["allocs/iter"] = bench::TimeWarmSteps(state, 200, step);
}
BENCHMARK(BM_TextRelayout20Chars)->Arg(0)->Arg(1)->ArgName("cjkFont");

}  // namespace

BENCHMARK_MAIN();
