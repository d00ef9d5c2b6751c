#pragma once

#include <string>

#include "engine/core/Settings.h"
#include "game/store/StoreItemSettings.h"

namespace Reachling::Settings {

// One authored store item: the catalogue character it offers, the key of its name in the
// string tables and its price. The name is also the key of its saved state.
struct StoreItem {
    std::string name;
    std::string languageKey;
    StoreItemSettings price;

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("languageKey", languageKey);
        price.VisitFields(v);
    }
    bool CheckFields(engine::SettingsReader& reader) const {
        if (name.empty()) {
            return reader.FailField("name", "expected a character name");
        }
        return price.CheckFields(reader);
    }
};

}  // namespace Reachling::Settings
