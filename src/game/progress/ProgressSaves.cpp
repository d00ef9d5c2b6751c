/*
 * Gives static access to two saved values, choosing the route afresh on every call: the data
 * manager if it exists, otherwise the save store. Nothing is cached here, so a data manager that
 * appears later is used from the next call on.
 */
#include "game/progress/ProgressSaves.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "engine/save/SaveStore.h"
#include "game/progress/DataManager.h"

namespace Reachling {

namespace {

// Repeats the value of Data::Path::MAIN, so a rename has to be made in both places.
constexpr const char* kMainFile = "main.txt";
constexpr const char* kCollectiblesKey = "collectibles";
// The key's text is what the store knows; changing it would leave values already saved under it
// unread.
constexpr const char* kExtraLifeKey = "withExtraSnake";

Data::DataManager* Progress() {
    return Data::DataManager::Existing();
}

engine::SaveStore* Saves() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().FindModule<engine::SaveStore>()
                                        : nullptr;
}

}  // namespace

int ProgressSaves::CrystalCount() {
    if (Data::DataManager* data = Progress()) {
        return data->crystalCount;
    }
    engine::SaveStore* saves = Saves();
    return saves ? saves->Load<std::int32_t>(kMainFile, kCollectiblesKey, 0) : 0;
}

void ProgressSaves::SaveCrystalCount(int count) {
    if (Data::DataManager* data = Progress()) {
        data->SaveCrystalCount(count);
    } else if (engine::SaveStore* saves = Saves()) {
        saves->Save(kMainFile, kCollectiblesKey, static_cast<std::int32_t>(count));
    }
    // Recorded whichever route was taken, even when there was neither, so the entry alone does not
    // prove a write.
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("crystals_saved", {{"count", count}});
    }
}

bool ProgressSaves::ExtraLife() {
    if (Data::DataManager* data = Progress()) {
        return data->withExtraLife;
    }
    engine::SaveStore* saves = Saves();
    return saves ? saves->Load<bool>(kMainFile, kExtraLifeKey, false) : false;
}

void ProgressSaves::SaveExtraLifeStatus(bool held) {
    if (Data::DataManager* data = Progress()) {
        data->SaveExtraLifeStatus(held);
    } else if (engine::SaveStore* saves = Saves()) {
        saves->Save(kMainFile, kExtraLifeKey, held);
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("extra_life_saved", {{"held", held}});
    }
}

}  // namespace Reachling
