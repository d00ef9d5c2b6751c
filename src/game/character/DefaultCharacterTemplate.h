#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Template.h"
#include "game/character/DefaultCharacterLook.h"
#include "game/character/SnakeSettings.h"

namespace Reachling {

class GameArt;
class Snake;

// Adds the character component (Snake or a behaviour derived from it) to a character's root.
using SnakeMaker = std::function<Snake&(engine::GameObject& root)>;

// Builds the default character's parts under a new root named `name`, with `makeSnake` adding
// its character component (Snake or a behaviour derived from it) first: one root carrying that,
// SnakeMotor, SnakeRenderer, SnakeController, SnakeEvents and SnakeSegmentPool, with the
// children head (its collider on the look's physics layer), eyes (the face sprites), body and
// tail. The body points come from the template named `pointTemplate`; every character built
// shares the snake settings record `settings`, which must outlive them.
engine::GameObject& BuildCharacterBody(engine::Engine& engine, engine::Transform* parent,
                                       const std::string& name, GameArt& art,
                                       const Settings::DefaultCharacterLook& look,
                                       const std::string& pointTemplate,
                                       const Settings::SnakeSettings& settings,
                                       const SnakeMaker& makeSnake);

// A body point: an empty object the motor stacks above the character and lays along the ground.
engine::Template SnakePointTemplate(std::string name);

}  // namespace Reachling
