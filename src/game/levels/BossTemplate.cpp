/*
 * Builds a boss as a tree of objects from its look and hands the pieces to the Boss component,
 * which drives them in battle. The root holds Boss and BossMover and stays at ground level, while
 * a Body child carries what must dig in with the creature: skeleton, teeth, crystals, target, hit
 * flash and health bar. The creature is made before its teeth because they follow its bones.
 * Corners go on either of the two, as their look says.
 */
#include "game/levels/BossTemplate.h"

#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameArt.h"
#include "game/levels/Boss.h"
#include "game/levels/BossMover.h"
#include "game/targets/TargetSections.h"

namespace Reachling {

using engine::Engine;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// The skeleton sits on a child object of its own, so its position and scale don't touch the parent
// or its other children.
engine::SkeletonAnimation& AddBossSkeleton(Engine& engine, GameArt& art, const std::string& name,
                                           Transform& parent,
                                           const Settings::BossSkeletonLook& look) {
    GameObject& object = engine.CreateObject(name, &parent);
    object.transform().SetLocalPosition(Vector3(look.position));
    object.transform().SetLocalScale({look.scale, look.scale, 1});
    auto& skeleton = object.AddComponent<engine::SkeletonAnimation>();
    skeleton.SetSkeletonData(art.Skeleton(engine, look.skeleton), look.animation, true);
    skeleton.SetSortingLayerName(look.sortingLayer);
    skeleton.sortingOrder = look.sortingOrder;
    return skeleton;
}

// The row is a child of the body, but its follower is tied to a bone of the creature's skeleton,
// so the creature must already exist.
GameObject& AddTeeth(Engine& engine, GameArt& art, const std::string& name, Transform& body,
                     engine::SkeletonAnimation& creature, const Settings::BossTeethLook& look) {
    engine::SkeletonAnimation& teeth = AddBossSkeleton(engine, art, name, body, look.look);
    auto& follower = teeth.gameObject().AddComponent<engine::BoneFollower>();
    follower.skeleton = &creature;
    follower.boneName = look.bone;
    return teeth.gameObject();
}

engine::SpriteRenderer& AddBarPart(Engine& engine, GameArt& art, Transform& parent,
                                   const char* name, engine::Vector2 position, engine::Vector2 size,
                                   engine::Vector2 pivot, engine::Color color,
                                   const Settings::BossLook& look, int order) {
    Settings::SpriteLook part;
    part.name = name;
    part.position = position;
    part.size = size;
    part.pivot = pivot;
    part.color = color;
    // The order is relative to the bar's own: with the default 10, the frame gets 10 and the fill
    // 11, which draws the fill over the frame.
    part.sortingOrder = look.healthBarSortingOrder + order;
    return art.AddSprite(engine, parent, part, look.healthBarSortingLayer);
}

}  // namespace

// The builder keeps its own copies of the name and look and a share of the art, so it can run
// after the caller's are gone, and each run makes a separate boss.
engine::Template BossTemplate(std::string name, std::shared_ptr<GameArt> art,
                              Settings::BossLook look) {
    return {
        name, [art, look, name](Engine& engine, Transform* parent) -> GameObject& {
            GameObject& root = engine.CreateObject(name, parent);
            auto& boss = root.AddComponent<Boss>();
            boss.mover = &root.AddComponent<BossMover>();
            boss.mover->frameHalfWidth = look.frameHalfWidth;
            boss.maxHealth = look.maxHealth;
            // Health starts full, so both values come from the same setting.
            boss.currentHealth = look.maxHealth;
            boss.yBuried = look.yBuried;
            boss.digTime = look.digTime;
            boss.introTime = look.introTime;
            boss.jumpTime = look.jumpTime;
            boss.introAnimation = look.introAnimation;
            boss.idleAnimation = look.idleAnimation;
            boss.diggingAnimation = look.diggingAnimation;
            boss.hitAnimation = look.hitAnimation;
            boss.deathAnimation = look.deathAnimation;
            boss.idleDeadAnimation = look.idleDeadAnimation;
            boss.hit1Animation = look.hit1Animation;
            boss.hit2Animation = look.hit2Animation;
            boss.hit3Animation = look.hit3Animation;
            boss.hitHiddenAnimation = look.hitHiddenAnimation;

            GameObject& body = engine.CreateObject("Body", &root.transform());
            body.transform().SetLocalPosition(Vector3(look.body.position));
            // Boss digs in and jumps out by moving this transform, so whatever hangs under it goes
            // along.
            boss.bossTransform = &body.transform();
            Settings::BossSkeletonLook creatureLook = look.body;
            // The look's position has already gone to the Body object. Left in the copy, it would
            // count twice: an offset of 1 would put the creature 2 above the root.
            creatureLook.position = {0, 0};
            engine::SkeletonAnimation& creature =
                AddBossSkeleton(engine, *art, "Creature", body.transform(), creatureLook);
            boss.skeleton = &creature;
            boss.upperTeeth =
                &AddTeeth(engine, *art, "Upper Teeth", body.transform(), creature, look.upperTeeth);
            boss.lowerTeeth =
                &AddTeeth(engine, *art, "Lower Teeth", body.transform(), creature, look.lowerTeeth);

            for (size_t i = 0; i < look.crystals.size(); ++i) {
                // The crystals share one look and differ only in position; the copy keeps the
                // shared look as it was.
                Settings::BossSkeletonLook crystal = look.crystal;
                crystal.position = look.crystals[i];
                boss.crystals.emplace_back(&AddBossSkeleton(engine, *art,
                                                            "Crystal " + std::to_string(i + 1),
                                                            body.transform(), crystal)
                                                .transform());
            }
            // Placed under the root, so the destination stays put while the body digs in.
            GameObject& destination = engine.CreateObject("Crystal Destination", &root.transform());
            destination.transform().SetLocalPosition(Vector3(look.crystalJumpDestination));
            boss.snakeJumpDestination = &destination.transform();

            // The creature's back holds the target up: it needs no pillar into the ground.
            if (const engine::Template* targetTemplate =
                    engine.Module<engine::TemplateLibrary>().Find(look.target)) {
                // When no template has the look's name, this block is skipped and boss.target
                // stays unset, though the rest of the boss is still built.
                GameObject* worn = engine::Instantiate(*targetTemplate, &body.transform());
                worn->SetName("Boss Target");
                worn->transform().SetLocalPosition(Vector3(look.targetPosition));
                // The pillar is looked up by its path inside the target, and a target without one
                // is accepted as it is.
                if (Transform* platform = worn->transform().Find("Perfect/Platform/Pillar")) {
                    platform->gameObject().SetActive(false);
                }
                boss.target = worn->GetComponent<TargetSections>();
            }

            // The flash runs along the target: its pivot turns local y onto the target's x.
            GameObject& pivot = engine.CreateObject("Hit Effect Pivot", &body.transform());
            // The pivot shares the target's position, so distances along the flash's path are
            // measured from the target's origin. After the turn of -90 degrees, a local y of 2
            // lies 2 to the right.
            pivot.transform().SetLocalPosition(Vector3(look.targetPosition));
            pivot.transform().SetLocalEulerAngles({0, 0, -90});
            boss.hitEffect =
                &AddBossSkeleton(engine, *art, "Hit Effect", pivot.transform(), look.hitEffect);

            for (size_t i = 0; i < look.points.size(); ++i) {
                const Settings::BossPointLook& point = look.points[i];
                // Corners on the root stay on the ground while the body moves; the others sink and
                // rise with it. They join boss.points in the look's order, which is the order they
                // are later appended to the level's step.
                Transform& on = point.on == "root" ? root.transform() : body.transform();
                GameObject& corner =
                    engine.CreateObject("Boss Point " + std::to_string(i + 1), &on);
                corner.transform().SetLocalPosition(Vector3(point.position));
                boss.points.emplace_back(&corner.transform());
            }

            GameObject& bar = engine.CreateObject("Health Bar", &body.transform());
            bar.transform().SetLocalPosition(Vector3(look.healthBarPosition));
            engine::Vector2 size = look.healthBarSize;
            float border = look.healthBarBorder;
            // The border is added on both sides: the default 3 by 0.3 bar with a border of 0.08
            // gets a frame of 3.16 by 0.46, centred on the bar.
            boss.healthBarContainer = &AddBarPart(engine, *art, bar.transform(), "Frame", {0, 0},
                                                  {size.x + 2 * border, size.y + 2 * border},
                                                  {0.5f, 0.5f}, look.healthBarFrameColor, look, 0);
            // With its pivot at the left end, the fill is placed half a width left of centre: a
            // width of 3 starts at -1.5 and ends at 1.5. Narrowing it then moves only the right
            // end.
            boss.healthBarFill =
                &AddBarPart(engine, *art, bar.transform(), "Fill", {-size.x / 2, 0}, size,
                            {0, 0.5f}, look.healthBarFillColor, look, 1);
            // The full width is kept apart from the sprite, whose own width no longer tells it
            // once the bar has shrunk.
            boss.healthBarWidth = size.x;
            return root;
        }};
}

}  // namespace Reachling
