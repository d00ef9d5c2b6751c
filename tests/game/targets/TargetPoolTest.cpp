/*
 * Checks that a target pool hands out used targets that cannot be told from new ones, and that it
 * builds new ones where reuse would show. A test takes a target into a level object, does
 * something to it, lets NextSetUp park the pool and destroy the level, then takes again. Describe
 * turns a target's whole object tree and state into text, and the parameterised test compares a
 * reused target with one from an empty second pool. The fixture supplies the real templates, a
 * save folder and a character whose head stands in for a landing.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveStore.h"
#include "engine/tween/TweenManager.h"
#include "game/character/SnakeRenderer.h"
#include "game/progress/DataManager.h"
#include "game/setup/GameSettings.h"
#include "game/setup/GameTemplates.h"
#include "game/targets/MovingTargetBase.h"
#include "game/targets/TargetPool.h"
#include "game/targets/TargetSections.h"

namespace Reachling {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Everything of a target a player or the game can tell apart, as text, so that a difference
// names itself in the failure.
std::string Describe(TargetSections& target) {
    std::ostringstream out;
    // Held in a std::function so that the lambda can call itself for the children. Paths are built
    // from object names, and children are visited in their stored order, so a reordered child
    // counts as a difference too.
    std::function<void(Transform&, const std::string&)> walk = [&](Transform& at,
                                                                   const std::string& path) {
        GameObject& object = at.gameObject();
        Vector3 p = at.localPosition();
        Vector3 s = at.localScale();
        Vector3 r = at.localEulerAngles();
        // Local values make targets under different parents comparable. The stream prints six
        // significant digits, so rounding differences below that do not show.
        out << path << ": at " << p.x << "," << p.y << "," << p.z << " scale " << s.x << "," << s.y
            << " turn " << r.z << (object.activeSelf() ? " on" : " off") << "\n";
        if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
            engine::Color c = sprite->color;
            out << "  sprite " << c.r << "," << c.g << "," << c.b << "," << c.a
                << (engine::Tweens().IsTweening(sprite) ? " tweening" : "") << "\n";
        }
        if (auto* skeleton = object.GetComponent<engine::SkeletonAnimation>()) {
            const engine::TrackEntry* current = skeleton->state().GetCurrent(0);
            // A time of -1 stands for an empty track, which keeps it apart from an animation that
            // has just started at 0.
            out << "  skeleton " << skeleton->AnimationName() << " time "
                << (current ? current->time : -1) << (current && current->loop ? " loop" : "")
                << " speed " << skeleton->timeScale << " alpha " << skeleton->color.a << "\n";
        }
        if (auto* particles = object.GetComponent<engine::ParticleSystem>()) {
            out << "  particles " << (particles->isPlaying() ? "playing" : "stopped") << " "
                << particles->particleCount() << " speed " << particles->settings.simulationSpeed
                << " rate " << particles->settings.rateOverTime << "\n";
        }
        if (object.GetComponent<engine::LineRenderer>()) {
            out << "  guide line\n";
        }
        for (Transform* child : at.children()) {
            walk(*child, path + "/" + child->gameObject().name());
        }
    };
    walk(target.transform(), target.gameObject().name());
    // State that is not visible in the object tree: leftovers here would change how the next level
    // treats the target. The pending Remove call is included because it would switch the target
    // off later.
    out << "hits " << target.perfectHit << " " << target.greatHit << " " << target.goodHit
        << " result " << static_cast<int>(target.result) << " hidden " << target.isHidden
        << " moving " << target.moving << " special " << target.specialTarget << " reveals "
        << target.targets.size() << "/" << target.indexes.size() << " camera "
        << static_cast<bool>(target.additionalCameraTarget) << " boss " << target.isBossTarget
        << " waypoints " << target.bossTargetPoints.size() << " defeated " << target.defeated
        << " index " << target.currentIndex << " removal pending " << target.IsInvoking("Remove")
        << "\n";
    return out.str();
}

// The game's templates from the real assets, saved progress in a fresh folder for the
// palette, and a character whose head can be put over a zone.
class TargetPoolTest : public ::testing::Test {
public:
    TargetPoolTest() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The order counts: the save folder is set before DataManager exists, and the templates
        // are registered before the character is looked up among them.
        engine.Module<engine::SaveStore>().SetDirectory(dir.string());
        engine.Module<GameSettings>().Load(REACHLING_ASSETS_DIR);
        RegisterGameTemplates(engine.Module<engine::TemplateLibrary>(), REACHLING_ASSETS_DIR);
        data = &engine.CreateObject("DataManager").AddComponent<Data::DataManager>();
        const engine::Template* character =
            engine.Module<engine::TemplateLibrary>().Find(TemplateNames::kDefaultSnake);
        // The character waits at x -20, far from the targets that the tests place at x 3 and
        // beyond, so its head touches none until HitZone moves it.
        renderer = engine::Instantiate(*character, {-20, 0, 0})->GetComponent<SnakeRenderer>();
    }
    ~TargetPoolTest() override { std::filesystem::remove_all(dir); }

    // A target of a new level object, as a level set-up takes it.
    TargetSections& TakeInNewLevel(TargetPool& from) {
        // The fixture remembers just the latest level, the one NextSetUp destroys, so the two
        // calls should alternate.
        level = &engine.CreateObject("Level");
        TargetSections* target = from.Take(medium, {3, 1, -1}, &level->transform());
        EXPECT_NE(target, nullptr);
        return *target;
    }
    // The next set-up: the pool takes its targets back and the old level goes.
    void NextSetUp() {
        // Parking has to come first: the targets were handed out as children of the level and
        // would be destroyed along with it. The tick lets the destruction take place.
        pool.Park();
        engine.Destroy(level);
        engine.Tick();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick();
        }
    }
    // The fallen head over a zone, as the landing judgement finds it.
    void HitZone(TargetSections& target, const char* zone) {
        // The zone is found by its child name, and the head is set to its world x at the target's
        // height. Afterwards the head goes back to its waiting place, so that it does not lie over
        // the target during later frames.
        float x = target.transform().Find(zone)->position().x;
        renderer->head->SetPosition({x, target.transform().position().y, 0});
        EXPECT_NE(target.Hit(), HitResult::Fail) << zone;
        renderer->head->SetPosition({-20, 0, 0});
    }

    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("reachling-target-pool-" + std::to_string(::getpid()));
    engine::Engine engine;
    engine::TemplateRef medium{TemplateNames::kMediumTarget};
    Data::DataManager* data = nullptr;
    SnakeRenderer* renderer = nullptr;
    GameObject* level = nullptr;
    TargetPool pool;
};

// One named way to use up a target. The play function receives the fixture as well, whose members
// are public so that a lambda can move the head, run frames or create objects.
struct Attempt {
    const char* name;
    std::function<void(TargetPoolTest&, TargetSections&)> play;
};

// Google Test finds this overload by argument type and prints the name instead of the parameter's
// raw bytes.
void PrintTo(const Attempt& attempt, std::ostream* out) {
    *out << attempt.name;
}

class TargetPoolAttemptTest : public TargetPoolTest,
                              public ::testing::WithParamInterface<Attempt> {};

// Whatever the previous attempt did to a target, the one handed out again looks and behaves
// as a new one: at once, and a second later, when the previous attempt's delayed calls and
// tweens would have run.
TEST_P(TargetPoolAttemptTest, AReusedTargetIsIndistinguishableFromANewOne) {
    TargetSections& used = TakeInNewLevel(pool);
    // Gives the target its first frame before the attempt begins, as in a running game.
    engine.Tick();
    GetParam().play(*this, used);
    NextSetUp();

    TargetSections& again = TakeInNewLevel(pool);
    EXPECT_EQ(&again, &used) << "the pool built a new target instead of reusing one";
    TargetPool other;
    // An empty pool has nothing to reuse and must build. Same place and same level, so what
    // differs in the descriptions comes from the earlier use.
    TargetSections& fresh = *other.Take(medium, {3, 1, -1}, &level->transform());
    // Without this the comparison could hold a target against itself and pass for nothing.
    ASSERT_NE(&fresh, &again);
    EXPECT_EQ(Describe(again), Describe(fresh)) << "right after the set-up";
    // Both targets live through the same 70 frames, so their animations stay in step unless an old
    // tween or delayed call still acts on the reused one.
    Run(70);
    EXPECT_EQ(Describe(again), Describe(fresh)) << "a second later";
}

const Attempt kAttempts[] = {
    {"Untouched", [](TargetPoolTest&, TargetSections&) {}},
    {"PerfectHitMidAnimation",
     [](TargetPoolTest& test, TargetSections& target) {
         test.HitZone(target, "Perfect");
         // Stops after a few frames, so the pool gets the target back while its hit effects are
         // still running.
         test.Run(5);
     }},
    {"GreatHitThenHidden",
     [](TargetPoolTest& test, TargetSections& target) {
         test.HitZone(target, "Great Right");
         test.Run(20);
         target.Hide();
         test.Run(5);
     }},
    {"HitHiddenAndRemoved",
     [](TargetPoolTest& test, TargetSections& target) {
         test.HitZone(target, "Good Left");
         target.Hide();
         // Long enough for the delayed removal to have run, so the pool receives a target that is
         // switched off and must hand it out switched on.
         test.Run(150);
         EXPECT_FALSE(target.gameObject().activeSelf()) << "removed targets switch off";
     }},
    {"LoweredAndHiddenThenRevealed",
     [](TargetPoolTest& test, TargetSections& target) {
         target.OffsetLocalSections(-0.2f);
         // Hidden sections, a lowered position and an unfinished reveal together: each changes the
         // transforms or colours that Describe prints.
         target.StartHidden();
         test.Run(3);
         target.ShowTarget();
         test.Run(10);
     }},
    {"SpecialWithReveals",
     [](TargetPoolTest& test, TargetSections& target) {
         target.specialTarget = true;
         target.targets.emplace_back(&target);
         target.indexes = {1, 2};
         // This object has no parent, so it survives the old level. The reference stays set unless
         // the pool clears it, and Describe would then print camera 1 against 0.
         target.additionalCameraTarget = &test.engine.CreateObject("Camera Point").transform();
         target.currentIndex = 3;
     }},
    {"BossFlagged",
     [](TargetPoolTest& test, TargetSections& target) {
         target.isBossTarget = true;
         target.bossTargetPoints.emplace_back(&test.engine.CreateObject("Waypoint").transform());
         target.defeated = true;
     }},
};

INSTANTIATE_TEST_SUITE_P(Attempts, TargetPoolAttemptTest, ::testing::ValuesIn(kAttempts),
                         [](const ::testing::TestParamInfo<Attempt>& param) {
                             // Google Test accepts letters, digits and underscores in these names
                             // and needs them to be unique, which the table's names keep to.
                             return std::string(param.param.name);
                         });

// A moving target gains a guide line and a base: it goes with its level, and the next set-up
// builds a plain one.
TEST_F(TargetPoolTest, AMovingTargetIsNotHandedOutAgain) {
    TargetSections& used = TakeInNewLevel(pool);
    used.moving = true;
    used.CopyMoveComponentValues(MovingTarget{});
    // Kept as an id because the reference itself is no longer usable once the target is destroyed
    // with its level.
    engine::ObjectId usedId = used.id();
    NextSetUp();
    EXPECT_FALSE(engine::Object::IsAlive(usedId));
    TargetSections& next = TakeInNewLevel(pool);
    EXPECT_EQ(next.GetComponent<engine::LineRenderer>(), nullptr);
    EXPECT_EQ(next.GetComponentInChildren<MovingTargetBase>(true), nullptr);
}

// The zones' colours and patterns are built in the player's palette: after a change of palette
// the next set-up builds targets in the new one.
TEST_F(TargetPoolTest, AChangedPaletteBuildsNewTargets) {
    TargetSections& used = TakeInNewLevel(pool);
    engine::ObjectId usedId = used.id();
    engine::Color before = used.sprites[0]->color;
    NextSetUp();
    // Changed while the old target is already parked, so the pool has to notice the palette when
    // it is next asked for a target.
    data->colorBlindPalette = true;
    TargetSections& next = TakeInNewLevel(pool);
    EXPECT_NE(next.id(), usedId);
    EXPECT_NE(next.sprites[0]->color, before);
    // The old target's destruction takes effect with a frame, hence the tick before asking whether
    // it is alive.
    engine.Tick();
    EXPECT_FALSE(engine::Object::IsAlive(usedId)) << "the old palette's target is let go";
}

// Several targets of one level are each handed out once per set-up.
TEST_F(TargetPoolTest, EachTargetOfASetUpIsItsOwn) {
    TakeInNewLevel(pool);
    TargetSections& second = *pool.Take(medium, {8, 1, -1}, &level->transform());
    NextSetUp();
    TargetSections& first = TakeInNewLevel(pool);
    TargetSections& other = *pool.Take(medium, {8, 1, -1}, &level->transform());
    // Two targets were parked and three are wanted, so the third cannot come from the earlier
    // set-up.
    TargetSections& third = *pool.Take(medium, {12, 1, -1}, &level->transform());
    EXPECT_NE(&first, &other);
    EXPECT_NE(&third, &first);
    EXPECT_NE(&third, &other);
    // The order in which parked targets come back is left open; it is enough that the earlier
    // second one is among the two.
    EXPECT_TRUE(&first == &second || &other == &second);
    EXPECT_EQ(third.transform().parent(), &level->transform());
    EXPECT_FLOAT_EQ(third.transform().position().x, 12);
}

}  // namespace
}  // namespace Reachling
