/*
 * Checks that the game's object templates, registered from the asset folder, build into complete
 * objects whose parts refer to one another correctly. The fixture loads the settings and fills the
 * template library, then the tests build by name through one helper, inspect the components, and
 * tick the engine where behaviour needs frames. Errors are read from a captured log. The target
 * tests are parameterised, so their bodies run once for each of three sizes. The last test does
 * without the fixture and renders a picture that it then reads back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/character/Snake.h"
#include "game/character/SnakeController.h"
#include "game/character/SnakeEvents.h"
#include "game/character/SnakeMotor.h"
#include "game/character/SnakeRenderer.h"
#include "game/character/SnakeSegmentPool.h"
#include "game/levels/FinishFlag.h"
#include "game/levels/GroundExtension.h"
#include "game/setup/GameSettings.h"
#include "game/setup/GameTemplates.h"
#include "game/setup/TemplateShowcase.h"
#include "game/targets/TargetHitChecker.h"
#include "game/targets/TargetSections.h"
#include "support/LogCapture.h"

namespace Reachling {
namespace {

using engine::GameObject;
using engine::Vector3;

// The game's templates registered from the real assets, as the game registers them.
class TemplatesTest : public ::testing::Test {
protected:
    // gtest makes a new fixture object for each test, so settings and templates are loaded afresh
    // and a test may change them without affecting the next.
    TemplatesTest() {
        engine.Module<GameSettings>().Load(REACHLING_ASSETS_DIR);
        RegisterGameTemplates(engine.Module<engine::TemplateLibrary>(), REACHLING_ASSETS_DIR);
    }

    // Returns a reference, so there is no null to hand back, and the ASSERT macros do not work in
    // a function that returns a value. A missing template therefore records a failure with its
    // name and then throws, which ends the test before anything is dereferenced.
    GameObject& Build(const std::string& name, Vector3 position = {}) {
        const engine::Template* source = engine.Module<engine::TemplateLibrary>().Find(name);
        EXPECT_NE(source, nullptr) << name;
        GameObject* built = source ? engine::Instantiate(*source, position) : nullptr;
        if (!built) {
            throw std::runtime_error("no template " + name);
        }
        return *built;
    }

    // Looked up by name rather than kept as a number. The result can be negative, so the collider
    // test checks it before comparing with it.
    int SnakeLayer() {
        return engine.Module<engine::PhysicsWorld2D>().layerNames().NameToLayer("Snake");
    }

    // Declared before the engine, so it is constructed first and destroyed last. Messages logged
    // while the engine starts, loads assets or shuts down fall within its lifetime.
    LogCapture log;
    engine::Engine engine;
};

// A broken settings file or skeleton only logs and leaves defaults, so the errors are the
// signal that an asset is wrong.
TEST_F(TemplatesTest, EveryTemplateBuildsAndRunsWithoutLoggingAnError) {
    // Written by hand: a new template is covered here once its name is added.
    const char* names[] = {TemplateNames::kDefaultSnake,     TemplateNames::kSnakePoint,
                           TemplateNames::kSmallTarget,      TemplateNames::kMediumTarget,
                           TemplateNames::kWideTarget,       TemplateNames::kTargetDestination,
                           TemplateNames::kMovingTargetBase, TemplateNames::kAdditionalCameraTarget,
                           TemplateNames::kBossTargetPoint,  TemplateNames::kFinishFlag,
                           TemplateNames::kGroundExtension,  TemplateNames::kBackdrop};
    for (const char* name : names) {
        Build(name);
    }
    // Building alone does not run per-frame code, so a few ticks follow with all the objects alive
    // together in one engine.
    for (int i = 0; i < 10; ++i) {
        engine.Tick();
    }
    // Comparing with an empty list instead of checking a count makes a failure print the logged
    // messages.
    EXPECT_EQ(log.errors(), std::vector<std::string>{});
}

TEST_F(TemplatesTest, CharacterCarriesItsSixComponentsAndAHeadColliderOnTheSnakeLayer) {
    GameObject& root = Build(TemplateNames::kDefaultSnake);
    auto* snake = root.GetComponent<Snake>();
    ASSERT_NE(snake, nullptr);
    EXPECT_NE(root.GetComponent<SnakeMotor>(), nullptr);
    EXPECT_NE(root.GetComponent<SnakeController>(), nullptr);
    EXPECT_NE(root.GetComponent<SnakeEvents>(), nullptr);
    auto* renderer = root.GetComponent<SnakeRenderer>();
    auto* pool = root.GetComponent<SnakeSegmentPool>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(pool, nullptr);
    // Compares addresses: the snake must point at the renderer on its own object, not just at some
    // renderer.
    EXPECT_EQ(snake->snakeRenderer.Get(), renderer);
    EXPECT_EQ(pool->snakePointPrefab,
              engine.Module<engine::TemplateLibrary>().Find(TemplateNames::kSnakePoint));

    // Asserted, not expected, because the lines below dereference the head and tail.
    ASSERT_TRUE(renderer->head && renderer->eyes && renderer->body && renderer->tail);
    EXPECT_GT(renderer->head->localPosition().y, renderer->tail->localPosition().y);
    ASSERT_NE(renderer->bodyMaterial, nullptr);
    EXPECT_NE(renderer->bodyMaterial->mainTexture, nullptr);
    EXPECT_GE(renderer->spriteRenderers.size(), 3u) << "a head, two eyes and more";

    // Without this check a missing layer could give the same invalid number on both sides of the
    // comparison below and let it pass.
    ASSERT_GE(SnakeLayer(), 0);
    ASSERT_TRUE(renderer->col2D);
    EXPECT_EQ(renderer->col2D->layer(), SnakeLayer());
    // The collider must sit on the head object itself, so that it moves wherever the head is
    // moved.
    EXPECT_EQ(&renderer->col2D->transform(), renderer->head.Get());

    // The settings the motor reads were really loaded: a zero speed would never rise.
    ASSERT_EQ(snake->settings, &engine.Module<GameSettings>().snake);
    EXPECT_GT(snake->settings->extendSpeed, 0);
    EXPECT_GT(snake->settings->maxLength, 0);
}

// One target size. The name selects the template and also becomes the suffix of the test's name.
struct TargetCase {
    const char* name;
    TargetSize size;
};

class TargetTemplateTest : public TemplatesTest,
                           public ::testing::WithParamInterface<TargetCase> {};

// Measured in the world from the sprite's bounds. Neither the zone nor its sprite is checked here,
// so both must be set before the call.
float Width(const engine::Ref<TargetHitChecker>& zone) {
    return zone->sprite->bounds().size().x;
}
// The position of the zone's transform. Adding or subtracting half the width gives an edge as long
// as the sprite is centred on that transform.
float CenterX(const engine::Ref<TargetHitChecker>& zone) {
    return zone->transform().position().x;
}

TEST_P(TargetTemplateTest, HasFiveZonesLeftToRightWithSpritesInTheirOrder) {
    GameObject& root = Build(GetParam().name);
    auto* target = root.GetComponent<TargetSections>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->size, GetParam().size);
    // The order matters: the gap check compares each entry with the one before it.
    const engine::Ref<TargetHitChecker>* zones[] = {&target->goodLeft, &target->greatLeft,
                                                    &target->perfect, &target->greatRight,
                                                    &target->goodRight};
    for (const auto* zone : zones) {
        ASSERT_TRUE(*zone);
        ASSERT_TRUE((*zone)->sprite);
        EXPECT_TRUE((*zone)->snakeLayer.Contains(SnakeLayer()));
    }
    // Side by side, no gaps: each zone starts where the one on its left ends.
    for (int i = 1; i < 5; ++i) {
        // For example, a zone 2 wide at x 0 ends at 1, so a neighbour 1 wide must be centred at
        // 1.5 to start there.
        float leftEdge = CenterX(*zones[i]) - Width(*zones[i]) / 2;
        float previousRight = CenterX(*zones[i - 1]) + Width(*zones[i - 1]) / 2;
        EXPECT_NEAR(leftEdge, previousRight, 1e-4f) << "zone " << i;
    }
    // Zones narrow towards the middle, and the two sides mirror each other.
    EXPECT_GT(Width(target->goodLeft), Width(target->greatLeft));
    EXPECT_GT(Width(target->greatLeft), Width(target->perfect));
    EXPECT_FLOAT_EQ(Width(target->goodLeft), Width(target->goodRight));
    EXPECT_FLOAT_EQ(Width(target->greatLeft), Width(target->greatRight));

    // The sprite array is ordered differently from the zones: outer pair, inner pair, then the
    // centre. Index 1 is the right-hand good zone, not the left-hand great one.
    const engine::Ref<TargetHitChecker>* bySpriteIndex[] = {&target->goodLeft, &target->goodRight,
                                                            &target->greatLeft, &target->greatRight,
                                                            &target->perfect};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(target->sprites[i].Get(), (*bySpriteIndex[i])->sprite.Get()) << "sprite " << i;
    }

    ASSERT_TRUE(target->greatGlow && target->perfectGlow);
    EXPECT_EQ(target->greatGlow->gameObject().name(), "Great Glow");
    EXPECT_EQ(target->perfectGlow->gameObject().name(), "Perfect Glow");
    EXPECT_EQ(target->skeletons.size(), 5u);
    for (const auto& glow : target->skeletons) {
        ASSERT_TRUE(glow);
        EXPECT_TRUE(glow->hasSkeleton());
    }
    // No tick has run yet, so the idle animation has to be set by building alone.
    EXPECT_EQ(target->perfectGlow->AnimationName(), target->perfectIdleAnimation);
    EXPECT_TRUE(target->perfectParticles);
    for (const engine::TemplateRef* marker :
         {&target->targetDestinationPrefab, &target->movingTargetBasePrefab,
          &target->additonalCameraTargetPrefab, &target->bossTargetPointPrefab}) {
        EXPECT_NE(marker->Resolve(), nullptr) << marker->name;
    }
}

// A zone, given by the name of its child object under the target's root, and the rating a head
// above it should earn.
struct LandingCase {
    const char* zone;
    HitResult expected;
};

// The level set-up lifts the target by half the body width and lowers the zones back, and the
// fallen head lies that high above the ground: the zones must still find it.
TEST_P(TargetTemplateTest, HeadOfTheFallenCharacterOverAZoneGetsItsRating) {
    const LandingCase cases[] = {{"Good Left", HitResult::Good},
                                 {"Great Left", HitResult::Great},
                                 {"Perfect", HitResult::Perfect},
                                 {"Great Right", HitResult::Great},
                                 {"Good Right", HitResult::Good}};
    // Built far to the left so that the character starts away from the target; the test then
    // places the head itself.
    GameObject& character = Build(TemplateNames::kDefaultSnake, {-20, 0, 0});
    SnakeRenderer& renderer = *character.GetComponent<SnakeRenderer>();
    // With a body width of 1 the lift is 0.475: the root stands at y 0.475, its sections go down
    // by 0.475, and the head is held at y 0.475.
    float lift = renderer.width * 0.5f - 0.025f;
    GameObject& root = Build(GetParam().name, {0, lift, -1});
    auto& target = *root.GetComponent<TargetSections>();
    target.OffsetLocalSections(-lift);
    for (const LandingCase& c : cases) {
        // Taken from the built zone instead of a constant, so the same loop serves all three
        // sizes.
        float x = root.transform().Find(c.zone)->position().x;
        renderer.head->SetPosition({x, lift, 0});
        EXPECT_EQ(target.Hit(), c.expected) << c.zone;
    }
    // With the target centred on its root, its right half is half the perfect zone plus a great
    // and a good one. Good is the widest, so that is under 2.5 good widths and 4 lies clear of it.
    renderer.head->SetPosition({Width(target.goodRight) * 4, lift, 0});
    EXPECT_EQ(target.Hit(), HitResult::Fail) << "beyond the target";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TargetTemplateTest,
    ::testing::Values(TargetCase{TemplateNames::kSmallTarget, TargetSize::Small},
                      TargetCase{TemplateNames::kMediumTarget, TargetSize::Medium},
                      TargetCase{TemplateNames::kWideTarget, TargetSize::Wide}),
    [](const ::testing::TestParamInfo<TargetCase>& param) {
        // gtest accepts only letters, digits and underscores in this suffix and needs it to be
        // unique, so the template names used here must keep to that.
        return std::string(param.param.name);
    });

TEST_F(TemplatesTest, FinishFlagWavesAndKeepsItsConfettiForTheFinish) {
    GameObject& root = Build(TemplateNames::kFinishFlag);
    auto* flag = root.GetComponent<FinishFlag>();
    ASSERT_NE(flag, nullptr);
    ASSERT_TRUE(flag->confetti);
    auto* waving = root.GetComponentInChildren<engine::SkeletonAnimation>();
    ASSERT_NE(waving, nullptr);
    EXPECT_FALSE(waving->AnimationName().empty());
    // Ticked before the check so that confetti starting by itself in the first frame would be
    // noticed.
    engine.Tick();
    EXPECT_FALSE(flag->confetti->isPlaying());
    flag->ShowConfetti();
    // Gives the particle system a frame in which to emit before the particles are counted.
    engine.Tick();
    EXPECT_GT(flag->confetti->particleCount(), 0);
}

TEST_F(TemplatesTest, GroundStripIsATexturedShapeBelowItsOrigin) {
    // An origin away from zero shows that the strip follows its position: the top is expected at
    // -10.
    GameObject& root = Build(TemplateNames::kGroundExtension, {0, -10, 0});
    auto* strip = root.GetComponent<GroundExtension>();
    ASSERT_NE(strip, nullptr);
    // One opaque white pixel is enough, as the test asks whether a texture is present and not how
    // it looks.
    auto texture = engine::Texture::FromPixels(1, 1, {255, 255, 255, 255});
    strip->Init(engine::Material::Textured(texture));
    engine.Tick();
    // The texture shows at the strip's top; above it there is nothing of the strip.
    auto* body = root.transform().Find("TexturedGround");
    ASSERT_NE(body, nullptr);
    auto* renderer = body->gameObject().GetComponent<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(renderer->sharedMaterial()->mainTexture, nullptr);
    EXPECT_NEAR(renderer->bounds().max().y, -10, 1e-3f);
}

// Draws the still scene for people to look at: $REACHLING_SCREENSHOT_DIR or the test temp
// folder gets templates_showcase.png.
TEST(TemplateShowcase, RendersTheStillSceneToAPicture) {
    Settings::TemplateShowcaseSettings settings;
    ASSERT_TRUE(engine::LoadSettings(
        std::string(REACHLING_ASSETS_DIR) + "/world/template_showcase.json", settings));
    const char* dir = std::getenv("REACHLING_SCREENSHOT_DIR");
    // An unset and an empty variable both fall back to the temp folder. TempDir already ends in a
    // separator, so a slash is added only to the variable's value.
    std::string path =
        (dir && *dir ? std::string(dir) + "/" : ::testing::TempDir()) + "templates_showcase.png";
    LogCapture log;
    ASSERT_TRUE(RenderTemplateShowcase(REACHLING_ASSETS_DIR, settings, path));
    EXPECT_EQ(log.errors(), std::vector<std::string>{});
    // Reading the file back proves that a decodable picture was written, which the success result
    // alone would not.
    auto picture = engine::Texture::LoadPng(path);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), settings.width);
}

}  // namespace
}  // namespace Reachling
