/*
 * Builds a shared material with the default shader name and the given texture, scale, offset and
 * tint, taking over the texture pointer passed in.
 */
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> Material::Textured(std::shared_ptr<Texture> texture, Vector2 scale,
                                             Vector2 offset, Color tint) {
    auto material = Create();
    material->mainTexture = std::move(texture);
    material->mainTextureScale = scale;
    material->mainTextureOffset = offset;
    material->color = tint;
    return material;
}

}  // namespace engine
