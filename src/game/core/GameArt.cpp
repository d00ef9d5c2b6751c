/*
 * Builds drawable objects from look records: a look's texture file leads to a shared texture, then
 * to a material or sprite, and then to a child object that carries the renderer. Two maps hold
 * what is shared: textures_ by file name or by a combined key for an overlaid pair, and sprites_
 * by texture file, region and pivot. Materials are made anew on each call, though their textures
 * are shared.
 */
#include "game/core/GameArt.h"

#include <vector>

#include "engine/anim/SkeletonSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace Reachling {

using engine::Vector2;
using engine::Vector3;

std::string GameArt::Path(std::string_view relative) const {
    return assetsDir_ + "/" + std::string(relative);
}

std::shared_ptr<engine::Texture> GameArt::Texture(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) {
        return it->second;
    }
    std::shared_ptr<engine::Texture> texture =
        engine::ProceduralTexture::Load(Path("textures/" + file));
    // A null result is stored too, so a description that failed to load is not tried again by this
    // object.
    textures_[file] = texture;
    return texture;
}

std::shared_ptr<engine::Texture> GameArt::Texture(const std::string& file,
                                                  const std::string& overlay) {
    std::shared_ptr<engine::Texture> base = Texture(file);
    std::shared_ptr<engine::Texture> top = overlay.empty() ? nullptr : Texture(overlay);
    if (!base || !top) {
        return base;
    }
    // Combined textures share the map with plain ones under a joined key. The order of the names
    // matters, because the result takes its size, wrap and filter from the base.
    std::string key = file + " * " + overlay;
    if (auto it = textures_.find(key); it != textures_.end()) {
        return it->second;
    }
    // Channel by channel, as the colours multiply, straight on the bytes.
    const std::vector<uint8_t>& from = base->pixels();
    const std::vector<uint8_t>& over = top->pixels();
    std::vector<uint8_t> rgba(from.size());
    size_t at = 0;
    // Each base pixel picks one overlay pixel without blending. With a base 64 high and an overlay
    // 4 high, y = 20 reads overlay row 20 * 4 / 64 = 1. The multiplication comes first because y /
    // height alone would be 0 in integers.
    for (int y = 0; y < base->height(); ++y) {
        auto row = static_cast<size_t>(y * top->height() / base->height()) *
                   static_cast<size_t>(top->width());
        for (int x = 0; x < base->width(); ++x, at += 4) {
            size_t tx = (row + static_cast<size_t>(x * top->width() / base->width())) * 4;
            for (size_t c = 0; c < 4; ++c) {
                // Alpha is multiplied like the colours: 128 over 128 is about 0.5 * 0.5, which
                // gives a byte near 64.
                rgba[at + c] = engine::ToByte(from[at + c] / 255.0f * (over[tx + c] / 255.0f));
            }
        }
    }
    auto combined = engine::Texture::FromPixels(base->width(), base->height(), std::move(rgba));
    combined->wrap = base->wrap;
    combined->filter = base->filter;
    combined->name = key;
    textures_[key] = combined;
    return combined;
}

std::shared_ptr<engine::Material> GameArt::Material(const Settings::MaterialLook& look) {
    auto material = engine::Material::Create();
    if (!look.texture.empty()) {
        material->mainTexture = Texture(look.texture, look.overlay);
    }
    material->mainTextureScale = look.textureScale;
    material->mainTextureOffset = look.textureOffset;
    material->color = look.color;
    return material;
}

std::shared_ptr<engine::Sprite> GameArt::Sprite(const Settings::SpriteLook& look) {
    auto byTexture = sprites_.find(look.texture);
    if (byTexture == sprites_.end()) {
        byTexture = sprites_.emplace(look.texture, std::vector<SharedSprite>{}).first;
    }
    // Regions and pivots must be equal for a sprite to be shared; size, colour and rotation play
    // no part because AddSprite applies them to the object.
    for (const SharedSprite& shared : byTexture->second) {
        if (shared.regionMin == look.regionMin && shared.regionMax == look.regionMax &&
            shared.pivot == look.pivot) {
            return shared.sprite;
        }
    }
    std::shared_ptr<engine::Texture> texture =
        look.texture.empty() ? nullptr : Texture(look.texture);
    std::shared_ptr<engine::Sprite> sprite;
    // Both an empty texture name and a failed load end in a plain one-unit square, which is then
    // shared like any other sprite.
    if (!texture) {
        sprite = engine::Sprite::Solid({1, 1}, look.pivot);
    } else {
        auto w = static_cast<float>(texture->width());
        auto h = static_cast<float>(texture->height());
        engine::Rect region{look.regionMin.x * w, look.regionMin.y * h,
                            (look.regionMax.x - look.regionMin.x) * w,
                            (look.regionMax.y - look.regionMin.y) * h};
        // Passing the region's pixel width as pixels per unit makes the sprite one unit wide. The
        // left half of a 256 by 64 texture is a 128 by 64 region, so the sprite measures 1 by 0.5
        // units.
        sprite = engine::Sprite::Create(texture, region, look.pivot, region.width);
    }
    byTexture->second.push_back({look.regionMin, look.regionMax, look.pivot, sprite});
    return sprite;
}

engine::SpriteRenderer& GameArt::AddSprite(engine::Engine& engine, engine::Transform& parent,
                                           const Settings::SpriteLook& look,
                                           std::string_view sortingLayer) {
    engine::GameObject& object = engine.CreateObject(look.name, &parent);
    engine::Transform& transform = object.transform();
    transform.SetLocalPosition(Vector3(look.position));
    transform.SetLocalRotation(engine::Quaternion::Euler(0, 0, look.rotation));
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = Sprite(look);
    // The sprite is one unit across; its height keeps the region's shape.
    Vector2 natural = renderer.sprite->size();
    // Dividing by the natural size makes the look's size hold in world units under an unscaled
    // parent: a size of 3 by 1 on a 1 by 0.5 sprite gives a scale of 3 by 2.
    transform.SetLocalScale({look.size.x / natural.x, look.size.y / natural.y, 1});
    renderer.color = look.color;
    renderer.SetSortingLayerName(sortingLayer);
    renderer.sortingOrder = look.sortingOrder;
    return renderer;
}

engine::ParticleSystem& GameArt::AddParticles(engine::Engine& engine, engine::Transform& parent,
                                              const Settings::ParticleLook& look,
                                              std::string_view sortingLayer) {
    engine::GameObject& object = engine.CreateObject(look.name, &parent);
    object.transform().SetLocalPosition(Vector3(look.position));
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.settings = look.settings;
    particles.MakeRoom();
    if (!look.texture.empty()) {
        // Only the texture is set here, so the material keeps the default white tint, a scale of 1
        // and no overlay.
        particles.SetSharedMaterial(Material({.texture = look.texture}));
    }
    particles.SetSortingLayerName(look.sortingLayer.empty() ? sortingLayer
                                                            : std::string_view(look.sortingLayer));
    particles.sortingOrder = look.sortingOrder;
    return particles;
}

// Callable on a const object because the path buffer is mutable; calls on one GameArt therefore
// share that buffer and must not overlap.
std::shared_ptr<const engine::SkeletonData> GameArt::Skeleton(engine::Engine& engine,
                                                              const std::string& file) const {
    // The path is put together in one kept buffer: targets ask for their skeletons at every
    // level set-up.
    skeletonPath_.assign(assetsDir_).append("/skeletons/").append(file);
    return engine.Module<engine::SkeletonSystem>().Load(skeletonPath_);
}

}  // namespace Reachling
