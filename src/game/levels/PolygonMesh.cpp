/*
 * Turns an outline into a mesh and brings the object's filter, renderer and collider in line with
 * the flags. Both MakeMesh forms and SaveMesh run through Build, which triangulates, then calls
 * ShowMesh or strips the drawing components, and finally matches the collider. Start builds
 * nothing; it only puts a saved mesh on show, so other meshes need an explicit MakeMesh call.
 */
#include "game/levels/PolygonMesh.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/shapes/Triangulator.h"

namespace Reachling {

using engine::Vector2;
using engine::Vector3;

namespace {

// A flat outline has no extent along one axis; its coordinates there stay 0 rather than
// becoming NaN.
float Share(float offset, float extent) {
    return extent > 0 ? offset / extent : 0;
}

void MapUvs(engine::Mesh& mesh, PolygonMesh::UVType type) {
    // Needs current bounds, which is why Build recalculates them before ShowMesh. For bounds from
    // (2, 1) with size (4, 2), the vertex (3, 2) maps to (1, 1) with repeat and to (0.25, 0.5)
    // with fit.
    Vector3 lo = mesh.bounds().min();
    Vector3 size = mesh.bounds().size();
    mesh.uv.clear();
    mesh.uv.reserve(mesh.vertices.size());
    for (const Vector3& v : mesh.vertices) {
        Vector2 offset{v.x - lo.x, v.y - lo.y};
        if (type == PolygonMesh::UVType::repeat) {
            mesh.uv.push_back(offset);
        } else {
            mesh.uv.push_back({Share(offset.x, size.x), Share(offset.y, size.y)});
        }
    }
    mesh.MarkChanged();
}

std::shared_ptr<engine::Material> SpritesDefault(engine::Color color) {
    auto material = engine::Material::Create("Sprites/Default");
    material->color = color;
    return material;
}

}  // namespace

void PolygonMesh::MakeMesh() {
    Build(nullptr);
}

void PolygonMesh::MakeMesh(std::shared_ptr<engine::Material> mat) {
    Build(std::move(mat));
}

void PolygonMesh::Build(std::shared_ptr<engine::Material> mat) {
    // A new mesh each time, so one already kept in `savedMesh` is not altered by a later build.
    mesh = engine::Mesh::Create();
    triangles.clear();

    // Same order and count as `vertices`, so the triangle indices found on the flat copy also fit
    // the mesh's 3D vertices.
    std::vector<Vector2> outline;
    outline.reserve(vertices.size());
    for (const Vector3& v : vertices) {
        outline.push_back(v.xy());
    }
    mesh->vertices = vertices;
    engine::Triangulator::Reused().Triangulate(outline, mesh->triangles);
    mesh->RecalculateBounds();

    if (generateMesh) {
        ShowMesh(std::move(mat));
    } else {
        engine::Engine& e = engine();
        e.DestroyImmediate(GetComponent<engine::MeshFilter>());
        e.DestroyImmediate(GetComponent<engine::MeshRenderer>());
    }
    // Runs whether or not the mesh is shown, so an object can have a collider without any drawing.
    MatchCollider(outline);
}

void PolygonMesh::ShowMesh(std::shared_ptr<engine::Material> mat) {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) {
        filter = &gameObject().AddComponent<engine::MeshFilter>();
    }
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        renderer = &gameObject().AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(mat ? std::move(mat) : SpritesDefault(color));
        renderer->SetSortingLayerID(sortLayerID);
        renderer->sortingOrder = sortLayerOrder;
    }
    // Applies to a renderer kept from an earlier build too, which is how a changed `color` reaches
    // it.
    if (const auto& material = renderer->sharedMaterial()) {
        material->color = color;
    }
    filter->mesh = mesh;
    // The filter holds the same mesh object, so coordinates written after the assignment still
    // belong to what it shows. A build without `generateMesh` skips this mapping.
    MapUvs(*mesh, uvType);
}

void PolygonMesh::MatchCollider(const std::vector<Vector2>& outline) {
    auto* collider = GetComponent<engine::PolygonCollider2D>();
    if (!generateCollider) {
        engine().DestroyImmediate(collider);
        return;
    }
    if (!collider) {
        collider = &gameObject().AddComponent<engine::PolygonCollider2D>();
    }
    collider->SetPoints(outline);
}

void PolygonMesh::SaveMesh() {
    MakeMesh();
    savedMesh = mesh;
    std::string owner = gameObject().name();
    if (const engine::Transform* parent = transform().parent()) {
        owner = parent->gameObject().name() + "_" + owner;
    }
    // An object "Ground" with index 42 under a parent "Hill" gives
    // "Assets/Meshes/Hill_Ground42.asset"; without a parent the name starts at "Ground".
    savedMeshPath = "Assets/Meshes/" + owner + std::to_string(gameObject().id().index) + ".asset";
}

void PolygonMesh::Start() {
    if (!bypass) {
        return;
    }
    auto* filter = GetComponent<engine::MeshFilter>();
    if (filter && savedMesh) {
        filter->mesh = savedMesh;
    }
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
        renderer->SetSharedMaterial(SpritesDefault(color));
    }
}

}  // namespace Reachling
