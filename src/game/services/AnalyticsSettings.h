/*
 * Holds three attribution keys as secret settings, names them to a visitor and checks the numeric
 * one.
 */
#pragma once

#include <string>

#include "engine/core/SecretSetting.h"
#include "engine/core/Settings.h"

namespace Reachling::Settings {

// The attribution service's configuration. Nothing reads it yet; its keys are never logged.
struct AnalyticsSettings {
    engine::SecretSetting<std::string> appFlyerDevKey;
    engine::SecretSetting<int> appFlyerAppleAppID;
    engine::SecretSetting<std::string> appFlyerAndroidAppID;

    // The visitor receives the SecretSetting itself, not its bare value, so it can tell these from
    // ordinary fields.
    template <class V>
    void VisitFields(V& v) {
        v("appFlyerDevKey", appFlyerDevKey);
        v("appFlyerAppleAppID", appFlyerAppleAppID);
        v("appFlyerAndroidAppID", appFlyerAndroidAppID);
    }
    bool CheckFields(engine::SettingsReader& reader) const {
        // Zero passes. The message leaves the number out because the key is a secret.
        if (appFlyerAppleAppID.value < 0) {
            return reader.FailField("appFlyerAppleAppID",
                                    "must not be negative (the value is not shown)");
        }
        return true;
    }
};

}  // namespace Reachling::Settings
