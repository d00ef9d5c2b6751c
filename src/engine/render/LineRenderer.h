#pragma once

#include <vector>

#include "engine/render/LineGeometry.h"
#include "engine/render/Renderer.h"

namespace engine {

// A line through a list of positions whose width and colour blend from their start to their
// end values along its length. It is rebuilt every frame from the current values, so
// positions, widths and colours may change at any time; a warm line allocates nothing.
// Only x and y of the positions shape the line; it sorts at its object's z.
class LineRenderer : public Renderer {
public:
    // World positions when set; otherwise positions are local to the object's transform.
    bool useWorldSpace = true;
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();
    LineJoin join = LineJoin::Fill;
    // Stretch maps the material's texture once over the whole line; its texture scale then
    // sets how often it repeats.
    LineUvMode textureMode = LineUvMode::Stretch;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New positions start at the origin. Makes room to build a line this long.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (set) or give the origin (get).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    // Replaces every position.
    void SetPositions(const std::vector<Vector3>& positions);
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color color) { startColor = endColor = color; }

    // The triangles of the last frame's Draw, in world space, before the material is applied.
    const LineMesh& mesh() const { return mesh_; }

    Bounds bounds() const override;
    void Draw(DrawList& list) override;

private:
    void Rebuild();

    std::vector<Vector3> positions_;
    std::vector<Vector2> worldPoints_;
    LineGeometry geometry_;
    LineMesh mesh_;
};

}  // namespace engine
