/*
 * Keeps track of the main character and replaces it on request. MainSnake creates one only when
 * the reference is empty, so the methods that destroy the old object also clear or reassign the
 * reference.
 */
#include "game/character/SnakeManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/character/Snake.h"
#include "game/character/SnakeRenderer.h"
#include "game/character/SnakeSettings.h"

namespace Reachling {

void SnakeManager::Awake() {
    Accessible<SnakeManager>::Awake();
    mainSnake = engine().FindObjectOfType<Snake>();
    // A test character named in the settings takes the place of the default one.
    if (settings && !settings->testCharacter.empty()) {
        defaultSnake = settings->testCharacter;
    }
}

Snake* SnakeManager::MainSnake() {
    if (Snake* snake = mainSnake.Get()) {
        return snake;
    }
    return NewMainSnake();
}

Snake* SnakeManager::NewMainSnake() {
    if (Snake* old = mainSnake.Get()) {
        engine().Destroy(&old->gameObject());
    }
    // Cleared before the template is looked up, so a failed creation leaves no main character.
    mainSnake = nullptr;
    const engine::Template* source = defaultSnake.Resolve();
    if (!source) {
        engine::Log::Error("No character to create: the default character is not set", this);
        return nullptr;
    }
    engine::GameObject* created = engine::Instantiate(*source);
    mainSnake = created ? created->GetComponent<Snake>() : nullptr;
    return mainSnake.Get();
}

void SnakeManager::Reset() {
    if (Snake* snake = mainSnake.Get()) {
        engine().Destroy(&snake->gameObject());
    }
    mainSnake = nullptr;
}

void SnakeManager::ResetMainSnakeReference() {
    if (Snake* snake = mainSnake.Get()) {
        if (snake->snakeRenderer) {
            // The renderer's lines are removed explicitly here, before its object is destroyed;
            // Reset does not do this.
            snake->snakeRenderer->DestroyVectorLines();
        }
        engine().Destroy(&snake->gameObject());
    }
    mainSnake = nullptr;
}

void SnakeManager::ReplaceMainSnakeWithSecondarySnake() {
    if (Snake* snake = mainSnake.Get()) {
        engine().Destroy(&snake->gameObject());
    }
    // Without a secondary character this leaves the reference empty, and the next MainSnake call
    // creates a new one.
    mainSnake = secondarySnake;
    secondarySnake = nullptr;
}

}  // namespace Reachling
