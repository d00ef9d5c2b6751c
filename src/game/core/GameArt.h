#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/core/SpriteLook.h"

namespace engine {
class Engine;
class Material;
class ParticleSystem;
struct SkeletonData;
class Sprite;
class SpriteRenderer;
class Texture;
class Transform;
}  // namespace engine

namespace Reachling {

// What the game's templates are drawn with: the assets folder, the textures described in it
// (each generated once and shared) and the objects built from the look records.
class GameArt {
public:
    explicit GameArt(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

    const std::string& assetsDir() const { return assetsDir_; }
    // `relative` ("characters/snake_settings.json") inside the assets folder.
    std::string Path(std::string_view relative) const;

    // The settings record in the file at `relative`; a file that does not load is logged and
    // leaves the record's defaults.
    template <class Record>
    Record LoadSettings(std::string_view relative) const {
        Record record;
        engine::LoadSettings(Path(relative), record);
        return record;
    }

    // The texture described in assets/textures/`file`, generated on first use; null (logged)
    // when the description does not load.
    std::shared_ptr<engine::Texture> Texture(const std::string& file);
    // The texture of `file` with `overlay`'s texture multiplied over it, made on first use;
    // just `file`'s texture when `overlay` is empty or does not load.
    std::shared_ptr<engine::Texture> Texture(const std::string& file, const std::string& overlay);
    // A new material from the look; a look without a texture gives an untextured one.
    std::shared_ptr<engine::Material> Material(const Settings::MaterialLook& look);
    // The sprite of the look, one world unit across at scale 1 so the object's scale sizes it;
    // made once and shared by every object drawn with the same part of the same texture.
    std::shared_ptr<engine::Sprite> Sprite(const Settings::SpriteLook& look);

    // A child of `parent` named after the look, placed, sized and tinted as it says, drawing
    // its sprite on `sortingLayer`.
    engine::SpriteRenderer& AddSprite(engine::Engine& engine, engine::Transform& parent,
                                      const Settings::SpriteLook& look,
                                      std::string_view sortingLayer);
    // A child of `parent` with the look's particle system; its own sorting layer wins over
    // `sortingLayer` when it names one.
    engine::ParticleSystem& AddParticles(engine::Engine& engine, engine::Transform& parent,
                                         const Settings::ParticleLook& look,
                                         std::string_view sortingLayer);
    // The skeleton in assets/skeletons/`file`, loaded once per engine; null (logged) when it
    // does not load.
    std::shared_ptr<const engine::SkeletonData> Skeleton(engine::Engine& engine,
                                                         const std::string& file) const;

private:
    struct SharedSprite {
        engine::Vector2 regionMin;
        engine::Vector2 regionMax;
        engine::Vector2 pivot;
        std::shared_ptr<engine::Sprite> sprite;
    };

    std::string assetsDir_;
    mutable std::string skeletonPath_;
    std::map<std::string, std::shared_ptr<engine::Texture>> textures_;
    // By texture file (empty for the plain rectangle), then by region and pivot.
    std::map<std::string, std::vector<SharedSprite>, std::less<>> sprites_;
};

}  // namespace Reachling
