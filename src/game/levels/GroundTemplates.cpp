/*
 * Turns settings into ground and backdrop objects made of meshes and sprites. BuildGroundMeshes
 * fills an outline with a triangulated body and lays a band along its upward edges; TextureGround
 * does this for an existing shape and hides the shape's own fill. The two template functions
 * return builders that hold their settings by value: one makes the plain strip shape, which
 * GroundExtension textures later, the other runs BuildBackdrop to put sky, sprites, hills and
 * clouds under one root.
 */
#include "game/levels/GroundTemplates.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/shapes/Shape2D.h"
#include "engine/shapes/Triangulator.h"
#include "game/core/GameArt.h"
#include "game/levels/GroundExtension.h"

namespace Reachling {

using engine::Engine;
using engine::GameObject;
using engine::Mesh;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

GameObject& AddMeshObject(Engine& engine, Transform& parent, const std::string& name,
                          std::shared_ptr<Mesh> mesh, std::shared_ptr<engine::Material> material,
                          const std::string& sortingLayer, int order) {
    GameObject& object = engine.CreateObject(name, &parent);
    // The mesh has to be complete when it is passed in, because the bounds are taken from the
    // vertices it holds now.
    mesh->RecalculateBounds();
    object.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::move(material));
    renderer.SetSortingLayerName(sortingLayer);
    renderer.sortingOrder = order;
    return object;
}

// The quads of the band hanging below every edge that faces up; u runs along x in world units,
// v from 0 at the band's foot to 1 at its lip.
std::shared_ptr<Mesh> BandMesh(const std::vector<Vector2>& outline,
                               const Settings::GroundLook& look) {
    auto mesh = Mesh::Create();
    // The outward side of an edge depends on the outline's winding.
    float outward = engine::Triangulator::SignedArea(outline) >= 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        Vector2 a = outline[i];
        // The index wraps around, so the last vertex is joined to the first and the outline need
        // not repeat its starting point.
        Vector2 b = outline[(i + 1) % outline.size()];
        Vector2 d = b - a;
        float length = d.Length();
        // Two equal neighbouring vertices make an edge without a direction; skipping it avoids a
        // division by zero.
        if (length <= 0) {
            continue;
        }
        // The y part of the edge's outward unit normal. In a counter-clockwise box the top edge
        // runs from (4, 0) to (0, 0): d.x is -4, so the result is 4 / 4 = 1 and it gets a band,
        // while the bottom edge gives -1. With topFacing at 0.5, slopes of up to 60 degrees pass.
        float normalY = -d.x / length * outward;
        if (normalY < look.topFacing) {
            continue;
        }
        // Taken before the insertion, so the six indices below point at this edge's own four
        // vertices.
        auto first = static_cast<int>(mesh->vertices.size());
        // The band is shifted straight up and down, not along the normal: with the default sizes
        // an edge at y = 0 is covered from 0.04 down to -0.4, and neighbouring bands meet at their
        // shared corner.
        mesh->vertices.insert(mesh->vertices.end(), {{a.x, a.y + look.bandLift, 0},
                                                     {b.x, b.y + look.bandLift, 0},
                                                     {b.x, b.y - look.bandDepth, 0},
                                                     {a.x, a.y - look.bandDepth, 0}});
        // Because u is the corner's x itself, the texture runs on without a jump from one edge to
        // the next.
        mesh->uv.insert(mesh->uv.end(), {{a.x, 1}, {b.x, 1}, {b.x, 0}, {a.x, 0}});
        mesh->triangles.insert(mesh->triangles.end(),
                               {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return mesh;
}

void AddHills(Engine& engine, Transform& parent, const Settings::BackdropLook& backdrop,
              const Settings::HillLayerLook& hill, const std::string& sortingLayer) {
    auto mesh = Mesh::Create();
    // Rounded up so that the row reaches the right end or a little past it: from -40 to 400 in
    // steps of 0.5 makes 880 columns and 881 pairs of vertices.
    auto columns =
        static_cast<int>(std::ceil((backdrop.right - backdrop.left) / std::max(hill.step, 0.01f)));
    for (int i = 0; i <= columns; ++i) {
        float x = backdrop.left + static_cast<float>(i) * hill.step;
        // Wavelengths are in world units and must not be 0, and phases are in radians. With the
        // default amplitudes of 1 and 0.5 the crest stays within 1.5 of the base height.
        float y =
            hill.baseHeight +
            hill.amplitudes.x * std::sin(x / hill.wavelengths.x * 2 * engine::kPi + hill.phases.x) +
            hill.amplitudes.y * std::sin(x / hill.wavelengths.y * 2 * engine::kPi + hill.phases.y);
        mesh->vertices.push_back({x, y, 0});
        mesh->vertices.push_back({x, hill.bottom, 0});
        mesh->colors.push_back(hill.topColor);
        mesh->colors.push_back(hill.bottomColor);
        if (i > 0) {
            // Vertices alternate crest and foot, so column i owns 2i and 2i + 1. For i = 1 the
            // quad back to column 0 is made of the triangles 0, 2, 3 and 0, 3, 1.
            int top = 2 * i;
            mesh->triangles.insert(mesh->triangles.end(),
                                   {top - 2, top, top + 1, top - 2, top + 1, top - 1});
        }
    }
    GameObject& object = AddMeshObject(engine, parent, hill.name, mesh, engine::Material::Create(),
                                       sortingLayer, hill.sortingOrder);
    object.SetLayer(hill.layer);
}

GameObject& BuildBackdrop(Engine& engine, Transform* parent, const std::string& name, GameArt& art,
                          const Settings::BackdropLook& look) {
    GameObject& root = engine.CreateObject(name, parent);
    art.AddSprite(engine, root.transform(), look.sky, look.sortingLayer);
    for (const Settings::SpriteLook& sprite : look.sprites) {
        art.AddSprite(engine, root.transform(), sprite, look.sortingLayer);
    }
    for (const Settings::HillLayerLook& hill : look.hills) {
        AddHills(engine, root.transform(), look, hill, look.sortingLayer);
    }
    for (size_t i = 0; i < look.clouds.size(); ++i) {
        const Settings::CloudLook& place = look.clouds[i];
        GameObject& cloud =
            engine.CreateObject("Cloud " + std::to_string(i + 1), &root.transform());
        cloud.SetLayer(look.cloudLayer);
        // The puffs are children of the cloud, so its place and scale apply to the whole group: at
        // x = 5 with scale 2, a puff at x = 1 lands at x = 7.
        cloud.transform().SetLocalPosition(Vector3(place.position));
        cloud.transform().SetLocalScale({place.scale, place.scale, 1});
        for (const Settings::SpriteLook& puff : look.cloudPuffs) {
            // The layer is set on each puff as well as on the cloud, since the puffs carry the
            // sprites.
            art.AddSprite(engine, cloud.transform(), puff, look.sortingLayer)
                .gameObject()
                .SetLayer(look.cloudLayer);
        }
    }
    return root;
}

}  // namespace

// The outline is in the owner's local space, as both meshes hang below the owner. Each call adds
// two new objects and removes none, so call it once for an outline.
void BuildGroundMeshes(Engine& engine, Transform& owner, const std::vector<Vector2>& outline,
                       GameArt& art, const Settings::GroundLook& look) {
    auto body = Mesh::Create();
    for (const Vector2& p : outline) {
        body->vertices.push_back(Vector3(p));
        // Using the position as the texture coordinate keeps the pattern's size the same however
        // large the outline is.
        body->uv.push_back(p);
    }
    body->triangles = engine::Triangulator::Triangles(outline);
    AddMeshObject(engine, owner, "TexturedGround", body, art.Material(look.bodyMaterial),
                  look.sortingLayer, look.sortingOrder);
    // One sorting step above the body, so the band covers the body's upper edge.
    AddMeshObject(engine, owner, "GroundTop", BandMesh(outline, look),
                  art.Material(look.bandMaterial), look.sortingLayer, look.sortingOrder + 1);
}

void TextureGround(Engine& engine, engine::Shape2D& shape, GameArt& art,
                   const Settings::GroundLook& look) {
    BuildGroundMeshes(engine, shape.transform(), shape.vertices(), art, look);
    // The body mesh now stands in for the fill; a visible fill would still be drawn on the same
    // area.
    shape.fillColor = engine::Color::Clear();
}

engine::Template GroundExtensionTemplate(std::string name, std::shared_ptr<GameArt> art,
                                         Settings::GroundLook ground,
                                         Settings::GroundExtensionLook strip) {
    return {name, [art, ground, strip, name](Engine& engine, Transform* parent) -> GameObject& {
                GameObject& root = engine.CreateObject(name, parent);
                root.AddComponent<GroundExtension>();
                auto& shape = root.AddComponent<engine::Shape2D>();
                // The top edge lies at y = 0, so the object's position sets the ground level. The
                // default strip is 440 wide and 30 deep.
                shape.SetVertices({{strip.left, 0},
                                   {strip.right, 0},
                                   {strip.right, -strip.depth},
                                   {strip.left, -strip.depth}});
                shape.SetSortingLayerName(ground.sortingLayer);
                shape.sortingOrder = ground.sortingOrder;
                return root;
            }};
}

engine::Template BackdropTemplate(std::string name, std::shared_ptr<GameArt> art,
                                  Settings::BackdropLook look) {
    // The captured pointer keeps the art alive for as long as the template exists, so the builder
    // can run at any later time.
    return {name, [art, look, name](Engine& engine, Transform* parent) -> GameObject& {
                return BuildBackdrop(engine, parent, name, *art, look);
            }};
}

}  // namespace Reachling
