#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/Renderer.h"

namespace engine {

class VectorLineCanvas;

enum class LineType {
    Continuous,  // one line through every point in order
    Discrete,    // points in pairs, each pair its own segment
};

// A line through a list of 2D points with a width, joins and a material, drawn on the shared
// VectorLineCanvas. The triangles are built by Draw() and shown every frame until the next
// Draw(), so after changing the points (or width, joins, texture settings) call Draw() again.
// The colour and the material are read every frame and need no redraw. Rebuilding a line
// whose point count has not grown allocates nothing.
class VectorLine : public Renderer {
public:
    // Creates an object named `name` on the shared canvas holding a new line. Nothing shows
    // until its first Draw().
    static VectorLine& Create(std::string name, std::vector<Vector2> points, float width,
                              LineType type = LineType::Continuous,
                              LineJoin joins = LineJoin::Fill);
    // Destroys the line's object (at the end of the frame) if it is still alive, and clears
    // the handle.
    static void Destroy(Ref<VectorLine>& line);

    // World units on a world-space canvas, screen pixels on a screen-space one.
    std::vector<Vector2> points;
    float lineWidth = 1;
    LineType lineType = LineType::Continuous;
    LineJoin joins = LineJoin::Fill;
    // Discrete lines: how far apart one segment's end and the next one's start may be and
    // still be joined.
    float maxWeldDistance = 0;
    // On: the texture runs on along the whole line, repeating every 1 / textureScale units.
    // Off: it is stretched over each segment.
    bool continuousTexture = false;
    float textureScale = 1;
    // Multiplies the material's colour.
    Color color = Color::White();
    // Draw with this renderer's own sorting layer and order instead of the canvas's.
    bool overrideSorting = false;

    // Rebuilds the triangles from the current points and settings.
    void Draw();
    // Makes room for `count` points, so that a line growing to that many redraws without
    // allocating.
    void Reserve(size_t count);
    // Length along the line as of the last Draw().
    float length() const { return geometry_.length(); }
    // The triangles of the last Draw(), before colour and material are applied.
    const LineMesh& mesh() const { return mesh_; }
    // The canvas the line draws on; null if it is gone or the line was made without one.
    VectorLineCanvas* canvas() const;

    Bounds bounds() const override;
    void Draw(DrawList& list) override;
    void Awake() override;

private:
    Ref<VectorLineCanvas> canvas_;
    LineGeometry geometry_;
    LineMesh mesh_;
};

}  // namespace engine
