/*
 * Builds the settings loader's error messages, checks ranges and keys, and reads vectors and
 * colours. Errors found while reading end in FailWith, which adds the source and the current key
 * path, so a check must report while InField or InElement still has the path extended. The failing
 * calls return false, which lets callers pass the result straight up.
 */
#include "engine/core/Settings.h"

#include <cstdio>

#include "engine/core/AssetFaults.h"
#include "engine/core/Json.h"
#include "engine/core/Printable.h"

namespace engine {

bool SettingsReader::Fail(std::string_view expected, const nlohmann::json& got) {
    return FailWith("expected " + std::string(expected) + ", got " + DescribeJson(got));
}

bool SettingsReader::FailWith(std::string_view message) {
    // The first error wins, so a caller that reports again on the way out cannot hide the original
    // cause.
    if (error_.empty()) {
        error_ = source_ + ": ";
        if (!path_.empty()) {
            error_ += path_ + ": ";
        }
        error_ += message;
    }
    return false;
}

bool SettingsReader::FailField(std::string_view name, std::string_view message) {
    return InField(name, [&] { return FailWith(message); });
}

bool SettingsReader::CheckRange(std::string_view name, double value, double min, double max) {
    // NaN fails both comparisons and so falls through to the error; both bounds are accepted
    // values.
    if (value >= min && value <= max) {
        return true;
    }
    // The fixed words take 32 characters and %g at most 13 for each of the three numbers, so the
    // message fits.
    char text[96];
    std::snprintf(text, sizeof text, "expected a value from %g to %g, got %g", min, max, value);
    return FailField(name, text);
}

// The lower bound is signed and the upper unsigned, so one function can state the limits of both
// signed and unsigned 64-bit types.
bool SettingsReader::FailInteger(const nlohmann::json& got, long long min, unsigned long long max) {
    return Fail("an integer from " + std::to_string(min) + " to " + std::to_string(max), got);
}

// ReadObject calls this after visiting the fields, when the list of names is complete, including
// fields the object left out. The scan stops at the first stranger and lists the accepted names in
// visiting order.
bool SettingsReader::CheckKnownKeys(const nlohmann::json& object,
                                    const std::vector<std::string_view>& known) {
    for (const auto& item : object.items()) {
        bool isKnown = false;
        for (std::string_view name : known) {
            isKnown = isKnown || name == item.key();
        }
        if (isKnown) {
            continue;
        }
        std::string expected;
        for (std::string_view name : known) {
            expected += expected.empty() ? "" : ", ";
            expected += name;
        }
        std::string message = known.empty() ? "unknown key, this object has no keys"
                                            : "unknown key, expected one of " + expected;
        // The key is file text, so it is made printable before it joins the path.
        return InField(Printable(item.key()), [&] { return FailWith(message); });
    }
    return true;
}

// The array form needs both numbers, while the object form follows ReadObject's rules: {"y": 3}
// changes y and leaves x as it was. A failure at the second number leaves the first already
// written.
bool ReadSetting(const nlohmann::json& json, Vector2& value, SettingsReader& reader) {
    if (json.is_array()) {
        if (json.size() != 2) {
            return reader.Fail("[x, y]", json);
        }
        return reader.ReadElement(json[0], 0, value.x) && reader.ReadElement(json[1], 1, value.y);
    }
    if (json.is_object()) {
        return reader.ReadObject(json, [&value](auto& fields) {
            fields("x", value.x);
            fields("y", value.y);
        });
    }
    return reader.Fail("[x, y] or {\"x\", \"y\"}", json);
}

bool ReadSetting(const nlohmann::json& json, Vector3& value, SettingsReader& reader) {
    if (json.is_array()) {
        if (json.size() != 3) {
            return reader.Fail("[x, y, z]", json);
        }
        return reader.ReadElement(json[0], 0, value.x) && reader.ReadElement(json[1], 1, value.y) &&
               reader.ReadElement(json[2], 2, value.z);
    }
    if (json.is_object()) {
        return reader.ReadObject(json, [&value](auto& fields) {
            fields("x", value.x);
            fields("y", value.y);
            fields("z", value.z);
        });
    }
    return reader.Fail("[x, y, z] or {\"x\", \"y\", \"z\"}", json);
}

bool ReadSetting(const nlohmann::json& json, Color& value, SettingsReader& reader) {
    constexpr const char* kExpected = "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
    if (json.is_string()) {
        // A parsed colour short-circuits to true; otherwise Fail records the error and supplies
        // the false.
        return Color::FromHex(json.get_ref<const std::string&>().c_str(), value) ||
               reader.Fail(kExpected, json);
    }
    if (!json.is_array() || json.size() < 3 || json.size() > 4) {
        return reader.Fail(kExpected, json);
    }
    // Alpha starts at 1, so [1, 0, 0] becomes opaque red. The channels are gathered here first, so
    // a bad element leaves the caller's colour untouched.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < json.size(); ++i) {
        if (!reader.ReadElement(json[i], i, channels[i])) {
            return false;
        }
    }
    value = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

namespace settings_detail {

bool ParseDocument(std::string_view text, std::string_view source, nlohmann::json& document,
                   std::string& error) {
    std::string parseError;
    if (ParseJson(text, document, parseError)) {
        return true;
    }
    // No SettingsReader takes part in parsing, so the source name is put in front here.
    error = std::string(source) + ": " + parseError;
    return false;
}

SettingsResult Failure(std::string error) {
    // Reporting comes before the move below, which may leave the string empty.
    AssetFaults::Report(error);
    return {std::move(error)};
}

}  // namespace settings_detail

}  // namespace engine
