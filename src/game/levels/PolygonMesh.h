#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace Reachling {

// A filled polygon drawn as a textured mesh: the outline is triangulated, given texture
// coordinates and drawn by a mesh renderer on this object with a material, a colour and a
// sorting position. Optionally it also gives the object a 2D polygon collider of the outline.
class PolygonMesh : public engine::Component {
public:
    enum class UVType {
        fit = 0,     // the texture stretched once over the mesh's bounds
        repeat = 1,  // one texture repeat per local unit, from the bounds' minimum
    };

    int sortLayerOrder = 0;
    int sortLayerID = 0;
    engine::Color color = engine::Color::White();
    bool generateMesh = false;
    bool generateCollider = false;
    // The outline in this object's local space, in order, either winding.
    std::vector<engine::Vector3> vertices;
    // Emptied at every build: the triangles go straight into the mesh.
    std::vector<int> triangles;
    UVType uvType = UVType::fit;
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Mesh> savedMesh;
    std::string savedMeshPath;
    // The outline in world space when the shape was converted; kept for reference only.
    std::vector<engine::Vector3> worldVertices;
    // Show `savedMesh` instead of building a mesh.
    bool bypass = false;

    void CleanVertices() { vertices.clear(); }

    // Builds a new `mesh` from `vertices` (fewer than three points give a mesh without
    // triangles). With `generateMesh` the object gets a mesh filter showing it and, the first
    // time, a mesh renderer with a "Sprites/Default" material of its own and the sorting
    // given here; later builds keep the renderer's material and sorting and only recolour the
    // material with `color`. Without `generateMesh` any mesh filter and renderer go. The
    // polygon collider is added, updated or removed to match `generateCollider`.
    void MakeMesh();
    // As MakeMesh(), but a renderer added now shares `mat` (a null `mat` acts as MakeMesh()).
    // Recolouring changes `mat` for everyone who holds it.
    void MakeMesh(std::shared_ptr<engine::Material> mat);

    // Builds the mesh and keeps it as `savedMesh`, with the asset path it would be saved to.
    // Nothing is written to storage.
    void SaveMesh();

    // A bypassing mesh shows `savedMesh` (when set and the object has a mesh filter) and its
    // renderer gets a fresh "Sprites/Default" material coloured `color`.
    void Start() override;

private:
    void Build(std::shared_ptr<engine::Material> mat);
    void ShowMesh(std::shared_ptr<engine::Material> mat);
    void MatchCollider(const std::vector<engine::Vector2>& outline);
};

}  // namespace Reachling
