/*
 * Feeds its positions through the line geometry on every draw and adds the resulting triangles to
 * the draw list. Positions are brought to world space first and then flattened to x and y, so the
 * object's scale moves the points but does not change the line's width. Bounds come straight from
 * the positions and widths, and so do not depend on an earlier draw.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Clamped before the cast, because a negative count would turn into a huge unsigned size.
    const auto points = static_cast<size_t>(std::max(0, count));
    positions_.resize(points);
    // Set up with its length, a line is first drawn without growing its buffers in play.
    worldPoints_.reserve(points);
    geometry_.Reserve(points);
    mesh_.Reserve(points);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) {
        positions_[static_cast<size_t>(index)] = position;
    }
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)]
                                                 : Vector3{};
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
    positions_.assign(positions.begin(), positions.end());
}

void LineRenderer::Rebuild() {
    worldPoints_.clear();
    for (const Vector3& p : positions_) {
        worldPoints_.push_back(useWorldSpace ? p.xy() : transform().TransformPoint(p).xy());
    }
    // The texture scale stays at 1 here; the material's own scale is applied later, when the mesh
    // is added to the list.
    const LineStyle style{
        .startWidth = startWidth,
        .endWidth = endWidth,
        .startColor = startColor,
        .endColor = endColor,
        .join = join,
        .uvMode = textureMode,
    };
    geometry_.Build(worldPoints_, style, mesh_);
}

Bounds LineRenderer::bounds() const {
    const float z = transform().position().z;
    if (positions_.empty()) {
        return {transform().position(), {}};
    }
    auto world = [&](Vector3 p) { return useWorldSpace ? p : transform().TransformPoint(p); };
    const Vector3 first = world(positions_.front());
    // Starts at the first position, so the box does not stretch to the world origin. z comes from
    // the object, as for sorting.
    Bounds box{{first.x, first.y, z}, {}};
    // Half the widest width around every position holds the line and its corners.
    const float reach = 0.5f * std::max(std::fabs(startWidth), std::fabs(endWidth));
    for (const Vector3& p : positions_) {
        const Vector3 w = world(p);
        box.Encapsulate({w.x - reach, w.y - reach, z});
        box.Encapsulate({w.x + reach, w.y + reach, z});
    }
    return box;
}

void LineRenderer::Draw(DrawList& list) {
    Rebuild();
    const Material* mat = sharedMaterial().get();
    // Handed to AddTo rather than put into the style, so mesh_ keeps the line's own colours.
    const Color tint = mat ? mat->color : Color::White();
    DrawItem item = MakeItem(mat ? mat->mainTexture.get() : nullptr);
    item.fringe = true;
    mesh_.AddTo(list, item, tint, mat);
}

}  // namespace engine
