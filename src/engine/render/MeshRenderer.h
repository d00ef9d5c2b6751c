#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object through the object's transform, with
// the material's colour, texture and texture scale and offset. Draws nothing without a filter,
// a mesh or triangles, or when the mesh has an index out of range.
class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void Draw(DrawList& list) override;

private:
    const MeshFilter* filter() const;
};

}  // namespace engine
