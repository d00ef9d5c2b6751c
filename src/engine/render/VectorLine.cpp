/*
 * Keeps a line's triangles between rebuilds and submits them for drawing. The Draw() without
 * arguments turns points and settings into mesh_, while bounds() and Draw(DrawList&) read that
 * mesh and never the points, so edits stay unseen until a rebuild. Create() puts the object under
 * the shared canvas before adding the line, so that Awake() can find the canvas among its parents.
 */
#include "engine/render/VectorLine.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/VectorLineCanvas.h"

namespace engine {

VectorLine& VectorLine::Create(std::string name, std::vector<Vector2> points, float width,
                               LineType type, LineJoin joins) {
    Engine& engine = Engine::Current();
    VectorLineCanvas& canvas = VectorLineCanvas::Shared(engine);
    GameObject& object = engine.CreateObject(std::move(name), &canvas.transform());
    object.SetLayer(canvas.gameObject().layer());
    auto& line = object.AddComponent<VectorLine>();
    line.points = std::move(points);
    line.lineWidth = width;
    line.lineType = type;
    line.joins = joins;
    return line;
}

// The handle is cleared even when the line is already gone, so calling this twice does no harm.
void VectorLine::Destroy(Ref<VectorLine>& line) {
    if (VectorLine* alive = line.Get()) {
        alive->engine().Destroy(&alive->gameObject());
    }
    line = nullptr;
}

void VectorLine::Awake() {
    canvas_ = GetComponentInParent<VectorLineCanvas>();
}

VectorLineCanvas* VectorLine::canvas() const {
    return canvas_.Get();
}

void VectorLine::Reserve(size_t count) {
    points.reserve(count);
    geometry_.Reserve(count);
    mesh_.Reserve(count);
}

void VectorLine::Draw() {
    const LineStyle style{
        .startWidth = lineWidth,
        .endWidth = lineWidth,
        .join = joins,
        .maxWeldDistance = maxWeldDistance,
        .uvMode = continuousTexture ? LineUvMode::Continuous : LineUvMode::PerSegment,
        .textureScale = textureScale,
        .discrete = lineType == LineType::Discrete,
    };
    geometry_.Build(points, style, mesh_);
}

Bounds VectorLine::bounds() const {
    const float z = transform().position().z;
    if (mesh_.vertices.empty()) {
        return {transform().position(), {}};
    }
    // Starts at a real vertex, so the world origin is not pulled into the box. Vertices are 2D and
    // used as they are; the transform supplies only z.
    Bounds box{{mesh_.vertices.front().position.x, mesh_.vertices.front().position.y, z}, {}};
    for (const Vertex& v : mesh_.vertices) {
        box.Encapsulate({v.position.x, v.position.y, z});
    }
    return box;
}

void VectorLine::Draw(DrawList& list) {
    const Material* mat = sharedMaterial().get();
    const Color tint = mat ? color * mat->color : color;
    DrawItem item = MakeItem(mat ? mat->mainTexture.get() : nullptr);
    item.fringe = true;
    if (const VectorLineCanvas* c = canvas_.Get()) {
        item.space = c->space;
        item.layer = c->gameObject().layer();
        // Space and layer come from the canvas regardless; the override covers sorting alone.
        if (!overrideSorting) {
            item.sortingLayer = c->sortingLayerID();
            item.sortingOrder = c->sortingOrder;
        }
    }
    mesh_.AddTo(list, item, tint, mat);
}

}  // namespace engine
