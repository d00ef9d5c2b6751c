#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// One key of a Curve. Tangents are slopes (value per unit of time) on each side of the key.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const Keyframe&) const = default;
};

// An authored curve: keyframes joined by cubic Hermite segments. Used as the ease of a tween
// (normalised time to progress) and for any designer-made mapping of one value to another.
class Curve {
public:
    Curve() = default;
    // The keys are sorted by time.
    explicit Curve(std::vector<Keyframe> keys);

    // A straight line from (startTime, startValue) to (endTime, endValue).
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);

    // Adds a key, keeping the keys sorted by time; a key at an existing time comes after it.
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    // The value at `time`: before the first key the first key's value, after the last key the
    // last key's value, exactly a key's value at its time, and 0 for an empty curve.
    float Evaluate(float time) const;

    bool operator==(const Curve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

class SettingsReader;

// Settings hooks (see SettingsReader). A curve is an array of keys in increasing time order;
// a key is an object with "time" and "value" and optional "inTangent" and "outTangent"
// (numbers, tangents default to 0): [{"time": 0, "value": 0, "outTangent": 2}, ...].
bool ReadSetting(const nlohmann::json& json, Keyframe& key, SettingsReader& reader);
bool ReadSetting(const nlohmann::json& json, Curve& curve, SettingsReader& reader);

}  // namespace engine
