/*
 * Turns JSON into particle settings through one ReadSetting overload per type. The overload for
 * the whole settings object hands each field to the reader, which comes back to the overloads here
 * for ranges, bursts, gradients and curves. Gradients and curves are first read as lists of keys,
 * and both key types share ReadKeyPair. A false result means failure and is passed straight up.
 */
#include "engine/render/ParticleSettingsReader.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

// Reads [time, value] into a key with a `time` and the member `value`.
template <class Key, class Value>
bool ReadKeyPair(const nlohmann::json& json, Key& key, Value Key::*value, SettingsReader& reader) {
    // Exactly two elements are required, so the indexing below stays within the array.
    if (!json.is_array() || json.size() != 2) {
        return reader.Fail("[time, value]", json);
    }
    // The time is read first; if it fails, the value is not attempted.
    return reader.ReadElement(json[0], 0, key.time) && reader.ReadElement(json[1], 1, key.*value);
}

// The name of a preset that particle settings start from.
struct Preset {
    bool confetti = false;
};

// The comparison also fails for numbers, objects and other JSON types, so they get the same
// message as an unknown name.
bool ReadSetting(const nlohmann::json& json, Preset& value, SettingsReader& reader) {
    if (json != "confetti") {
        return reader.Fail("\"confetti\"", json);
    }
    value.confetti = true;
    return true;
}

}  // namespace

bool ReadSetting(const nlohmann::json& json, ColorGradient::Key& value, SettingsReader& reader) {
    return ReadKeyPair(json, value, &ColorGradient::Key::color, reader);
}

bool ReadSetting(const nlohmann::json& json, FloatCurve::Key& value, SettingsReader& reader) {
    return ReadKeyPair(json, value, &FloatCurve::Key::value, reader);
}

bool ReadSetting(const nlohmann::json& json, FloatRange& value, SettingsReader& reader) {
    if (json.is_number()) {
        if (!reader.Read(json, value.min)) {
            return false;
        }
        // A single number such as 3 becomes the range 3 to 3, which FloatRange::Pick returns
        // without a random draw.
        value.max = value.min;
        return true;
    }
    if (json.is_array() && json.size() == 2) {
        // The ends are stored as written, without checking their order. If the second one fails,
        // min has already been changed.
        return reader.ReadElement(json[0], 0, value.min) &&
               reader.ReadElement(json[1], 1, value.max);
    }
    return reader.Fail("a number or [min, max]", json);
}

bool ReadSetting(const nlohmann::json& json, ParticleBurst& value, SettingsReader& reader) {
    return reader.ReadObject(json, [&value](auto& fields) {
        fields("time", value.time);
        fields("count", value.count);
        fields("cycles", value.cycles);
        fields("interval", value.interval);
    });
}

bool ReadSetting(const nlohmann::json& json, ColorGradient& value, SettingsReader& reader) {
    // Keys are collected in a local list, so a bad key leaves the previous gradient in place.
    std::vector<ColorGradient::Key> keys;
    if (!reader.Read(json, keys)) {
        return false;
    }
    value = ColorGradient(std::move(keys));
    return true;
}

bool ReadSetting(const nlohmann::json& json, FloatCurve& value, SettingsReader& reader) {
    // As with gradients, the curve is replaced only once its whole list has been read.
    std::vector<FloatCurve::Key> keys;
    if (!reader.Read(json, keys)) {
        return false;
    }
    value = FloatCurve(std::move(keys));
    return true;
}

bool ReadSetting(const nlohmann::json& json, ParticleSettings& value, SettingsReader& reader) {
    Preset preset;
    // The preset has to be applied before the other fields are read, wherever it stands in the
    // object; applied later, it would wipe out their values. With {"drag": 2, "preset":
    // "confetti"} the result is confetti with a drag of 2.
    if (json.is_object() && json.contains("preset")) {
        if (!reader.ReadField(json["preset"], "preset", preset)) {
            return false;
        }
        value = ParticleSettings::Confetti();
    }
    return reader.ReadObject(json, [&value, &preset](auto& fields) {
        // Reading the preset again only sets the same flag; the value was already replaced above.
        fields("preset", preset);
        fields("duration", value.duration);
        fields("looping", value.looping);
        fields("playOnAwake", value.playOnAwake);
        fields("startLifetime", value.startLifetime);
        fields("startSpeed", value.startSpeed);
        fields("startSize", value.startSize);
        fields("startRotation", value.startRotation);
        fields("angularVelocity", value.angularVelocity);
        fields("startColor", value.startColor);
        fields("startColors", value.startColors);
        fields("gravity", value.gravity);
        fields("drag", value.drag);
        fields("simulationSpeed", value.simulationSpeed);
        fields("maxParticles", value.maxParticles);
        fields("simulationSpace", value.simulationSpace);
        fields("rateOverTime", value.rateOverTime);
        fields("bursts", value.bursts);
        fields("shape", value.shape);
        fields("shapeAngle", value.shapeAngle);
        fields("shapeRadius", value.shapeRadius);
        fields("emitFromEdge", value.emitFromEdge);
        fields("colorOverLifetime", value.colorOverLifetime);
        fields("sizeOverLifetime", value.sizeOverLifetime);
        fields("aspect", value.aspect);
    });
}

}  // namespace engine
