#pragma once

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/core/Accessible.h"

namespace Reachling {

namespace Settings {
struct SnakeSettings;
}
class Snake;

// Owns the main character instance: creates it from the chosen character on demand,
// replaces or drops it, and holds an optional secondary instance.
class SnakeManager : public Accessible<SnakeManager> {
public:
    const Settings::SnakeSettings* settings = nullptr;
    engine::Ref<Snake> mainSnake;
    engine::Ref<Snake> secondarySnake;
    // The character to create; the store sets it when the player chooses one.
    engine::TemplateRef defaultSnake;

    // The main instance, created first if there is none.
    Snake* MainSnake();
    Snake* NewMainSnake();
    void Reset();
    void ResetMainSnakeReference();
    void SetNewMainSnake(Snake* _newMainSnake) { mainSnake = _newMainSnake; }
    void SetNewSecondarySnake(Snake* _newSecondarySnake) { secondarySnake = _newSecondarySnake; }
    Snake* SecondarySnake() const { return secondarySnake.Get(); }
    void ReplaceMainSnakeWithSecondarySnake();

    void Awake() override;
};

}  // namespace Reachling
