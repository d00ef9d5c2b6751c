/*
 * Holds the tunable values of the engine-side services as plain records with working defaults.
 * Each record hands its fields by name and reference to a visitor, so one template serves whatever
 * kind of visitor is passed in. The three inner records also check their numbers against limits
 * through the settings reader, and the outer record only groups them.
 */
#pragma once

#include <string>

#include "engine/core/Settings.h"

namespace Reachling::Settings {

// The reachability probe. No address by default: the shipped services are all local.
struct ProbeSettings {
    std::string url;
    std::string expectedText = "reachling-online";
    float timeoutSeconds = 3;
    float retrySeconds = 10;
    float recheckSeconds = 120;

    // The strings are the field names the visitor sees, so renaming one changes the name that
    // settings data must use.
    template <class V>
    void VisitFields(V& v) {
        v("url", url);
        v("expectedText", expectedText);
        v("timeoutSeconds", timeoutSeconds);
        v("retrySeconds", retrySeconds);
        v("recheckSeconds", recheckSeconds);
    }
    bool CheckFields(engine::SettingsReader& reader) const {
        // The checks are chained with &&, so the first one that returns false ends the chain and
        // later fields are not looked at.
        return reader.CheckRange("timeoutSeconds", timeoutSeconds, 0.1, 30) &&
               reader.CheckRange("retrySeconds", retrySeconds, 0.1, 3600) &&
               reader.CheckRange("recheckSeconds", recheckSeconds, 1, 86400);
    }
};

// The analytics outboxes and their collector. No collector by default, so nothing leaves the
// machine.
struct AnalyticsTransportSettings {
    std::string collectorUrl;
    // One mebibyte, 1048576 bytes; the check below allows from 4096 bytes up to 64 times this
    // default.
    int maxOutboxBytes = 1024 * 1024;
    int batchSize = 50;
    float timeoutSeconds = 5;
    float retrySeconds = 2;
    float maxRetrySeconds = 120;

    template <class V>
    void VisitFields(V& v) {
        v("collectorUrl", collectorUrl);
        v("maxOutboxBytes", maxOutboxBytes);
        v("batchSize", batchSize);
        v("timeoutSeconds", timeoutSeconds);
        v("retrySeconds", retrySeconds);
        v("maxRetrySeconds", maxRetrySeconds);
    }
    bool CheckFields(engine::SettingsReader& reader) const {
        return reader.CheckRange("maxOutboxBytes", maxOutboxBytes, 4096, 64 * 1024 * 1024) &&
               reader.CheckRange("batchSize", batchSize, 1, 1000) &&
               reader.CheckRange("timeoutSeconds", timeoutSeconds, 0.1, 60) &&
               reader.CheckRange("retrySeconds", retrySeconds, 0.01, 3600) &&
               reader.CheckRange("maxRetrySeconds", maxRetrySeconds, 0.01, 86400);
    }
};

struct SoundOutputSettings {
    float masterVolume = 0.8f;

    template <class V>
    void VisitFields(V& v) {
        v("masterVolume", masterVolume);
    }
    bool CheckFields(engine::SettingsReader& reader) const {
        // The upper limit is 2, so the volume may be set above 1 as well as below it.
        return reader.CheckRange("masterVolume", masterVolume, 0, 2);
    }
};

// The engine services' settings: the probe, the analytics transport and the sound output.
struct ServiceSettings {
    ProbeSettings probe;
    AnalyticsTransportSettings analytics;
    SoundOutputSettings sound;

    template <class V>
    void VisitFields(V& v) {
        v("probe", probe);
        v("analytics", analytics);
        v("sound", sound);
    }
};

}  // namespace Reachling::Settings
