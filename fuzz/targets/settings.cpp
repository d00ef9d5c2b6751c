// A settings or look file as whoever packages the game might break it. Every record the game
// reads is tried on the same document, so any shipped file seeds them all.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ErrorLine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/character/SnakeSettings.h"
#include "game/characters/CharacterLook.h"
#include "game/levels/FinishFlagLook.h"
#include "game/levels/GroundLook.h"
#include "game/levels/LevelGroup.h"
#include "game/levels/LevelSettings.h"
#include "game/setup/PhysicsLayerSettings.h"
#include "game/setup/TemplateShowcaseSettings.h"
#include "game/targets/ScoringSettings.h"
#include "game/targets/TargetLook.h"

namespace {

// Each call makes its own reader and a fresh default record, so nothing one record type leaves
// behind reaches the next.
template <class Record>
void Read(const nlohmann::json& document) {
    engine::SettingsReader reader("settings.json");
    Record record;
    // A refusal is an ordinary outcome and only its message is judged: an error such as "a", a
    // line break, "b" would abort, because the break is 0x0A, below the 0x20 that RequireErrorLine
    // demands.
    if (!reader.Read(document, record)) {
        RequireErrorLine(reader.error());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The fuzzer's buffer has no terminating zero, so the size has to travel with the pointer.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json document;
    std::string error;
    // Text that does not parse ends here with its one checked error; otherwise it is parsed once
    // and each Read gets it by const reference.
    if (!engine::settings_detail::ParseDocument(text, "settings.json", document, error)) {
        RequireErrorLine(error);
        return 0;
    }
    using namespace Reachling;
    Read<Settings::SnakeSettings>(document);
    Read<Settings::LevelSettings>(document);
    Read<Settings::ScoringSettings>(document);
    Read<LevelGroup>(document);
    Read<Settings::PhysicsLayerSettings>(document);
    Read<Settings::TargetLook>(document);
    Read<Settings::TargetMarkerLook>(document);
    Read<Settings::CharacterLook>(document);
    Read<Settings::GroundTemplatesLook>(document);
    Read<Settings::FinishFlagLook>(document);
    Read<Settings::TemplateShowcaseSettings>(document);
    return 0;
}
