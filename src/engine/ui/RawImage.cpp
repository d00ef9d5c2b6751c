/*
 * Emits one textured quad and remembers its texture and UV rectangle, so a later change to either
 * shows.
 */
#include "engine/ui/RawImage.h"

namespace engine {

bool RawImage::ChangedSinceBuild(float) const {
    return texture.get() != builtTexture_ || uvRect != builtUv_;
}

void RawImage::BuildMesh(const Rect& rect, float, UiMesh& mesh) {
    builtTexture_ = texture.get();
    builtUv_ = uvRect;
    mesh.BeginPart(builtTexture_);
    mesh.AddQuad(rect, uvRect);
}

}  // namespace engine
