#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A texture (or plain colour when there is none) over the element's rectangle, showing the
// part `uvRect` of it: texture coordinates 0..1 from the bottom-left.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect = {0, 0, 1, 1};

protected:
    void BuildMesh(const Rect& rect, float pixelsPerUnit, UiMesh& mesh) override;
    bool ChangedSinceBuild(float pixelsPerUnit) const override;

private:
    const Texture* builtTexture_ = nullptr;
    Rect builtUv_;
};

}  // namespace engine
