/*
 * Tests the boss at two levels, both using the small boss made by BuildTestBoss. The rule tests
 * create it bare, call Init and then hit it or draw waypoints directly. The battle tests register
 * it as a template, write a one-step level file and play real throws against it. There the order
 * matters: a throw is made only once the introduction is over and play has resumed, and the next
 * one after the character has continued. Waits are bounded, so a stuck boss fails a test instead
 * of hanging it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include "../GameFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/SnakeController.h"
#include "game/character/SnakeMotor.h"
#include "game/levels/Boss.h"
#include "game/levels/BossMover.h"
#include "game/levels/LevelSettings.h"
#include "game/targets/TargetSections.h"

namespace Reachling::testing {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// The test boss: its crown, where the target sits, 1.5 above the ground when it stands; it
// digs in by 1 at full health.
constexpr float kCrown = 1.5f;
// A height below the ground, hence negative, while Depth() counts downwards as positive. Tests
// therefore compare the depth with -kBuried.
constexpr float kBuried = -1.0f;

// Creates the objects and links the boss's fields to them, but does not call Init; that is left to
// NewBoss or to the level. The short times keep digging and jumping within the step limits the
// tests use.
GameObject& BuildTestBoss(engine::Engine& e, Transform* parent) {
    GameObject& root = e.CreateObject("TestBoss", parent);
    Boss& boss = root.AddComponent<Boss>();
    boss.mover = &root.AddComponent<BossMover>();
    boss.yBuried = kBuried;
    boss.digTime = 0.2f;
    boss.introTime = 0.1f;
    boss.jumpTime = 0.1f;
    GameObject& body = e.CreateObject("Body", &root.transform());
    boss.bossTransform = &body.transform();
    GameObject& target = BuildTestTarget(e, &body.transform());
    target.transform().SetLocalPosition({0, kCrown, 0});
    boss.target = target.GetComponent<TargetSections>();
    // Listed in the order the outline is followed: up the left side, across the crown, down the
    // right side. The crown corners hang from the body and the base corners from the root, so
    // moving the body shifts the crown and leaves the base on the ground.
    const std::pair<bool, Vector2> corners[] = {
        {false, {-1.5f, 0}}, {true, {-1.5f, kCrown}}, {true, {1.5f, kCrown}}, {false, {1.5f, 0}}};
    for (const auto& [onBody, at] : corners) {
        Transform& point =
            e.CreateObject("Corner", onBody ? &body.transform() : &root.transform()).transform();
        point.SetLocalPosition(Vector3(at));
        boss.points.emplace_back(&point);
    }
    GameObject& flash = e.CreateObject("Hit Effect", &body.transform());
    // The x of 0.4 is deliberately not zero: the flash test reads it back to show that a hit
    // changes the height alone.
    flash.transform().SetLocalPosition({0.4f, 0, 0});
    boss.hitEffect = &flash.AddComponent<engine::SkeletonAnimation>();
    boss.upperTeeth = &e.CreateObject("Upper Teeth", &body.transform());
    boss.lowerTeeth = &e.CreateObject("Lower Teeth", &body.transform());
    for (float x : {-0.5f, 0.5f}) {
        Transform& crystal = e.CreateObject("Crystal", &body.transform()).transform();
        crystal.SetLocalPosition({x, 1, 0});
        boss.crystals.emplace_back(&crystal);
    }
    Transform& destination = e.CreateObject("Destination", &root.transform()).transform();
    // Belongs to the root, so it does not move with the body. Its height is also where the
    // crystals must end up after the boss's death.
    destination.SetLocalPosition({-3, 0, 0});
    boss.snakeJumpDestination = &destination;
    for (const char* name : {"Frame", "Fill"}) {
        auto& sprite =
            e.CreateObject(name, &root.transform()).AddComponent<engine::SpriteRenderer>();
        (std::string(name) == "Fill" ? boss.healthBarFill : boss.healthBarContainer) = &sprite;
    }
    // The fill's x scale is this width times the share of health left, so a full bar has scale 2.
    boss.healthBarWidth = 2;
    return root;
}

// A bare boss, outside any level, for the rules that need no battle.
class BossRulesTest : public GameFixture {
protected:
    Boss& NewBoss(float maxHealth = 1) {
        // Several bosses may be made in one test, and earlier ones stay in the engine beside the
        // new one.
        engine::Engine::ConstructionScope scope(engine);
        Boss& boss = *BuildTestBoss(engine, nullptr).GetComponent<Boss>();
        // Set before Init so that the boss starts full at this value: NewBoss(2) begins with a
        // fill amount of 1.
        boss.maxHealth = maxHealth;
        boss.Init();
        return boss;
    }
};

TEST_F(BossRulesTest, DamageFollowsTheLandingsRating) {
    EXPECT_FLOAT_EQ(Boss::Damage(HitResult::Good), 0.2f);
    EXPECT_FLOAT_EQ(Boss::Damage(HitResult::Great), 0.3f);
    EXPECT_FLOAT_EQ(Boss::Damage(HitResult::Perfect), 0.5f);
    EXPECT_FLOAT_EQ(Boss::Damage(HitResult::Fail), 0);

    struct Case {
        HitResult rating;
        int hitsToDefeat;
    };
    // Five Goods leave 1 - 5 x 0.2 just above zero in float arithmetic: the sixth defeats.
    const Case cases[] = {{HitResult::Perfect, 2}, {HitResult::Great, 4}, {HitResult::Good, 6}};
    // Great takes 0.3 each time: 0.7, 0.4, 0.1, and the fourth hit would give -0.2, which is why
    // the result is also checked to be exactly zero.
    for (const Case& c : cases) {
        Boss& boss = NewBoss();
        int hits = 0;
        // The limit of 10 ends the loop if hits ever stop doing damage.
        while (boss.currentHealth > 0 && hits < 10) {
            boss.TakeHit(2, c.rating);
            ++hits;
        }
        EXPECT_EQ(hits, c.hitsToDefeat) << ToString(c.rating);
        EXPECT_EQ(boss.currentHealth, 0) << "health below zero is set to exactly zero";
        // The bar does not have to follow in the same step as the hit, so it gets time to run down
        // before it is read.
        Run(30);
        EXPECT_FLOAT_EQ(boss.fillAmount(), 0) << "the bar empties with the health";
    }
}

TEST_F(BossRulesTest, TheHealthBarShowsTheShareOfMaxHealthLeft) {
    Boss& boss = NewBoss(2);
    EXPECT_FLOAT_EQ(boss.fillAmount(), 1);
    EXPECT_FLOAT_EQ(boss.healthBarFill->transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(boss.healthBarFill->alpha(), 0) << "hidden until the first dig";
    // Damage is a fixed amount and not a share of the maximum: 2 - 0.3 = 1.7, which is 0.85 of the
    // bar and a scale of 2 * 0.85 = 1.7.
    boss.TakeHit(1, HitResult::Great);
    Run(20);
    EXPECT_FLOAT_EQ(boss.currentHealth, 1.7f);
    EXPECT_FLOAT_EQ(boss.fillAmount(), 0.85f);
    EXPECT_FLOAT_EQ(boss.healthBarFill->transform().localScale().x, 1.7f);
    EXPECT_FLOAT_EQ(boss.healthBarContainer->alpha(), 1) << "the bar flashes up on a hit";
    Run(120);
    EXPECT_FLOAT_EQ(boss.healthBarContainer->alpha(), 0) << "and fades away again";
}

TEST_F(BossRulesTest, TheHitFlashSitsAtTheZoneThatWasHit) {
    // Sections 0 to 4 lie evenly mirrored around the middle one; -1 and 5 are just outside the
    // range and must fall back to the middle height.
    const std::pair<int, float> heights[] = {{0, -1.216f}, {1, -0.723f}, {2, 0}, {3, 0.723f},
                                             {4, 1.216f},  {-1, 0},      {5, 0}};
    // Seven Good hits cost 1.4, more than the default health of 1, so a larger supply keeps the
    // boss alive through the table.
    Boss& boss = NewBoss(100);
    for (const auto& [section, height] : heights) {
        EXPECT_FLOAT_EQ(Boss::HitEffectHeight(section), height) << "section " << section;
        boss.TakeHit(section, HitResult::Good);
        Vector3 at = boss.hitEffect->transform().localPosition();
        EXPECT_FLOAT_EQ(at.y, height) << "section " << section;
        EXPECT_FLOAT_EQ(at.x, 0.4f) << "only the height changes";
    }
}

TEST_F(BossRulesTest, WaypointsAreNeverChosenTwiceInARow) {
    for (int count : {1, 2, 3, 5}) {
        Boss& boss = NewBoss();
        std::vector<engine::Ref<Transform>> points;
        for (int i = 0; i < count; ++i) {
            Transform& p = engine.CreateObject("Waypoint").transform();
            // Waypoints are 10 apart along x, so the x alone tells which one was drawn.
            p.SetPosition({10.0f * static_cast<float>(i), 0, 0});
            points.emplace_back(&p);
        }
        BossMover& mover = *boss.mover;
        mover.Initialize(points);
        EXPECT_EQ(boss.transform().position().x, 0) << "the boss starts at the first waypoint";
        std::set<float> seen;
        // The boss stands at the first waypoint, x = 0, so even the first draw must lead somewhere
        // else.
        float previous = 0;
        for (int draw = 0; draw < 60; ++draw) {
            // Each call is a new draw that the mover remembers, so it is made once per round and
            // the result kept.
            float x = mover.TargetPosition().x;
            seen.insert(x);
            // With a single waypoint a repeat cannot be avoided, so the rule starts at two.
            if (count > 1) {
                ASSERT_NE(x, previous) << count << " waypoints, draw " << draw;
            }
            if (count == 2) {
                EXPECT_EQ(x, draw % 2 == 0 ? 10 : 0) << "two waypoints alternate";
            }
            previous = x;
        }
        EXPECT_EQ(static_cast<int>(seen.size()), count) << "every waypoint is used";
    }
}

TEST(BossSettings, ALevelSettingsFileWithoutABossIsRefused) {
    Settings::LevelSettings settings;
    // The file name is passed only so that it appears in the message. The error must name both the
    // file and the field, so that whoever edits the settings can find the mistake.
    engine::SettingsResult empty =
        engine::LoadSettingsFromString(R"({"bosses": []})", settings, "level_settings.json");
    EXPECT_FALSE(empty);
    EXPECT_NE(empty.error.find("level_settings.json"), std::string::npos) << empty.error;
    EXPECT_NE(empty.error.find("bosses"), std::string::npos) << empty.error;
    EXPECT_TRUE(engine::LoadSettingsFromString(R"({"bosses": ["Boss"]})", settings));
}

// A boss level in a fixture scene: one corner, then the boss at x = 6 with a second waypoint
// at x = 9.
class BossBattleTest : public GameFixture {
protected:
    // The level finds its boss by name, so the template and the setting must agree and both be in
    // place before StartBossLevel runs.
    BossBattleTest() {
        engine.Module<engine::TemplateLibrary>().Add(
            {"TestBoss", [](engine::Engine& e, Transform* parent) -> GameObject& {
                 return BuildTestBoss(e, parent);
             }});
        levelSettings.bosses = {{"TestBoss"}};
    }

    void StartBossLevel(const std::string& waypoints = "[[6, 0], [9, 0]]") {
        std::filesystem::path file =
            std::filesystem::temp_directory_path() /
            ("reachling-boss-level-" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before the level loader opens it.
        std::ofstream(file) << R"({"startPoint": [0, 0], "ground": {"surface": [[-10, 0], [40, 0]]},
            "steps": [{"points": [[2, 0]], "target": {"position": [6, 0], "isBossTarget": true,
            "bossTargetPoints": )" +
                                   waypoints + "}}]}";
        engine::SettingsResult started = StartLevelFile(file.string());
        std::filesystem::remove(file);
        ASSERT_TRUE(started) << started.error;
        // Exists only after the level has started; tests must not use the pointer before calling
        // StartBossLevel.
        boss = levels->currentBoss.Get();
        ASSERT_NE(boss, nullptr);
    }

    bool Playing() const { return state->gameState == GameState::Play; }

    // Holds until the body is as long as the ground path from the base to `x` on the crown.
    void ThrowOnto(float x) {
        healthBefore_ = boss->currentHealth;
        const auto& P = levels->points;
        Vector2 from = snake->snakeMotor->transform().position().xy();
        float along = 0;
        float crown = boss->target->transform().position().y;
        for (size_t i = 2; i < P.size(); ++i) {
            Vector2 to = P[i]->position().xy();
            // True for the stretch of crown that contains x: both ends must be within 0.05 of the
            // target's height. With the boss at 6 the crown runs from 4.5 to 7.5, so aiming at 6
            // adds the last 1.5 and stops. Other segments, climbs included, are added in full.
            if (from.x <= x && x <= to.x && std::fabs(to.y - crown) < 0.05f &&
                std::fabs(from.y - crown) < 0.05f) {
                along += x - from.x;
                break;
            }
            along += Vector2::Distance(from, to);
            from = to;
        }
        // Emptied before the throw so that a later wait for OnContinue cannot be satisfied by an
        // earlier throw's entry.
        journal.clear();
        // Six steps of holding for each unit of path, rounded to the nearest whole step: a path of
        // 5 units is held for 30.
        Throw(static_cast<int>(std::lround(along * 6)));
        // The landing is judged a moment after the fall ends.
        RunUntil([this] { return boss->currentHealth < healthBefore_; }, 30);
    }

    Boss* boss = nullptr;
    float healthBefore_ = 0;
};

TEST_F(BossBattleTest, TheIntroductionHoldsPlayUntilTheBossHasDugIn) {
    StartBossLevel();
    EXPECT_FALSE(Playing()) << "the framing of the boss target pauses play";
    EXPECT_NEAR(boss->transform().position().x, 6, 1e-4f) << "at the first waypoint";
    // The boss finishes before play returns, so this moment allows checking both that it has dug
    // in and that play is still held.
    ASSERT_TRUE(RunUntil([this] { return boss->completedIntroduction; }, 400));
    EXPECT_NEAR(boss->Depth(), -kBuried, 1e-4f);
    EXPECT_FALSE(Playing()) << "the camera still turns back";
    ASSERT_TRUE(RunUntil([this] { return Playing(); }, 200));
}

TEST_F(BossBattleTest, ABattleWearsTheBossDownMovesItAndItsDeathAdvancesTheTheme) {
    StartBossLevel();
    // Both conditions are needed, because the introduction is over some time before play resumes.
    ASSERT_TRUE(RunUntil([this] { return Playing() && boss->completedIntroduction; }, 600));
    int theme = levels->themeIndex;

    ThrowOnto(6);
    // Aiming at the target's middle earns a Perfect, which takes 0.5, so two such landings decide
    // the battle.
    EXPECT_FLOAT_EQ(boss->currentHealth, 0.5f);
    EXPECT_FALSE(Playing()) << "play waits while the boss moves";
    // Losing and regaining focus during the move must not start play under it.
    state->OnApplicationFocus(false);
    Run(5);
    state->OnApplicationFocus(true);
    EXPECT_FALSE(Playing());
    ASSERT_TRUE(RunUntil([this] { return Playing(); }, 300));
    EXPECT_NEAR(boss->transform().position().x, 9, 1e-4f) << "the other waypoint";
    // The depth shrinks with the health: half the health left gives 1 * 0.5 = 0.5.
    EXPECT_NEAR(boss->Depth(), -kBuried * 0.5f, 1e-4f) << "weaker, it digs in less deep";
    // Play resumes when the boss has moved, but the character may still be pulling back; the next
    // throw has to wait until it continues.
    ASSERT_TRUE(RunUntil([this] { return Journaled("OnContinue"); }, 300));

    ThrowOnto(9);
    EXPECT_EQ(boss->currentHealth, 0);
    EXPECT_TRUE(boss->target->defeated);
    ASSERT_TRUE(RunUntil([this] { return levels->completedLevel; }, 600))
        << "the defeating landing carries the character onto the boss";
    EXPECT_EQ(levels->themeIndex, theme + 1) << "the boss's death moves the world on";
    EXPECT_EQ(snake->transform().parent(), &boss->target->transform());
    // Gives the jump and the flying crystals time to finish before their final places are read.
    Run(60);
    EXPECT_NEAR(boss->Depth(), 0, 1e-4f) << "the dead boss jumps out of the ground";
    EXPECT_FALSE(boss->upperTeeth->activeSelf());
    EXPECT_FALSE(boss->lowerTeeth->activeSelf());
    for (const auto& crystal : boss->crystals) {
        EXPECT_NEAR(crystal->position().y, boss->snakeJumpDestination->position().y, 1e-4f)
            << "the crystals are thrown out";
    }
}

TEST_F(BossBattleTest, AMoveEndingMidRetractionLeavesTheCharactersListsAlone) {
    // Set before the level starts, and slow enough that the boss finishes its move while the
    // character is still retracting.
    snakeSettings.pullBackSpeed = 1.5f;
    StartBossLevel();
    ASSERT_TRUE(RunUntil([this] { return Playing() && boss->completedIntroduction; }, 600));
    ThrowOnto(6);
    ASSERT_TRUE(RunUntil([this] { return Playing(); }, 300));
    SnakeMotor& motor = *snake->snakeMotor;
    ASSERT_TRUE(motor.isGoingBack) << "the slow retraction outlasts the move";
    EXPECT_TRUE(snake->snakeController->released)
        << "rebuilding the lists now would let a throw start mid-retraction";
    // The slow retraction needs a much longer limit than the 300 steps of the ordinary battle.
    ASSERT_TRUE(RunUntil([this] { return Journaled("OnContinue"); }, 1200));
    ThrowOnto(9);
    EXPECT_FLOAT_EQ(boss->currentHealth, 0) << "the next throw finds the moved boss";
}

TEST_F(BossBattleTest, WithOneWaypointAHitLeavesTheBossWhereItIs) {
    StartBossLevel("[[6, 0]]");
    ASSERT_TRUE(RunUntil([this] { return Playing() && boss->completedIntroduction; }, 600));
    ThrowOnto(6);
    EXPECT_FLOAT_EQ(boss->currentHealth, 0.5f);
    EXPECT_TRUE(Playing()) << "nothing to wait for";
    // The extra steps would reveal a move that starts late. The depth stays at 1 although half the
    // health is gone, unlike after a move, where the boss digs in again less deeply.
    Run(90);
    EXPECT_NEAR(boss->transform().position().x, 6, 1e-4f);
    EXPECT_NEAR(boss->Depth(), -kBuried, 1e-4f);
}

}  // namespace
}  // namespace Reachling::testing
