// Reading a template's name needs no engine, so settings readers link without one.
#include "engine/core/Settings.h"
#include "engine/core/Template.h"

namespace engine {

bool ReadSetting(const nlohmann::json& json, TemplateRef& value, SettingsReader& reader) {
    if (!json.is_string()) {
        return reader.Fail("a template name (string)", json);
    }
    value.name = json.get<std::string>();
    return true;
}

}  // namespace engine
