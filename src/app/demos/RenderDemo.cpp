/*
 * Fills a scene with a grid of small panels, each showing one side of sprite, mesh or texture
 * drawing. BuildRenderDemo sets up the camera, then walks the section list: the index picks a
 * world rectangle through PanelArea, a backdrop goes there, and the section's build function
 * receives that rectangle in its context. The panel builders here work out world positions from
 * the rectangle and create their objects through AddSprite and AddMesh, so a panel can change
 * place without its code changing.
 */
#include "app/demos/RenderDemo.h"

#include <cmath>

#include "app/demos/DemoColor.h"
#include "app/demos/LinesAndParticlesDemo.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/SpriteRenderer.h"

namespace app {

using namespace engine;

namespace {

// The reference comes back so that a caller can set what has no parameter, as ColoursPanel does
// with flipX and GroundPanel with the alpha. The sprite is shared, so several renderers may show
// the same one.
SpriteRenderer& AddSprite(Scene& scene, const std::string& name, Vector3 position,
                          std::shared_ptr<Sprite> sprite, Color color, const char* layer,
                          int order) {
    GameObject& object = scene.engine().CreateObject(name);
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.color = color;
    renderer.SetSortingLayerName(layer);
    renderer.sortingOrder = order;
    return renderer;
}

// A soft round spot: a radial gradient from opaque to clear.
std::shared_ptr<Texture> Spot(Color color) {
    ProceduralTexture d;
    d.kind = ProceduralTexture::Kind::Gradient;
    d.direction = ProceduralTexture::Direction::Radial;
    d.width = 64;
    d.height = 64;
    // The colour stands twice so the spot stays solid around its middle before it fades. The last
    // stop changes the alpha alone, so the rim clears without shifting towards another colour.
    d.colors = {color, color, color.WithAlpha(0)};
    d.wrap = TextureWrap::Clamp;
    return d.Generate();
}

// A texture that failed is reported and ends the run after this frame; until then the scene is
// built with a blank one, so nothing here meets a null texture.
std::shared_ptr<Texture> LoadTexture(const RenderDemoContext& c, const std::string& file) {
    auto texture = ProceduralTexture::Load(c.assetsDir + "/textures/" + file);
    return texture ? texture : Texture::Create(1, 1);
}

// A five-pointed star around `centre`, as a fan from its middle, in world units.
std::shared_ptr<Mesh> StarMesh(float outer, float inner) {
    auto mesh = Mesh::Create();
    mesh->vertices.push_back({0, 0, 0});
    for (int i = 0; i < 10; ++i) {
        // Starting at 90 degrees puts the first outer point straight up. The steps are 36 degrees,
        // with even ones on the outer radius and odd ones on the inner.
        float angle = kPi / 2 + static_cast<float>(i) * kPi / 5;
        float r = i % 2 == 0 ? outer : inner;
        mesh->vertices.push_back({r * std::cos(angle), r * std::sin(angle), 0});
    }
    for (int i = 0; i < 10; ++i) {
        // Vertex 0 is the middle and the rim is 1 to 10. The modulo closes the fan: i = 9 gives
        // {0, 10, 1}.
        mesh->triangles.insert(mesh->triangles.end(), {0, 1 + i, 1 + (i + 1) % 10});
    }
    mesh->RecalculateBounds();
    return mesh;
}

enum class UvMapping { Fit, Repeat };

// Texture coordinates from the mesh's bounds: stretched once over them, or one repeat per
// world unit from their minimum.
void MapUvs(Mesh& mesh, UvMapping mapping) {
    // The bounds must be up to date, so callers run RecalculateBounds first. For the 1.9 by 0.9
    // star they are about 3.61 by 3.44, so the top point gets (0.5, 1) with Fit and about (1.81,
    // 3.44) with Repeat. Fit divides by the size, so the mesh needs some width and height.
    Vector3 lo = mesh.bounds().min();
    Vector3 size = mesh.bounds().size();
    mesh.uv.clear();
    for (const Vector3& v : mesh.vertices) {
        Vector2 d{v.x - lo.x, v.y - lo.y};
        mesh.uv.push_back(mapping == UvMapping::Fit ? Vector2{d.x / size.x, d.y / size.y} : d);
    }
    // The uv list is written directly, so the mesh has to be told that its data changed.
    mesh.MarkChanged();
}

void AddMesh(Scene& scene, const std::string& name, Vector3 position, std::shared_ptr<Mesh> mesh,
             std::shared_ptr<Material> material) {
    GameObject& object = scene.engine().CreateObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<MeshFilter>().mesh = std::move(mesh);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(std::move(material));
}

// Three squares on three sorting layers, made front layer first, so only the layers' order
// puts the blue one on top.
void SortingLayersPanel(const RenderDemoContext& c) {
    Vector2 mid = c.area.center();
    auto square = Sprite::Solid({2, 2});
    // The orders 0, 50 and 100 run against the layers: if order were compared before layer, the
    // red square would end up on top.
    AddSprite(c.scene, "Target layer", {mid.x + 0.7f, mid.y - 0.7f, 0}, square, Hex("#3d7dd8"),
              "Target", 0);
    AddSprite(c.scene, "Default layer", {mid.x, mid.y, 0}, square, Hex("#4cb86b"), "Default", 50);
    AddSprite(c.scene, "Background layer", {mid.x - 0.7f, mid.y + 0.7f, 0}, square, Hex("#e0533d"),
              "Background", 100);
}

// Spots on one layer: the sorting order decides, then depth (further first).
void SortingOrderPanel(const RenderDemoContext& c) {
    Vector2 mid = c.area.center();
    const char* colors[] = {"#f2c14e", "#f78154", "#b4436c", "#5d2e8c"};
    for (int i = 0; i < 4; ++i) {
        // The spots are 64 / 32 = 2 units wide and 0.8 apart, so neighbours overlap. The order
        // falls from 3 to 0, which leaves the leftmost on top; z is 0 for all four, so depth
        // decides nothing here.
        float x = mid.x - 1.2f + 0.8f * static_cast<float>(i);
        float y = mid.y + (i % 2 == 0 ? 0.4f : -0.4f);
        auto sprite = Sprite::Create(Spot(Hex(colors[i])), {0.5f, 0.5f}, 32);
        AddSprite(c.scene, "Order " + std::to_string(3 - i), {x, y, 0}, sprite, Color::White(),
                  "Default", 3 - i);
    }
}

// Alpha steps over a checkerboard, and a picture beside its mirror image.
void ColoursPanel(const RenderDemoContext& c) {
    Rect a = c.area;
    float cx = a.center().x;
    auto checker = LoadTexture(c, "checker.json");
    // Drawing 64 texels over 3.9 units leaves 0.2 free at either side of a 4.3 wide panel. The 32
    // rows come out 1.95 high, so the board shows above and below the 1.5 high bars.
    auto board = Sprite::Create(checker, {0, 0, 64, 32}, {0.5f, 0.5f}, 64.0f / 3.9f);
    AddSprite(c.scene, "Checker", {cx, a.y + 3.05f, 0}, board, Color::White(), "Default", 0);
    auto bar = Sprite::Solid({0.7f, 1.5f});
    const float alphas[] = {1, 0.75f, 0.5f, 0.25f};
    for (int i = 0; i < 4; ++i) {
        float x = cx - 1.35f + 0.9f * static_cast<float>(i);
        AddSprite(c.scene, "Alpha", {x, a.y + 3.05f, 0}, bar, Hex("#1e88e5").WithAlpha(alphas[i]),
                  "Default", 1);
    }
    auto fade = LoadTexture(c, "gradient_sunset.json");
    // The cut takes 40 rows from row 12 up, drawn 1.8 units wide. Both pictures use this one
    // sprite, so flipX is the only difference in how they are drawn.
    auto picture = Sprite::Create(fade, {0, 12, 64, 40}, {0.5f, 0.5f}, 64.0f / 1.8f);
    AddSprite(c.scene, "Unflipped", {a.x + 1.1f, a.y + 1.05f, 0}, picture, Color::White(),
              "Default", 0);
    auto& flipped = AddSprite(c.scene, "FlipX", {a.xMax() - 1.1f, a.y + 1.05f, 0}, picture,
                              Color::White(), "Default", 0);
    flipped.flipX = true;
}

// The mapping also picks the texture and the object's name: Fit stretches the checker once over
// the star, Repeat tiles the stripes.
void MeshPanel(const RenderDemoContext& c, UvMapping mapping) {
    auto mesh = StarMesh(1.9f, 0.9f);
    MapUvs(*mesh, mapping);
    auto texture =
        LoadTexture(c, mapping == UvMapping::Fit ? "checker.json" : "stripes_diagonal.json");
    auto material = Material::Textured(texture, {1, 1}, {0, 0}, Color::White());
    Vector2 mid = c.area.center();
    AddMesh(c.scene, mapping == UvMapping::Fit ? "Fit star" : "Repeat star",
            {mid.x, mid.y - 0.1f, 0}, mesh, material);
}

// Each procedural kind on a quad: stripes, noise, gradient, checker.
void ProceduralPanel(const RenderDemoContext& c) {
    const char* files[] = {"stripes_diagonal.json", "noise_rock.json", "gradient_sunset.json",
                           "checker.json"};
    for (int i = 0; i < 4; ++i) {
        float x = c.area.x + c.area.width * (i % 2 == 0 ? 0.27f : 0.73f);
        float y = c.area.y + c.area.height * (i < 2 ? 0.73f : 0.27f);
        auto texture = LoadTexture(c, files[i]);
        // Dividing the texture's width by 1.8 makes each quad 1.8 units wide whatever its
        // resolution. LoadTexture replaces a null texture, so width() can be read straight away.
        auto sprite =
            Sprite::Create(texture, {0.5f, 0.5f}, static_cast<float>(texture->width()) / 1.8f);
        AddSprite(c.scene, files[i], {x, y, 0}, sprite, Color::White(), "Default", 0);
    }
}

// A wide strip of ground with a repeating noise texture, one repeat per world unit.
void GroundPanel(const RenderDemoContext& c) {
    auto mesh = Mesh::Create();
    Rect a = c.area;
    const int columns = 8;
    for (int i = 0; i <= columns; ++i) {
        // The vertices are already in world coordinates, which is why the ground object is placed
        // at the origin below. Nine pairs of a bottom and a top vertex bound the eight columns.
        float x = a.x + 0.2f + (a.width - 0.4f) * static_cast<float>(i) / columns;
        float top = a.y + a.height * 0.55f + 0.35f * std::sin(static_cast<float>(i) * 1.3f);
        mesh->vertices.push_back({x, a.y + 0.3f, 0});
        mesh->vertices.push_back({x, top, 0});
    }
    for (int i = 0; i < columns; ++i) {
        // Bottom vertices have even indices and top ones odd, so the first column is made of {0,
        // 2, 3} and {0, 3, 1}.
        int b = i * 2;
        mesh->triangles.insert(mesh->triangles.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
    }
    // This has to come before MapUvs, which measures from the bounds' minimum.
    mesh->RecalculateBounds();
    MapUvs(*mesh, UvMapping::Repeat);
    auto material =
        Material::Textured(LoadTexture(c, "noise_rock.json"), {1, 1}, {0, 0}, Hex("#c9a66b"));
    AddMesh(c.scene, "Ground", {0, 0, 0}, mesh, material);
    auto sun = Sprite::Create(Spot(Hex("#ffe08a")), {0.5f, 0.5f}, 40);
    // The sun shares the Background layer with the backdrop, and its order of 10 against -1000
    // puts it in front. It is 64 / 40 = 1.6 units wide, so a centre 0.8 below the panel's top just
    // keeps it inside.
    auto& s = AddSprite(c.scene, "Sun", {a.xMax() - 0.9f, a.yMax() - 0.8f, 1}, sun, Color::White(),
                        "Background", 10);
    s.SetAlpha(0.9f);
}

}  // namespace

Rect RenderDemoLayout::PanelArea(int index) {
    int column = index % 2;
    int row = index / 2;
    // The two columns lie either side of x = 0 with half the gap each: the left one spans -4.45 to
    // -0.15. Row 0 spans y 5.4 to 9.7 and row 3 ends at -8.4, so eight panels fit the view; a
    // fifth row would run below its edge at -10.
    float left = -kPanelWidth - kGap / 2 + static_cast<float>(column) * (kPanelWidth + kGap);
    float top = kCameraSize - kGap - static_cast<float>(row) * (kPanelHeight + kGap);
    return {left, top - kPanelHeight, kPanelWidth, kPanelHeight};
}

std::vector<RenderDemoSection> RenderDemoSections() {
    return {
        {"Sorting layers", SortingLayersPanel},
        {"Sorting order", SortingOrderPanel},
        {"Colours and alpha", ColoursPanel},
        {"Procedural textures", ProceduralPanel},
        {"Mesh, fit UV", [](const RenderDemoContext& c) { MeshPanel(c, UvMapping::Fit); }},
        {"Mesh, repeat UV", [](const RenderDemoContext& c) { MeshPanel(c, UvMapping::Repeat); }},
        {"Textured ground", GroundPanel},
        // Vector lines, the line renderer and particles.
        {"Lines and particles", BuildLinesAndParticlesPanel},
    };
}

void BuildRenderDemo(Scene& scene, const std::string& assetsDir,
                     const std::vector<RenderDemoSection>& sections) {
    Engine& engine = scene.engine();
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = RenderDemoLayout::kCameraSize;
    camera.backgroundColor = Hex("#20232a");

    // The pivot is the lower left corner, so the rectangle's x and y place the backdrop directly.
    // One sprite serves every panel.
    auto backdrop =
        Sprite::Solid({RenderDemoLayout::kPanelWidth, RenderDemoLayout::kPanelHeight}, {0, 0});
    for (size_t i = 0; i < sections.size(); ++i) {
        Rect area = RenderDemoLayout::PanelArea(static_cast<int>(i));
        AddSprite(scene, sections[i].name + " backdrop", {area.x, area.y, 5}, backdrop,
                  Hex("#2f3440"), "Background", -1000);
        // The context is a temporary that ends with this call, so a builder must not keep a
        // reference to it. The build function must be set, as calling an empty std::function
        // throws.
        sections[i].build({scene, area, assetsDir});
    }
}

}  // namespace app
