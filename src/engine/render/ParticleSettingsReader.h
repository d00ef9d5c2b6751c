#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Settings.h"
#include "engine/render/ParticleSettings.h"

// Settings hooks (see SettingsReader) so particle effects can be authored in settings files.
namespace engine {

inline constexpr EnumName<ParticleShape> kParticleShapeNames[] = {
    {ParticleShape::Cone, "cone"}, {ParticleShape::Circle, "circle"}};
inline const auto& SettingNames(ParticleShape) {
    return kParticleShapeNames;
}

inline constexpr EnumName<SimulationSpace> kSimulationSpaceNames[] = {
    {SimulationSpace::Local, "local"}, {SimulationSpace::World, "world"}};
inline const auto& SettingNames(SimulationSpace) {
    return kSimulationSpaceNames;
}

// One number (min and max alike) or [min, max].
bool ReadSetting(const nlohmann::json& json, FloatRange& value, SettingsReader& reader);
// {"time", "count", "cycles", "interval"}, each optional.
bool ReadSetting(const nlohmann::json& json, ParticleBurst& value, SettingsReader& reader);
// A key as [time, colour]; a gradient as a list of keys: [[0, "#FFFFFF"], [1, "#FFFFFF00"]].
bool ReadSetting(const nlohmann::json& json, ColorGradient::Key& value, SettingsReader& reader);
bool ReadSetting(const nlohmann::json& json, ColorGradient& value, SettingsReader& reader);
// A key as [time, value]; a curve as a list of keys: [[0, 1], [1, 0]].
bool ReadSetting(const nlohmann::json& json, FloatCurve::Key& value, SettingsReader& reader);
bool ReadSetting(const nlohmann::json& json, FloatCurve& value, SettingsReader& reader);
// An object keyed by the names of ParticleSettings' fields. "preset": "confetti" first
// replaces the whole value by that preset, so the other keys adjust it.
bool ReadSetting(const nlohmann::json& json, ParticleSettings& value, SettingsReader& reader);

}  // namespace engine
