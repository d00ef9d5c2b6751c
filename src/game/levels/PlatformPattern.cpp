/*
 * Builds and removes the textured child that stands in for a platform's flat shape.
 * GenerateTexture takes its outline from the shape on the object, GenerateTextureRuntime from the
 * caller, and both create the child through CreatePreview. `preview` and `d` describe the same
 * child and have to change together.
 */
#include "game/levels/PlatformPattern.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/shapes/Shape2D.h"
#include "game/levels/PolygonMesh.h"

namespace Reachling {

void PlatformPattern::GenerateTexture() {
    auto* shape = GetComponent<engine::Shape2D>();
    if (!shape) {
        return;
    }
    std::vector<engine::Vector3> outline;
    outline.reserve(shape->vertices().size());
    for (engine::Vector2 v : shape->vertices()) {
        outline.emplace_back(v.x, v.y, 0.0f);
    }
    if (preview) {
        if (d) {
            d->CleanVertices();
            d->vertices = std::move(outline);
            d->MakeMesh(groundMaterial);
        }
        return;
    }
    shape->fillColor = engine::Color::Clear();
    CreatePreview(outline, shape->sortingOrder, shape->sortingLayerID());
    // Destroyed only now, because the sorting values above are read from the shape.
    engine().DestroyImmediate(shape);
}

void PlatformPattern::HideTexture() {
    engine().DestroyImmediate(preview.Get());
    // Clearing both references makes the next GenerateTexture build a new child instead of
    // refreshing this one.
    preview = nullptr;
    d = nullptr;
    if (auto* shape = GetComponent<engine::Shape2D>()) {
        shape->fillColor = engine::Color::Black();
    }
}

void PlatformPattern::GenerateTextureRuntime(const std::vector<engine::Vector3>& pointsV3,
                                             int sortingOrder, int sortingID) {
    if (preview) {
        // The old child lives until the frame ends, but CreatePreview points `preview` and `d` at
        // the new one straight away.
        engine().Destroy(preview.Get());
    }
    CreatePreview(pointsV3, sortingOrder, sortingID);
}

void PlatformPattern::CreatePreview(const std::vector<engine::Vector3>& outline, int sortingOrder,
                                    int sortingID) {
    engine::GameObject& ground = engine().CreateObject("TexturedGround", &transform());
    // Unit scale and zero offset keep the outline, given in the platform's local space, exactly
    // over the platform.
    ground.transform().SetLocalScale(engine::Vector3::One());
    ground.transform().SetLocalPosition({});
    preview = &ground;

    auto& mesh = ground.AddComponent<PolygonMesh>();
    d = &mesh;
    mesh.CleanVertices();
    mesh.vertices = outline;
    mesh.sortLayerID = sortingID;
    mesh.generateMesh = true;
    // Behind the platform's own sorting, so anything drawn on top of the shape still is.
    mesh.sortLayerOrder = sortingOrder - 1;
    // MakeMesh writes this colour into groundMaterial itself, so it reaches every holder of that
    // material.
    mesh.color = engine::Color::White();
    // Ground comes in every size, so its texture repeats per world unit instead of being
    // stretched once over the outline.
    mesh.uvType = PolygonMesh::UVType::repeat;
    // Must come last: the sorting is read only when the build adds the renderer, so later changes
    // to those fields would not show.
    mesh.MakeMesh(groundMaterial);
}

}  // namespace Reachling
