/*
 * Builds the panel piece by piece, each helper placing its objects at offsets from the corner of
 * the area, in world units. Most offsets are fixed, so the area must be large enough to hold them;
 * only the join lines follow its width and top edge.
 */
#include "app/demos/LinesAndParticlesDemo.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/demos/DemoColor.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticlePathFlow.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/VectorLine.h"

namespace app {

using namespace engine;

namespace {

// Runs a system ahead in frame-sized steps, as if it had been playing for `seconds`.
void RunAhead(ParticleSystem& system, float seconds) {
    // 0.75 seconds takes about 45 steps; zero or negative seconds takes none.
    for (float t = 0; t < seconds; t += 1.0f / 60) {
        system.Simulate(1.0f / 60);
    }
}

// A soft white dot for glowing particles; the particle colour tints it.
std::shared_ptr<Texture> SoftDot() {
    ProceduralTexture d;
    d.kind = ProceduralTexture::Kind::Gradient;
    d.direction = ProceduralTexture::Direction::Radial;
    d.width = 32;
    d.height = 32;
    // All three stops are white and differ only in alpha, so the particle's colour alone sets the
    // hue.
    d.colors = {Color::White(), Color::White().WithAlpha(0.6f), Color::White().WithAlpha(0)};
    d.wrap = TextureWrap::Clamp;
    return d.Generate();
}

void JoinLines(Rect a) {
    const LineJoin joins[] = {LineJoin::Fill, LineJoin::Weld, LineJoin::None};
    const char* names[] = {"Fill join", "Weld join", "None join"};
    const char* colors[] = {"#4fc3f7", "#ffb74d", "#e57373"};
    // Peaks low enough that even the weld's mitred tips stay inside the panel.
    const float bottom = a.y + 3.1f, top = a.yMax() - 0.5f;
    for (int i = 0; i < 3; ++i) {
        // The centres fall at 18, 50 and 82 percent of the width, and each zigzag is 0.9 wide. In
        // an area 4 wide they are 1.28 apart, which leaves 0.38 between neighbouring end points.
        const float cx = a.x + a.width * (0.18f + 0.32f * static_cast<float>(i));
        VectorLine& line = VectorLine::Create(
            names[i],
            {{cx - 0.45f, bottom}, {cx - 0.15f, top}, {cx + 0.15f, bottom}, {cx + 0.45f, top}},
            0.24f, LineType::Continuous, joins[i]);
        line.color = Hex(colors[i]);
        line.Draw();
    }
}

void TexturedWave(const RenderDemoContext& c) {
    const Rect a = c.area;
    std::vector<Vector2> points;
    const int count = 40;
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 puts the last point at t = 1. The wave makes 1.25 turns, so it
        // starts at mid height and ends on a crest.
        const float t = static_cast<float>(i) / (count - 1);
        points.push_back(
            {a.x + 0.3f + 1.8f * t, a.y + 2.45f + 0.28f * std::sin(t * 2 * kPi * 1.25f)});
    }
    VectorLine& line = VectorLine::Create("Textured wave", std::move(points), 0.36f);
    line.SetSharedMaterial(
        Material::Textured(ProceduralTexture::Load(c.assetsDir + "/textures/line_bands.json")));
    line.continuousTexture = true;
    line.textureScale = 1.2f;
    line.Draw();
}

void TaperedLine(Scene& scene, Rect a) {
    GameObject& object = scene.engine().CreateObject("Tapered line");
    auto& line = object.AddComponent<LineRenderer>();
    std::vector<Vector3> positions;
    for (int i = 0; i <= 16; ++i) {
        // The angle falls from pi to 0, so the line starts at the left, passes the top at i = 8
        // and ends at the right; that puts the wide end on the left and the narrow one on the
        // right.
        const float angle = kPi * (1 - static_cast<float>(i) / 16);
        positions.push_back(
            {a.x + 3.15f + 0.75f * std::cos(angle), a.y + 2.15f + 0.7f * std::sin(angle), 0});
    }
    line.SetPositions(positions);
    line.startWidth = 0.3f;
    line.endWidth = 0.04f;
    line.startColor = Hex("#ffffff");
    line.endColor = Hex("#ff5fa2");
}

void Confetti(Scene& scene, Rect a) {
    GameObject& object = scene.engine().CreateObject("Confetti");
    object.transform().SetPosition({a.x + 1.15f, a.y + 0.25f, 0});
    auto& confetti = object.AddComponent<ParticleSystem>();
    confetti.settings = ParticleSettings::Confetti();
    // Scaled down to stay inside the panel.
    confetti.settings.startSpeed = {2.5f, 4.5f};
    confetti.settings.startSize = {0.09f, 0.15f};
    confetti.settings.gravity = {0, -3};
    confetti.settings.shapeAngle = 18;
    confetti.settings.shapeRadius = 0.3f;
    // The preset must bring at least one burst, since the first is edited in place.
    confetti.settings.bursts[0].count = 90;
    confetti.Play();
    RunAhead(confetti, 0.75f);
}

void PathFlow(Scene& scene, Rect a) {
    Engine& engine = scene.engine();
    GameObject& holder = engine.CreateObject("Glow path");
    std::vector<Vector3> path;
    for (int i = 0; i < 7; ++i) {
        // The 7 points climb 1.1 overall while the sine adds one full wave, which is back at zero
        // on the last point.
        const float t = static_cast<float>(i) / 6;
        const Vector3 p{a.x + 2.45f + 1.5f * t,
                        a.y + 0.4f + 1.1f * t + 0.3f * std::sin(t * 2 * kPi), 0};
        engine.CreateObject("Path", &holder.transform()).transform().SetPosition(p);
        path.push_back(p);
    }
    // The guide draws the same points but is not a child of holder, whose children form the path.
    auto& guide = engine.CreateObject("Glow guide").AddComponent<LineRenderer>();
    guide.SetPositions(path);
    guide.SetWidth(0.05f);
    guide.SetColor(Hex("#ffffff").WithAlpha(0.25f));

    auto& glow = holder.AddComponent<ParticleSystem>();
    // Particles start with no speed of their own, so their travel comes from the path flow. At 70
    // a second and 1.4 seconds of life about 98 are alive at once, and running ahead by one
    // lifetime reaches that number. The fields must stay in the order the struct declares them.
    glow.settings = {
        .startLifetime = {1.4f, 1.4f},
        .startSpeed = {0, 0},
        .startSize = {0.1f, 0.22f},
        .startColor = Hex("#fffbe0"),
        .rateOverTime = 70,
        .shape = ParticleShape::Circle,
        .shapeRadius = 0.07f,
        .colorOverLifetime = ColorGradient(
            {{0, Color::White()}, {0.5f, Hex("#ffe27a")}, {1, Hex("#ffc94a").WithAlpha(0)}}),
        .sizeOverLifetime = FloatCurve({{0, 0.3f}, {0.15f, 1}, {1, 0.6f}})};
    glow.SetSharedMaterial(Material::Textured(SoftDot()));
    auto& flow = holder.AddComponent<ParticlePathFlow>();
    flow.updatePathContinuously = true;
    flow.SetFlowing(true);
    glow.Play();
    RunAhead(glow, 1.4f);
}

}  // namespace

void BuildLinesAndParticlesPanel(const RenderDemoContext& context) {
    JoinLines(context.area);
    TexturedWave(context);
    TaperedLine(context.scene, context.area);
    Confetti(context.scene, context.area);
    PathFlow(context.scene, context.area);
}

}  // namespace app
