#pragma once

#include <memory>
#include <string>

#include "../GameFixture.h"
#include "engine/core/AssetFaults.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "game/character/DefaultCharacterTemplate.h"
#include "game/character/SnakeMotor.h"
#include "game/character/SnakeRenderer.h"
#include "game/characters/CharacterCatalogue.h"
#include "game/core/GameArt.h"

namespace Reachling::testing {

// The game fixture playing the shipped characters of the catalogue, built from their files.
class ShippedCharacterFixture : public GameFixture {
protected:
    ShippedCharacterFixture() {
        engine::AssetFaults::Clear();
        engine.Module<engine::PhysicsWorld2D>().layerNames().SetName(kSnakeLayer, "Snake");
        auto& library = engine.Module<engine::TemplateLibrary>();
        library.Add(SnakePointTemplate("TestPoint"));
        RegisterCatalogueCharacters(library, std::make_shared<GameArt>(REACHLING_ASSETS_DIR),
                                    snakeSettings, "TestPoint");
    }
    ~ShippedCharacterFixture() override { engine::AssetFaults::Clear(); }

    // On the first level (index 0) a miss pulls the body back for another throw.
    Snake& Play(const std::string& name, int levelIndex = 1) {
        snakes->defaultSnake.name = name;
        // Flat ground to x = 3, a drop of 1 there, and the target at x = 7 below.
        levelShape = {{0, 0}, {{{{3, 0}, {3, -1}}, {7, -1}}}};
        BuildLevel("TestLevel", levelIndex);
        character = levels->mainSnake.Get();
        EXPECT_NE(character, nullptr) << name;
        EXPECT_FALSE(engine::AssetFaults::any()) << engine::AssetFaults::first();
        return *character;
    }
    SnakeRenderer& Renderer() const { return *character->snakeRenderer; }
    SnakeMotor& Motor() const { return *character->snakeMotor; }

    Snake* character = nullptr;
};

}  // namespace Reachling::testing
