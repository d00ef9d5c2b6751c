#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/levels/GroundLook.h"

namespace engine {
class Engine;
class Shape2D;
class Transform;
}  // namespace engine

namespace Reachling {

class GameArt;

// Draws a ground outline (in `owner`'s local space, either winding) as children of `owner`:
// "TexturedGround", the textured body, and "GroundTop", the band along its upward edges.
void BuildGroundMeshes(engine::Engine& engine, engine::Transform& owner,
                       const std::vector<engine::Vector2>& outline, GameArt& art,
                       const Settings::GroundLook& look);

// Textures the ground shape: builds its meshes from the shape's outline and clears the shape's
// own flat fill. Level grounds drawn as 2D shapes take their look this way.
void TextureGround(engine::Engine& engine, engine::Shape2D& shape, GameArt& art,
                   const Settings::GroundLook& look);

// The ground strip below a level: a GroundExtension with a wide rectangular 2D shape, its top
// edge at the strip's origin, textured with the ground look.
engine::Template GroundExtensionTemplate(std::string name, std::shared_ptr<GameArt> art,
                                         Settings::GroundLook ground,
                                         Settings::GroundExtensionLook strip);

// The backdrop behind the levels: sky, sun, rows of hills and clouds, on the backdrop's
// sorting layer.
engine::Template BackdropTemplate(std::string name, std::shared_ptr<GameArt> art,
                                  Settings::BackdropLook look);

}  // namespace Reachling
