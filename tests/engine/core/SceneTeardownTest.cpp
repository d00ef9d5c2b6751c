/*
 * Checks what object lookups return, and where new objects go, when teardown callbacks use the
 * engine. Objects in two loaded scenes and two objects kept across loads are torn down either by a
 * single-scene load or by destroying the engine. Each callback writes a line to a journal, which
 * is compared with the lines expected for that kind of teardown. A count of live objects around
 * the whole run shows whether anything made along the way was left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Has no behaviour; it is there for the lookups to find.
class Marker : public Component {};

// Looks objects up and makes one while its scene is torn down, as the game's OnDisable and
// OnDestroy handlers do.
class LooksUpOnTeardown : public Component {
public:
    explicit LooksUpOnTeardown(std::vector<std::string>& journal) : journal_(journal) {}
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        // The new object must not end up in the scene that is going away: after a load it belongs
        // to the new scene, and at engine shutdown it must be destroyed with the rest.
        engine().CreateObject("made by " + name());
    }

private:
    void Note(const char* call) {
        // Both lookup forms are tried, since each has to leave out the unloading scenes. The line
        // records the first hit and the total.
        std::vector<Marker*> all;
        engine().FindObjectsOfType(all, true);
        Marker* first = engine().FindObjectOfType<Marker>(true);
        journal_.push_back(name() + "." + call + " finds " + (first ? first->name() : "nothing") +
                           " of " + std::to_string(all.size()));
    }
    std::vector<std::string>& journal_;
};

enum class Teardown { SingleSceneLoad, EngineDestructor };

struct TeardownCase {
    const char* label;
    Teardown teardown;
    std::vector<std::string> journal;
};

class SceneTeardownTest : public ::testing::TestWithParam<TeardownCase> {};

TEST_P(SceneTeardownTest, LookupsFromTeardownCallbacksSkipUnloadingScenes) {
    const TeardownCase& c = GetParam();
    // Counted before the engine exists, so that the same count after the block proves that the
    // objects made in OnDestroy are gone too.
    size_t liveBefore = Object::LiveCount();
    // Outlives the engine's block because the components hold a reference to it and keeper still
    // writes while the engine is destroyed.
    std::vector<std::string> journal;
    {
        auto engine = std::make_unique<Engine>();
        engine->RegisterScene("Second", [&](Scene& scene) {
            scene.engine().CreateObject("second marker").AddComponent<Marker>();
            scene.engine().CreateObject("second").AddComponent<LooksUpOnTeardown>(journal);
        });
        engine->RegisterScene("Third", [](Scene&) {});
        GameObject& kept = engine->CreateObject("kept");
        kept.AddComponent<Marker>();
        GameObject& keeper = engine->CreateObject("keeper");
        keeper.AddComponent<LooksUpOnTeardown>(journal);
        // Takes kept and keeper out of reach of the scene load, which leaves kept's Marker as the
        // one that lookups may still return.
        engine->DontDestroyOnLoad(kept);
        engine->DontDestroyOnLoad(keeper);
        engine->CreateObject("first marker").AddComponent<Marker>();
        engine->CreateObject("first").AddComponent<LooksUpOnTeardown>(journal);
        engine->LoadSceneAsync("Second", LoadSceneMode::Additive);
        // The load is only requested above; the tick carries it out and leaves both scenes loaded
        // side by side.
        engine->Tick();
        ASSERT_EQ(engine->scenes().size(), 2u);

        if (c.teardown == Teardown::SingleSceneLoad) {
            engine->LoadSceneAsync("Third");
            engine->Tick();
            // Three markers were made, yet each line says 1: the markers of both unloading scenes
            // are skipped, whichever of the two is being torn down. Keeper survives the load and
            // so has no line here.
            EXPECT_EQ(journal, c.journal);
            EXPECT_NE(engine->activeScene().FindRoot("made by first"), nullptr)
                << "objects made during the unload go to the new scene";
            EXPECT_NE(engine->activeScene().FindRoot("made by second"), nullptr);
            journal.clear();
        } else {
            engine.reset();
            EXPECT_EQ(journal, c.journal);
        }
    }
    EXPECT_EQ(Object::LiveCount(), liveBefore) << "objects made during teardown are destroyed";
}

// The engine's destructor tears down the kept objects last, and by then kept's own Marker is
// skipped as well, hence the two lines that find nothing.
INSTANTIATE_TEST_SUITE_P(
    EveryTeardown, SceneTeardownTest,
    ::testing::Values(
        TeardownCase{"SingleSceneLoad",
                     Teardown::SingleSceneLoad,
                     {"first.OnDisable finds kept of 1", "first.OnDestroy finds kept of 1",
                      "second.OnDisable finds kept of 1", "second.OnDestroy finds kept of 1"}},
        TeardownCase{
            "EngineDestructor",
            Teardown::EngineDestructor,
            {"first.OnDisable finds kept of 1", "first.OnDestroy finds kept of 1",
             "second.OnDisable finds kept of 1", "second.OnDestroy finds kept of 1",
             "keeper.OnDisable finds nothing of 0", "keeper.OnDestroy finds nothing of 0"}}),
    [](const ::testing::TestParamInfo<TeardownCase>& param) { return param.param.label; });

}  // namespace
