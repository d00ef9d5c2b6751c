/*
 * Returns a template that builds the flag when it is run: a root with the FinishFlag component,
 * the skeleton on a child, and the particles that the component later plays and stops. The builder
 * captures its settings by value and shares ownership of the art, so it stays usable after this
 * call returns.
 */
#include "game/levels/FinishFlagTemplate.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameArt.h"
#include "game/levels/FinishFlag.h"

namespace Reachling {

using engine::Engine;
using engine::GameObject;
using engine::Transform;

engine::Template FinishFlagTemplate(std::string name, std::shared_ptr<GameArt> art,
                                    Settings::FinishFlagLook look) {
    return {name, [art, look, name](Engine& engine, Transform* parent) -> GameObject& {
                GameObject& root = engine.CreateObject(name, parent);
                auto& flag = root.AddComponent<FinishFlag>();

                GameObject& pole = engine.CreateObject("Flag", &root.transform());
                // Offset and scale go on the child, so the root stays at the place it is given and
                // the confetti, added to the root, is not scaled along.
                pole.transform().SetLocalPosition(engine::Vector3(look.position));
                pole.transform().SetLocalScale({look.scale, look.scale, 1});
                auto& skeleton = pole.AddComponent<engine::SkeletonAnimation>();
                skeleton.SetSkeletonData(art->Skeleton(engine, look.skeleton), look.animation,
                                         true);
                skeleton.SetSortingLayerName(look.sortingLayer);
                skeleton.sortingOrder = look.sortingOrder;

                // FinishFlag does nothing with an empty reference, so without this link
                // ShowConfetti would play nothing.
                flag.confetti =
                    &art->AddParticles(engine, root.transform(), look.confetti, look.sortingLayer);
                return root;
            }};
}

}  // namespace Reachling
