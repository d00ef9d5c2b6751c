#pragma once

#include <string>
#include <type_traits>

#include "engine/core/Settings.h"

namespace engine {

// A key or an identifier read from a settings file like a T, except that an error about it
// names the field and the expected kind but never shows the value: a mistyped key must not
// end up in a log.
template <class T>
struct SecretSetting {
    T value{};
};

template <class T>
bool ReadSetting(const nlohmann::json& json, SecretSetting<T>& secret, SettingsReader& reader) {
    static_assert(std::is_same_v<T, std::string> || std::is_integral_v<T>,
                  "a secret setting is a string or a whole number");
    T value = secret.value;
    SettingsReader quiet(reader.source());
    if (!quiet.Read(json, value)) {
        return reader.FailWith(std::is_same_v<T, std::string>
                                   ? "expected a string (the value is not shown)"
                                   : "expected a whole number in range (the value is not shown)");
    }
    secret.value = std::move(value);
    return true;
}

}  // namespace engine
