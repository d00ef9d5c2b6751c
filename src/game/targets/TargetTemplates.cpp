/*
 * Builds targets and the helper objects of their variants in code, wrapping each builder in an
 * engine::Template that can be instantiated repeatedly. For a target, TargetTemplate() stores the
 * art and looks in a shared TargetBuild, and BuildTarget() creates zones, platform, glows, sparkle
 * and particles under one root, connects them to a TargetSections and finally calls its Reset().
 * The other templates make the moving target's destination and base, the camera point and the boss
 * point. The colour-blind preference is read while building, so a target keeps the palette it was
 * built with.
 */
#include "game/targets/TargetTemplates.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/shapes/Shape2D.h"
#include "engine/ui/ShapePictures.h"
#include "game/core/GameArt.h"
#include "game/levels/BossTargetPoint.h"
#include "game/levels/GroundTemplates.h"
#include "game/progress/PlayerPreferences.h"
#include "game/targets/MovingTargetBase.h"
#include "game/targets/TargetHitChecker.h"
#include "game/targets/TargetSections.h"

namespace Reachling {

using engine::Engine;
using engine::GameObject;
using engine::SkeletonAnimation;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Everything one target template needs, held as copies so that the template does not depend on the
// caller's settings staying alive. Builds read it and leave it unchanged.
struct TargetBuild {
    std::shared_ptr<GameArt> art;
    Settings::TargetLook look;
    Settings::TargetSizeLook size;
};

// Puts `child` under `parent` at a world offset from the parent's origin and with a world
// scale, whatever the parent's own scale.
void PlaceUnder(Transform& child, Transform& parent, Vector2 offset, Vector2 scale) {
    // Dividing by the parent's world scale cancels it out. Under a parent scaled (2, 0.5), an
    // offset of (3, 0) and a scale of (1, 1) become a local position of (1.5, 0) and a local scale
    // of (0.5, 2). The parent's scale must not be zero on x or y, and its rotation is not undone.
    Vector3 s = parent.lossyScale();
    child.SetParent(&parent, false);
    child.SetLocalPosition({offset.x / s.x, offset.y / s.y, 0});
    child.SetLocalScale({scale.x / s.x, scale.y / s.y, 1});
}

// The two parts of a finished zone that BuildTarget() hands on to TargetSections. The pointers do
// not own anything; the components belong to the zone's object.
struct Zone {
    TargetHitChecker* checker;
    engine::SpriteRenderer* sprite;
};

// Chooses colour and pattern, so the left and right zones of a kind look alike.
enum class ZoneKind { Good, Great, Perfect };

// The colour-blind palette's pattern over a zone: stripes on great, dots on good.
void AddZonePattern(Engine& engine, GameObject& zone, ZoneKind kind, float width,
                    const Settings::TargetLook& look) {
    // The perfect zone stays plain, which sets it apart from the striped and dotted ones.
    if (kind == ZoneKind::Perfect) {
        return;
    }
    engine::ShapePictures pictures(100);
    // Distance from one stripe or dot to the next, in the same units as the zone's width.
    const float period = 0.09f;
    auto pattern =
        kind == ZoneKind::Great
            ? pictures.Painted("zoneStripes", {width, look.zoneHeight},
                               [period](float x, float y) {
                                   // Points with the same x + y share a phase, which makes the
                                   // stripes diagonal; the first 45 percent of each period is
                                   // painted. At x + y = 0.1 the phase is 1.11 and its fraction
                                   // 0.11, so it is painted; at 0.06 the fraction is 0.67, so it
                                   // is not. Subtracting the floor keeps the fraction between 0
                                   // and 1 for negative coordinates as well.
                                   float phase = (x + y) / period;
                                   return phase - std::floor(phase) < 0.45f;
                               })
            : pictures.Painted("zoneDots", {width, look.zoneHeight}, [period](float x, float y) {
                  // Measures from the nearest point of a square grid, giving dots of radius 0.024.
                  // At x = 0.1, y = 0 the nearest grid point is 0.09, so cx is 0.01 and the point
                  // is painted. Comparing squares saves a square root.
                  float cx = x - period * std::round(x / period);
                  float cy = y - period * std::round(y / period);
                  return cx * cx + cy * cy < 0.024f * 0.024f;
              });
    // A child of the zone, so the pattern moves with it when the zones are lowered.
    GameObject& overlay = engine.CreateObject("Pattern", &zone.transform());
    auto& sprite = overlay.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = pattern;
    sprite.color = look.colorBlind.patternColor;
    sprite.SetSortingLayerName(look.sortingLayer);
    // One step above the zone, or the bar could cover its own pattern.
    sprite.sortingOrder = look.zoneSortingOrder + 1;
}

// The zone's colour: the look's, or the colour-blind palette's when the player chose it.
engine::Color ZoneColor(const Settings::TargetLook& look, ZoneKind kind, bool colorBlind) {
    const Settings::TargetZonePalette& palette = look.colorBlind;
    switch (kind) {
        case ZoneKind::Good:
            return colorBlind ? palette.goodColor : look.goodColor;
        case ZoneKind::Great:
            return colorBlind ? palette.greatColor : look.greatColor;
        case ZoneKind::Perfect:
            // Leaves the switch for the return below, so that each path through the function
            // returns a colour.
            break;
    }
    return colorBlind ? palette.perfectColor : look.perfectColor;
}

// Creates one zone: a coloured bar, its pattern if needed, and the checker that
// TargetSections::Hit() asks. `centerX` is measured from the root. With a zone height of 0.2 the
// bar's centre lies at -0.1, so its upper edge is level with the root.
Zone AddZone(Engine& engine, Transform& root, const char* name, float centerX, float width,
             ZoneKind kind, const Settings::TargetLook& look, engine::LayerMask snakeLayer) {
    const bool colorBlind = PlayerPreferences::ColorBlindPalette();
    const engine::Color color = ZoneColor(look, kind, colorBlind);
    GameObject& object = engine.CreateObject(name, &root);
    // The bar hangs below the surface, so the fallen body lies on it rather than hiding it.
    object.transform().SetLocalPosition({centerX, -look.zoneHeight / 2, 0});
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = engine::Sprite::Solid({width, look.zoneHeight});
    sprite.color = color;
    sprite.SetSortingLayerName(look.sortingLayer);
    sprite.sortingOrder = look.zoneSortingOrder;
    // The pattern comes with the palette, so the kinds can be told apart without relying on
    // colour.
    if (colorBlind) {
        AddZonePattern(engine, object, kind, width, look);
    }
    auto& checker = object.AddComponent<TargetHitChecker>();
    // The checker is given the layer the character's body is looked up on; BuildTarget() finds the
    // mask once for all five zones.
    checker.snakeLayer = snakeLayer;
    return {&checker, &sprite};
}

// Stretches the skeleton to the zone's width and the look's height through the object's scale.
// Anything hung under a glow therefore has to go through PlaceUnder(), or it would be stretched as
// well. No animation is started here; Reset() does that once the target is complete.
SkeletonAnimation& AddGlow(Engine& engine, Transform& parent, const char* name, Vector2 offset,
                           float width, engine::Color color, const TargetBuild& build) {
    const Settings::TargetGlowLook& glow = build.look.glow;
    GameObject& object = engine.CreateObject(name, &parent);
    PlaceUnder(object.transform(), parent, offset, {width, glow.height});
    auto& skeleton = object.AddComponent<SkeletonAnimation>();
    skeleton.SetSkeletonData(build.art->Skeleton(engine, glow.skeleton));
    skeleton.color = color;
    skeleton.SetSortingLayerName(build.look.sortingLayer);
    skeleton.sortingOrder = glow.sortingOrder;
    return skeleton;
}

// Builds the cap sprites and the pillar beneath them, sized to the target.
void AddPlatform(Engine& engine, Transform& parent, const TargetBuild& build) {
    const Settings::TargetPlatformLook& platform = build.look.platform;
    GameObject& object = engine.CreateObject("Platform", &parent);
    // The parent is the perfect zone, whose centre lies half a zone height below the surface.
    // Raising the platform by that half makes its y 0 the surface again.
    object.transform().SetLocalPosition({0, build.look.zoneHeight / 2, 0});
    // The margin is added on both sides: a total width of 4.2 and a margin of 0.4 give 5.
    float width = build.size.totalWidth() + 2 * platform.margin;
    // Taken by value because the size is altered. A part's own x size is an addition to the
    // platform's width, so 0.2 gives a sprite 5.2 wide on a platform of 5, and the shared look
    // stays as it was.
    for (Settings::SpriteLook part : platform.cap) {
        part.size.x += width;
        build.art->AddSprite(engine, object.transform(), part, build.look.sortingLayer);
    }
    // The pillar is narrower than the cap by the inset on each side: width 5 and inset 0.3 give a
    // half width of 2.2.
    float half = width / 2 - platform.pillarInset;
    float top = platform.pillarTop;
    float bottom = platform.pillarTop - platform.pillarDepth;
    auto mesh = engine::Mesh::Create();
    // Corners run clockwise from the top left, and the two triangles below share the diagonal from
    // corner 0 to corner 2.
    mesh->vertices = {{-half, top, 0}, {half, top, 0}, {half, bottom, 0}, {-half, bottom, 0}};
    // Texture coordinates equal the positions, so the texture keeps its scale on targets of
    // different widths instead of being stretched to fit.
    mesh->uv = {{-half, top}, {half, top}, {half, bottom}, {-half, bottom}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    // Has to follow the vertices, from which the bounds are computed.
    mesh->RecalculateBounds();
    GameObject& pillar = engine.CreateObject("Pillar", &object.transform());
    pillar.AddComponent<engine::MeshFilter>().mesh = mesh;
    auto& renderer = pillar.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(build.art->Material(platform.pillarMaterial));
    renderer.SetSortingLayerName(platform.pillarSortingLayer);
    renderer.sortingOrder = platform.pillarSortingOrder;
}

// Creates the parts first and connects them to TargetSections afterwards, because the glows'
// parents and the references both need existing objects. The root stays unscaled here, so zone
// positions can be given directly as local ones.
GameObject& BuildTarget(const TargetBuild& build, const std::string& name, Engine& engine,
                        Transform* parent) {
    const Settings::TargetLook& look = build.look;
    const Settings::TargetSizeLook& size = build.size;
    GameObject& root = engine.CreateObject(name, parent);
    auto& sections = root.AddComponent<TargetSections>();
    sections.size = size.size;

    engine::LayerMask snakeLayer =
        engine.Module<engine::PhysicsWorld2D>().layerNames().GetMask({look.snakeLayer});
    // An unknown layer name is logged and the build goes on with an empty mask, so the target
    // still appears in the level.
    if (snakeLayer == engine::LayerMask::Nothing()) {
        engine::Log::Error("Target template " + name + ": no physics layer named '" +
                           look.snakeLayer + "'");
    }

    // Zone centres, left to right.
    float left = -size.totalWidth() / 2;
    // With a total width of 4.2, good zones of 1 and great zones of 0.8, the left edge is -2.1 and
    // the centres are -1.6 and -0.7. The right side mirrors them to 0.7 and 1.6, and the perfect
    // zone sits at 0.
    float goodLeftX = left + size.good / 2;
    float greatLeftX = left + size.good + size.great / 2;
    float greatRightX = -greatLeftX;
    float goodRightX = -goodLeftX;
    Transform& at = root.transform();
    Zone goodLeft =
        AddZone(engine, at, "Good Left", goodLeftX, size.good, ZoneKind::Good, look, snakeLayer);
    Zone greatLeft = AddZone(engine, at, "Great Left", greatLeftX, size.great, ZoneKind::Great,
                             look, snakeLayer);
    Zone perfect =
        AddZone(engine, at, "Perfect", 0, size.perfect, ZoneKind::Perfect, look, snakeLayer);
    Zone greatRight = AddZone(engine, at, "Great Right", greatRightX, size.great, ZoneKind::Great,
                              look, snakeLayer);
    Zone goodRight =
        AddZone(engine, at, "Good Right", goodRightX, size.good, ZoneKind::Good, look, snakeLayer);
    // The platform moves with the zones when the level set-up lowers them onto the ground.
    AddPlatform(engine, perfect.checker->transform(), build);

    // The level set-up lowers the zones and the great and perfect glows by the same amount, so
    // every other glow hangs under one of those two; hiding the target switches them off too.
    const Settings::TargetGlowLook& glow = look.glow;
    // The name is also what TargetSections::Start() looks for when the glows are not assigned.
    SkeletonAnimation& greatGlow =
        AddGlow(engine, at, "Great Glow", {greatLeftX, 0}, size.great, glow.greatColor, build);
    Transform& great = greatGlow.transform();
    // Offsets are counted from the great glow, not from the root: with centres at -0.7 and 0.7
    // this one is 1.4. PlaceUnder() takes the great glow's own stretching out again.
    SkeletonAnimation& greatGlowRight =
        AddGlow(engine, great, "Great Glow Right", {greatRightX - greatLeftX, 0}, size.great,
                glow.greatColor, build);
    SkeletonAnimation& goodGlow = AddGlow(engine, great, "Good Glow", {goodLeftX - greatLeftX, 0},
                                          size.good, glow.goodColor, build);
    SkeletonAnimation& goodGlowRight =
        AddGlow(engine, great, "Good Glow Right", {goodRightX - greatLeftX, 0}, size.good,
                glow.goodColor, build);
    SkeletonAnimation& perfectGlow =
        AddGlow(engine, at, "Perfect Glow", {0, 0}, size.perfect, glow.perfectColor, build);
    Transform& perfectAt = perfectGlow.transform();

    GameObject& sparkleObject = engine.CreateObject("Perfect Sparkle", &perfectAt);
    // A world scale of 1 keeps the sparkle in its own proportions under the stretched perfect
    // glow.
    PlaceUnder(sparkleObject.transform(), perfectAt, look.perfectSparklePosition, {1, 1});
    auto& sparkle = sparkleObject.AddComponent<SkeletonAnimation>();
    // The sparkle gets its looping animation right away, as Reset() sets its speed but chooses no
    // animation for it.
    sparkle.SetSkeletonData(build.art->Skeleton(engine, look.perfectSparkleSkeleton),
                            look.perfectSparkleAnimation, true);
    sparkle.SetSortingLayerName(look.sortingLayer);
    sparkle.sortingOrder = glow.sortingOrder + 1;

    engine::ParticleSystem* particles[2] = {};
    const Settings::ParticleLook* particleLooks[2] = {&look.perfectParticles,
                                                      &look.perfectParticles2};
    for (int i = 0; i < 2; ++i) {
        particles[i] =
            &build.art->AddParticles(engine, perfectAt, *particleLooks[i], look.sortingLayer);
        // Placed again after creation, so that the look's position and a scale of 1 hold in world
        // units despite the scale of the glow above.
        PlaceUnder(particles[i]->transform(), perfectAt, particleLooks[i]->position, {1, 1});
    }

    sections.goodLeft = goodLeft.checker;
    sections.goodRight = goodRight.checker;
    sections.greatLeft = greatLeft.checker;
    sections.greatRight = greatRight.checker;
    sections.perfect = perfect.checker;
    sections.greatGlow = &greatGlow;
    sections.greatGlowRight = &greatGlowRight;
    sections.goodGlow = &goodGlow;
    sections.goodGlowRight = &goodGlowRight;
    sections.perfectGlow = &perfectGlow;
    sections.perfectParticleSkeleton = &sparkle;
    // The five glows AnimateHit() goes through to hide those that were not hit. The sparkle is
    // left out because it is switched on and off together with the perfect glow.
    sections.skeletons = {&goodGlow, &greatGlow, &perfectGlow, &greatGlowRight, &goodGlowRight};
    sections.greatHitAnimation = look.greatHitAnimation;
    sections.greatIdleAnimation = look.greatIdleAnimation;
    sections.perfectHitAnimation = look.perfectHitAnimation;
    sections.perfectIdleAnimation = look.perfectIdleAnimation;
    sections.hideAnimation = look.hideAnimation;
    sections.flashColor = look.flashColor;
    sections.flashSpeed = look.flashSpeed;
    // The zones go back to these after a hit; the same palette as they were built with.
    const bool colorBlind = PlayerPreferences::ColorBlindPalette();
    sections.goodColor = ZoneColor(look, ZoneKind::Good, colorBlind);
    sections.greatColor = ZoneColor(look, ZoneKind::Great, colorBlind);
    sections.perfectColor = ZoneColor(look, ZoneKind::Perfect, colorBlind);
    sections.perfectParticles = particles[0];
    sections.perfectParticles2 = particles[1];
    // These four stay references, resolved when TargetSections creates the part in question, so an
    // ordinary target builds none of them.
    sections.targetDestinationPrefab = {look.targetDestinationPrefab};
    sections.movingTargetBasePrefab = {look.movingTargetBasePrefab};
    sections.additonalCameraTargetPrefab = {look.additonalCameraTargetPrefab};
    sections.bossTargetPointPrefab = {look.bossTargetPointPrefab};
    // Grouped by kind and not from left to right; AnimateHit() and Reset() index their own lists
    // in this same order.
    sections.sprites = {goodLeft.sprite, goodRight.sprite, greatLeft.sprite, greatRight.sprite,
                        perfect.sprite};

    // A new target shows its resting look: idle glows, sparkles and slow particles.
    sections.Reset();
    return root;
}

}  // namespace

// The returned template can be used after the caller's look and size are gone, since both are
// copied.
engine::Template TargetTemplate(std::string name, std::shared_ptr<GameArt> art,
                                const Settings::TargetLook& look,
                                const Settings::TargetSizeLook& size) {
    // Held through a shared pointer, so copying the template's builder shares this data instead of
    // duplicating the looks.
    auto build = std::make_shared<TargetBuild>(TargetBuild{std::move(art), look, size});
    return {name, [build, name](Engine& engine, Transform* parent) -> GameObject& {
                return BuildTarget(*build, name, engine, parent);
            }};
}

// The root is a plain point that Move() aims for. Its picture hangs below it, so TargetSections
// can switch the picture off and keep the position.
engine::Template TargetDestinationTemplate(std::string name, std::shared_ptr<GameArt> art,
                                           Settings::TargetMarkerLook look) {
    return {name, [art, look, name](Engine& engine, Transform* parent) -> GameObject& {
                GameObject& root = engine.CreateObject(name, parent);
                art->AddSprite(engine, root.transform(), look.ghost, look.sortingLayer);
                return root;
            }};
}

// Makes the block of ground that AddBaseGround() hangs under a moving target. Both looks are
// captured by value for later builds.
engine::Template MovingTargetBaseTemplate(std::string name, std::shared_ptr<GameArt> art,
                                          Settings::TargetMarkerLook look,
                                          Settings::GroundLook ground) {
    return {
        name, [art, look, ground, name](Engine& engine, Transform* parent) -> GameObject& {
            GameObject& root = engine.CreateObject(name, parent);
            root.AddComponent<MovingTargetBase>();
            auto& shape = root.AddComponent<engine::Shape2D>();
            // A block of ground narrowing downwards, carried under the target's cap; the
            // level set-up textures it in the theme's ground.
            float half = look.baseSize.x / 2;
            // The taper is the lower width as a share of the upper one. A size of (4, 2) and a
            // taper of 0.75 give an upper edge from -2 to 2 at y 0 and a lower edge from -1.5 to
            // 1.5 at y -2.
            float bottom = half * look.baseTaper;
            shape.SetVertices(
                {{-half, 0}, {half, 0}, {bottom, -look.baseSize.y}, {-bottom, -look.baseSize.y}});
            // Uses the ground's layer and order, so the block is drawn among the ground and not
            // among the zones.
            shape.SetSortingLayerName(ground.sortingLayer);
            shape.sortingOrder = ground.sortingOrder;
            return root;
        }};
}

// A bare object is enough, because TargetSections keeps just its transform as the camera target.
engine::Template AdditionalCameraTargetTemplate(std::string name) {
    return {name, [name](Engine& engine, Transform* parent) -> GameObject& {
                return engine.CreateObject(name, parent);
            }};
}

// Like the destination, a point with its picture underneath, so HideBossTargets() can hide the
// picture while the position stays in use. The component added to the root marks it as a boss
// point.
engine::Template BossTargetPointTemplate(std::string name, std::shared_ptr<GameArt> art,
                                         Settings::TargetMarkerLook look) {
    return {name, [art, look, name](Engine& engine, Transform* parent) -> GameObject& {
                GameObject& root = engine.CreateObject(name, parent);
                root.AddComponent<BossTargetPoint>();
                art->AddSprite(engine, root.transform(), look.bossPoint, look.sortingLayer);
                return root;
            }};
}

}  // namespace Reachling
