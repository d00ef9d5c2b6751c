/*
 * Builds characters from the real asset folder, without a level, and calls their hooks by hand in
 * the order of an attempt: extend, drop, ground hit, travel. snakeRenderer->Init() stands for the
 * set-up of the next attempt, after which animations, fades, follows and moved pieces must be back
 * at their start. The last test feeds faulty character descriptions to the template builder and
 * reads the fault that was recorded. Faults are collected in one place for the whole program, so
 * the fixture clears them before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/AssetFaults.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorLine.h"
#include "game/character/Snake.h"
#include "game/character/SnakeEvents.h"
#include "game/character/SnakeRenderer.h"
#include "game/characters/CatalogueCharacterTemplate.h"
#include "game/characters/CharacterCatalogue.h"
#include "game/characters/Chicken.h"
#include "game/characters/ChickenFeather.h"
#include "game/characters/ClockTower.h"
#include "game/characters/Hydrant.h"
#include "game/characters/Jetpack.h"
#include "game/characters/Samurai.h"
#include "game/characters/Vacuum.h"
#include "game/core/GameArt.h"
#include "game/setup/GameSettings.h"
#include "game/setup/GameTemplates.h"
#include "support/LogCapture.h"

namespace Reachling {
namespace {

using engine::Transform;
using engine::Vector3;

// Every transform of a character's tree by its path, with its local place and turn.
struct Pose {
    std::map<std::string, std::pair<Vector3, Vector3>> transforms;
};

// Parts kept on an animated bone are where the animation has them, not where a reset puts them.
void Collect(const Transform& t, const std::string& path, Pose& pose) {
    // Leaves out the whole branch, children included, since they hang from a place the animation
    // decides.
    if (t.gameObject().GetComponent<engine::BoneFollower>()) {
        return;
    }
    // The root has the empty path, so a child named body becomes /body and a hat on that
    // /body/hat.
    pose.transforms[path] = {t.localPosition(), t.localEulerAngles()};
    for (const Transform* child : t.children()) {
        Collect(*child, path + "/" + child->gameObject().name(), pose);
    }
}

void ExpectSamePose(const Pose& expected, const Pose& actual, const std::string& character) {
    // The equal count matters because the loop only looks for expected paths; a piece left over by
    // an attempt would otherwise go unnoticed. A failed ASSERT here leaves this helper, not the
    // calling test.
    ASSERT_EQ(expected.transforms.size(), actual.transforms.size()) << character;
    for (const auto& [path, place] : expected.transforms) {
        auto found = actual.transforms.find(path);
        ASSERT_NE(found, actual.transforms.end()) << character << " lost " << path;
        Vector3 moved = place.first - found->second.first;
        EXPECT_NEAR(moved.Length(), 0, 1e-3f) << character << " " << path << " position";
        // Angles compare on the circle.
        Vector3 turned = place.second - found->second.second;
        for (float turn : {turned.x, turned.y, turned.z}) {
            // remainder brings a difference into -180 to 180: 359.98 against 0.01 gives 359.97,
            // which becomes -0.03 and passes, where a plain comparison would see almost a full
            // turn.
            EXPECT_NEAR(std::remainder(turn, 360.0f), 0, 0.05f)
                << character << " " << path << " rotation";
        }
    }
}

// The catalogue's characters built from the real assets, standing on their own without a
// level; the hooks are called as the motor calls them.
class CharacterBehaviourTest : public ::testing::Test {
protected:
    CharacterBehaviourTest() {
        engine::AssetFaults::Clear();
        engine.Module<GameSettings>().Load(REACHLING_ASSETS_DIR);
        RegisterGameTemplates(engine.Module<engine::TemplateLibrary>(), REACHLING_ASSETS_DIR);
    }
    ~CharacterBehaviourTest() override { engine::AssetFaults::Clear(); }

    Snake& Build(const std::string& name) {
        const engine::Template* source = engine.Module<engine::TemplateLibrary>().Find(name);
        if (!source) {
            // An ASSERT cannot be used in a function that returns a value, so a missing template
            // is thrown and fails the test with its name.
            throw std::runtime_error("no template " + name);
        }
        Snake* snake = engine::Instantiate(*source)->GetComponent<Snake>();
        // Set before the first tick, as no level is there to treat this character as its main one.
        snake->isMainSnake = false;
        snake->snakeRenderer->Init();
        // Two frames let the fresh body settle before a test looks at it.
        Run(2);
        return *snake;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick();
        }
    }
    static Pose PoseOf(const Snake& snake) {
        Pose pose;
        Collect(snake.transform(), "", pose);
        return pose;
    }

    // Declared before the engine, so it is built first and destroyed last and is there while the
    // engine starts up and shuts down.
    LogCapture log;
    engine::Engine engine;
};

std::vector<std::string> CatalogueCharacters() {
    return CatalogueNames(REACHLING_ASSETS_DIR);
}

// A quick miss resets the body while the drop's tweens are still running: whatever the drop,
// the landing and the travel turned or moved must be back where a fresh set-up puts it, and
// stay there once those tweens would have finished.
TEST_F(CharacterBehaviourTest, AResetInTheMiddleOfTheDropPutsEveryPieceBack) {
    for (const std::string& name : CatalogueCharacters()) {
        Snake& snake = Build(name);
        Pose fresh = PoseOf(snake);
        // The hooks come closer together than their tweens need, so that movements from several
        // stages are still under way when Init arrives.
        snake.OnExtend();
        Run(3);
        snake.OnDrop();
        Run(4);
        snake.OnGroundHit();
        snake.OnMoveForwardStepComplete();
        Run(1);
        snake.snakeRenderer->Init();
        Run(40);
        ExpectSamePose(fresh, PoseOf(snake), name);
        EXPECT_FALSE(engine::AssetFaults::any()) << name << ": " << engine::AssetFaults::first();
        // Removes the character before the next is built, so that no two of them stand in the
        // scene together.
        engine.DestroyImmediate(&snake.gameObject());
    }
    EXPECT_EQ(log.errors(), std::vector<std::string>{});
}

// The figures that rise with an animation: the rising one starts on the first extend of an
// attempt only, the drop goes back to resting, and after a miss (no drop of its own) the next
// extend starts rising again because the drop cleared the flag.
TEST_F(CharacterBehaviourTest, TheRisingAnimationStartsOncePerAttemptAndTheDropGoesBackToRest) {
    struct Case {
        std::string name;
        std::function<SkeletonPair&(Snake&)> pair;
    };
    // The written return type matters: a deduced one would return a copy, and the checks would
    // then read a pair that the character no longer changes.
    const Case cases[] = {
        {"ClockTower", [](Snake& s) -> SkeletonPair& { return static_cast<ClockTower&>(s).pair; }},
        {"Chicken", [](Snake& s) -> SkeletonPair& { return static_cast<Chicken&>(s).pair; }},
        {"Samurai", [](Snake& s) -> SkeletonPair& { return static_cast<Samurai&>(s).pair; }},
    };
    for (const Case& c : cases) {
        Snake& snake = Build(c.name);
        SkeletonPair& pair = c.pair(snake);
        ASSERT_NE(pair.skeleton.Get(), nullptr) << c.name;
        snake.OnExtend();
        EXPECT_EQ(pair.skeleton->AnimationName(), pair.extending) << c.name;
        EXPECT_TRUE(pair.extendingAnimation) << c.name;
        // The name alone cannot show a restart, as it would stay the same. The track entry can: a
        // second start would put a new entry in its place.
        engine::TrackEntry* rising = pair.skeleton->state().GetCurrent(0);
        snake.OnExtend();
        EXPECT_EQ(pair.skeleton->state().GetCurrent(0), rising) << c.name << " restarted";
        snake.OnDrop();
        EXPECT_EQ(pair.skeleton->AnimationName(), pair.idle) << c.name;
        EXPECT_FALSE(pair.extendingAnimation) << c.name;
        // Stands for a miss: the attempt ends in a set-up without another drop.
        snake.snakeRenderer->Init();
        snake.OnExtend();
        EXPECT_EQ(pair.skeleton->AnimationName(), pair.extending) << c.name << " after a miss";
        engine.DestroyImmediate(&snake.gameObject());
    }
}

TEST_F(CharacterBehaviourTest, AJetpackLandingPutsTheFlameOutAndDropsThePieceUntilTheReset) {
    auto& pilot = static_cast<Jetpack&>(Build("Jetpack"));
    // Read before the attempt, so that the reset can be compared with the exact place the piece
    // was worn at.
    Vector3 worn = pilot.jetpack->localPosition();
    pilot.OnExtend();
    pilot.OnDrop();
    pilot.OnGroundHit();
    Run(30);
    EXPECT_FALSE(pilot.exhaustMR->enabled());
    EXPECT_FALSE(pilot.blastSpotMR->enabled());
    EXPECT_FLOAT_EQ(pilot.jetpack->localPosition().x, -0.75f);
    EXPECT_EQ(pilot.snakeRenderer->line.Get(), nullptr) << "the trail faded away";
    // Entries may be empty. Those that are not must keep full alpha, since only the line is meant
    // to fade.
    for (auto& sprite : pilot.snakeRenderer->spriteRenderers) {
        if (sprite) {
            EXPECT_FLOAT_EQ(sprite->color.a, 1) << "the face stays";
        }
    }
    pilot.snakeRenderer->Init();
    EXPECT_TRUE(pilot.exhaustMR->enabled());
    EXPECT_TRUE(pilot.blastSpotMR->enabled());
    EXPECT_EQ(pilot.jetpack->localPosition(), worn);
    ASSERT_NE(pilot.snakeRenderer->line.Get(), nullptr);
}

TEST_F(CharacterBehaviourTest, AHydrantFollowsItsFigureFromTheDropUntilTheLandingIsJudged) {
    auto& hydrant = static_cast<Hydrant&>(Build("Hydrant"));
    hydrant.OnDrop();
    EXPECT_TRUE(hydrant.follow);
    Run(20);
    EXPECT_NEAR((hydrant.snakeRenderer->tail->position() - hydrant.tailFollow->position()).Length(),
                0, 1e-4f);
    // The verdict on the landing is invoked by hand, as no level is there to judge it. The flag
    // must fall within the call, before another frame runs.
    hydrant.snakeEvents->OnTargetMissed.Invoke();
    EXPECT_FALSE(hydrant.follow);
    Vector3 left = hydrant.snakeRenderer->tail->position();
    Run(5);
    EXPECT_EQ(hydrant.snakeRenderer->tail->position(), left) << "stays where it was last placed";
}

// Every rated landing fades the chicken's body and face; the fade ends with the next set-up
// and destroys only the lines it faded, so the next attempt has a visible body.
TEST_F(CharacterBehaviourTest, AChickenFadeEndsWithTheNextSetUpAndNeverTakesItsBody) {
    struct Case {
        const char* what;
        int framesBeforeSetUp;
    };
    const Case cases[] = {{"set up while fading", 6}, {"set up after the fade", 40}};
    for (const Case& c : cases) {
        auto& chicken = static_cast<Chicken&>(Build("Chicken"));
        chicken.snakeEvents->OnTargetHit.Invoke();
        // 6 frames stop in the middle of the fade; 40 are past its end, where the faded line has
        // already been destroyed and Init has to make another.
        Run(c.framesBeforeSetUp);
        chicken.snakeRenderer->Init();
        // Gives a fade that outlived the set-up time to finish, which would lower the new line's
        // alpha or destroy it.
        Run(40);
        engine::VectorLine* line = chicken.snakeRenderer->line.Get();
        ASSERT_NE(line, nullptr) << c.what;
        EXPECT_FLOAT_EQ(line->color.a, 1) << c.what;
        for (auto& sprite : chicken.snakeRenderer->spriteRenderers) {
            if (sprite) {
                EXPECT_FLOAT_EQ(sprite->color.a, 1) << c.what;
            }
        }
        engine.DestroyImmediate(&chicken.gameObject());
    }
}

TEST_F(CharacterBehaviourTest, EachChickenLandingLeavesFeathersForFourSeconds) {
    auto& chicken = static_cast<Chicken&>(Build("Chicken"));
    // Counts the root objects that carry a ChickenFeather, so the feathers are found although they
    // do not hang from the chicken.
    auto feathers = [this] {
        int count = 0;
        std::vector<engine::GameObject*> roots;
        engine.activeScene().GetRootObjects(roots);
        for (engine::GameObject* object : roots) {
            count += object->GetComponent<ChickenFeather>() ? 1 : 0;
        }
        return count;
    };
    chicken.OnGroundHit();
    Run(60);
    chicken.OnGroundHit();
    EXPECT_EQ(feathers(), 2);
    // 185 more frames make the first feather 245 frames old, just past its 240, and the second
    // 185. A further 60 bring the second to 245 as well.
    Run(4 * 60 - 60 + 5);
    EXPECT_EQ(feathers(), 1);
    Run(60);
    EXPECT_EQ(feathers(), 0);
}

TEST_F(CharacterBehaviourTest, AVacuumsCleanerRollsOntoItsHoseOnceItTravels) {
    auto& vacuum = static_cast<Vacuum&>(Build("Vacuum"));
    ASSERT_NE(vacuum.figure.animatedBody.Get(), nullptr);
    engine::Vector2 rest = vacuum.figure.animatedBody->localPosition().xy();
    // With a rest place already at x = 0, the move onto the hose would be harder to tell from no
    // move.
    EXPECT_NE(rest.x, 0);
    vacuum.OnMoveForwardStepComplete();
    EXPECT_EQ(vacuum.figure.animatedBody->localPosition(), Vector3());
    vacuum.snakeRenderer->Init();
    EXPECT_EQ(vacuum.figure.animatedBody->localPosition().xy(), rest);
}

// A broken character file is one line naming the file, the place and the problem.
TEST_F(CharacterBehaviourTest, ABrokenCharacterFileIsOneFaultNamingFileAndPlace) {
    struct Case {
        const char* what;
        Settings::CharacterLook look;
        const char* fault;
    };
    Settings::CharacterLook unknown;
    unknown.behaviour = "Juggler";
    Settings::CharacterLook misparented;
    misparented.parts.push_back({.name = "hat", .parent = "nowhere"});
    // Each description built here has two parts: skeleton, which carries one, and figure, which
    // does not. A row can thus name real parts for the values it gets right, leaving the one
    // mistake it is about.
    auto withValues = [](const char* behaviour, nlohmann::json values) {
        Settings::CharacterLook look;
        look.behaviour = behaviour;
        look.values.json = std::move(values);
        look.parts.push_back({.name = "skeleton", .skeleton = "characters/chicken_body.json"});
        look.parts.push_back({.name = "figure"});
        return look;
    };
    Settings::CharacterLook featherless =
        withValues("Chicken", {{"skeleton", "skeleton"}, {"feather", "feather"}});
    // Here the effect does exist, so the search gets past its name and stops at the effect's own
    // missing skeleton value.
    Settings::CharacterLook bareFeather =
        withValues("Chicken", {{"skeleton", "skeleton"}, {"feather", "feather"}});
    bareFeather.effects.push_back(
        {.name = "feather", .component = "ChickenFeather", .parts = {{.name = "puff"}}});
    // In the FishingRod row, crank names a real part, so the first complaint is about worm, which
    // is absent.
    const Case cases[] = {
        {"unknown behaviour", unknown,
         "characters/broken.json: behaviour: no behaviour named 'Juggler' (known: "},
        {"a part name left out", withValues("FishingRod", {{"crank", "skeleton"}}),
         "characters/broken.json: values.worm: missing"},
        {"no values at all", withValues("Radio", nlohmann::json::object()),
         "characters/broken.json: values.skeleton: missing"},
        {"a name naming no part",
         withValues("Samurai", {{"skeleton", "skeleton"}, {"armPivot", "arm"}}),
         "characters/broken.json: values.armPivot: no part named 'arm'"},
        {"an empty part name",
         withValues("Hydrant",
                    {{"skeleton", "skeleton"}, {"bodyFollow", ""}, {"tailFollow", "figure"}}),
         "characters/broken.json: values.bodyFollow: no part named ''"},
        {"a part without the skeleton wanted", withValues("Vacuum", {{"skeleton", "figure"}}),
         "characters/broken.json: values.skeleton: part 'figure' has no skeleton"},
        {"missing effect", featherless,
         "characters/broken.json: values.feather: no effect named 'feather'"},
        {"an effect's part name left out", bareFeather,
         "characters/broken.json: effects.feather.values.skeleton: missing"},
        {"unknown parent", misparented,
         "characters/broken.json: parts[0].parent: no part named 'nowhere'"},
        {"values for a behaviour without", withValues("Snake", {{"speed", 2}}),
         "characters/broken.json: values: the Snake behaviour has no values of its own"},
        {"a value of the wrong type",
         withValues(
             "Karateka",
             {{"animatedBody", "figure"}, {"skeleton", "skeleton"}, {"tailDropPosX", "far"}}),
         "characters/broken.json: values.tailDropPosX: expected a number, got string \"far\""},
        {"a value the behaviour does not have",
         withValues("Tank", {{"skeleton", "skeleton"},
                             {"edgeJoint", "figure"},
                             {"tailFollowBone", "figure"},
                             {"bodyFollowBone", "figure"},
                             {"idle", "Idle"}}),
         "characters/broken.json: values.idle: unknown key, expected one of skeleton, idle1, "},
        {"a value naming a missing part",
         withValues("Karateka", {{"animatedBody", "nobody"}, {"skeleton", "skeleton"}}),
         "characters/broken.json: values.animatedBody: no part named 'nobody'"},
        {"an articulated part name left out", withValues("Karateka", {{"skeleton", "skeleton"}}),
         "characters/broken.json: values.animatedBody: missing"},
        {"a tree without a branch", withValues("Tree", {{"poolCount", 2}}),
         "characters/broken.json: values.branch: a branch needs a skeleton"},
    };
    auto art = std::make_shared<GameArt>(REACHLING_ASSETS_DIR);
    auto behaviours = std::make_shared<const CharacterBehaviours>(ShippedCharacterBehaviours());
    for (const Case& c : cases) {
        // first() gives the earliest fault, so without clearing, each later row would be compared
        // with the fault of the first one.
        engine::AssetFaults::Clear();
        engine::Template broken = CatalogueCharacterTemplate(
            "Broken", "characters/broken.json", art, c.look, TemplateNames::kSnakePoint,
            engine.Module<GameSettings>().snake, behaviours);
        engine::GameObject* built = engine::Instantiate(broken);
        // A fault does not stop the build: an object still comes out, and the problem is recorded
        // beside it.
        ASSERT_NE(built, nullptr) << c.what;
        // rfind from position 0 can only match at the start, so a result of 0 means the fault
        // begins with the expected text. That lets a row end at "(known: " without repeating the
        // list that follows.
        EXPECT_EQ(engine::AssetFaults::first().rfind(c.fault, 0), 0u)
            << c.what << ": " << engine::AssetFaults::first();
        engine.DestroyImmediate(built);
    }
}

}  // namespace
}  // namespace Reachling
