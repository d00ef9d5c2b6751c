/*
 * Evaluates cubic segments between keys and reads such curves from JSON. Everything rests on keys_
 * being sorted by time: the constructor sorts, AddKey inserts in place, and Evaluate's binary
 * search depends on it. The JSON reader rejects keys out of order before the constructor could
 * quietly sort them.
 */
#include "engine/tween/Curve.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"

namespace engine {

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // A stable sort keeps keys that share a time in their given order, which decides the direction
    // of a jump there.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    // With both tangents equal to the chord's slope the cubic becomes a straight line. Equal times
    // get slope 0 instead of a division by zero.
    float slope = endTime != startTime ? (endValue - startValue) / (endTime - startTime) : 0;
    return Curve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

void Curve::AddKey(Keyframe key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float time, const Keyframe& k) { return time < k.time; });
    keys_.insert(at, key);
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // Here a.time <= time < b.time, so span is positive even among duplicate times, and at a
    // shared time the last key wins.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are per unit of time but s runs from 0 to 1, hence the factor span. From (0, 0) to
    // (2, 6) with slope 3, time 1 gives 0.75 + 3 - 0.75 = 3.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

namespace {

std::string FormatTime(float time) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(time));
    return text;
}

}  // namespace

bool ReadSetting(const nlohmann::json& json, Keyframe& key, SettingsReader& reader) {
    if (!json.is_object() || !json.contains("time") || !json.contains("value")) {
        return reader.Fail("a curve key with \"time\" and \"value\"", json);
    }
    return reader.ReadObject(json, [&key](auto& fields) {
        fields("time", key.time);
        fields("value", key.value);
        fields("inTangent", key.inTangent);
        fields("outTangent", key.outTangent);
    });
}

bool ReadSetting(const nlohmann::json& json, Curve& curve, SettingsReader& reader) {
    // Read into a local, so a failure leaves the caller's curve untouched.
    std::vector<Keyframe> keys;
    if (!reader.Read(json, keys)) {
        return false;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        // Equal times pass, so a file can describe a jump.
        if (keys[i].time < keys[i - 1].time) {
            return reader.FailWith("curve key " + std::to_string(i) + " at time " +
                                   FormatTime(keys[i].time) + " comes before key " +
                                   std::to_string(i - 1) + " at time " +
                                   FormatTime(keys[i - 1].time) + "; keys must be in time order");
        }
    }
    curve = Curve(std::move(keys));
    return true;
}

}  // namespace engine
