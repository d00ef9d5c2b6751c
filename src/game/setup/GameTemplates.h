#pragma once

#include <string>

namespace engine {
class TemplateLibrary;
}

namespace Reachling {

// The names the game's templates are registered under; settings and level files use them.
namespace TemplateNames {
inline constexpr const char* kDefaultSnake = "DefaultSnake";
inline constexpr const char* kSnakePoint = "SnakePoint";
inline constexpr const char* kSmallTarget = "SmallTarget";
inline constexpr const char* kMediumTarget = "MediumTarget";
inline constexpr const char* kWideTarget = "WideTarget";
inline constexpr const char* kTargetDestination = "TargetDestination";
inline constexpr const char* kMovingTargetBase = "MovingTargetBase";
inline constexpr const char* kAdditionalCameraTarget = "AdditionalCameraTarget";
inline constexpr const char* kBossTargetPoint = "BossTargetPoint";
inline constexpr const char* kBoss = "Boss";
inline constexpr const char* kFinishFlag = "FinishFlag";
inline constexpr const char* kGroundExtension = "GroundExtension";
inline constexpr const char* kBackdrop = "Backdrop";
}  // namespace TemplateNames

// Registers the game's templates (the default character and its body point, every other
// character of the catalogue, the three targets and their markers, the boss, the finish flag, the
// ground strip and the backdrop) with their looks read from the settings files under `assetsDir`,
// and names the running engine's physics layers they use (settings/physics_layers.json). A settings
// file that does not load is logged and its template keeps the record's defaults. The character
// reads the engine's GameSettings, which must be loaded before one is built.
void RegisterGameTemplates(engine::TemplateLibrary& library, const std::string& assetsDir);

}  // namespace Reachling
