/*
 * Turns the part list of a character file into objects under a finished body. The table starts
 * with the root and its standard children, grows by one entry per listed part, and goes back to
 * the caller. The character template calls BuildCharacterParts after the body is built and before
 * Wire, so the behaviour takes its references from a complete table.
 */
#include "game/character/CharacterTemplate.h"

#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/AssetFaults.h"
#include "engine/core/Transform.h"
#include "game/character/SnakeRenderer.h"

namespace Reachling {

using engine::GameObject;
using engine::Transform;

namespace {

// Seeds the table with names a part list may use without defining them; children are found under
// the root by the same names.
CharacterParts StandardCharacterParts(const std::string& file, GameObject& root) {
    CharacterParts parts(file);
    parts.Add("root", root.transform());
    for (const char* name : {"head", "eyes", "body", "tail"}) {
        if (Transform* child = root.transform().Find(name)) {
            parts.Add(name, *child);
        }
    }
    return parts;
}

}  // namespace

CharacterParts BuildCharacterParts(engine::Engine& engine, GameObject& root, GameArt& art,
                                   const std::string& file, const std::string& movingBody,
                                   const std::vector<Settings::CharacterPartLook>& looks) {
    CharacterParts parts = StandardCharacterParts(file, root);
    parts.SetArt(&art);
    for (size_t i = 0; i < looks.size(); ++i) {
        const Settings::CharacterPartLook& look = looks[i];
        // Names the entry by its zero-based place in the list, so a bad parent in the second entry
        // is reported as "parts[1].parent".
        std::string field = "parts[" + std::to_string(i) + "]";
        Transform* parent = parts.Transform(field + ".parent", look.parent);
        // An unknown parent does not stop the build: the part hangs from the root instead, and its
        // position, rotation and scale then apply relative to the root.
        GameObject& object = engine.CreateObject(look.name, parent ? parent : &root.transform());
        Transform& part = object.transform();
        part.SetLocalPosition(engine::Vector3(look.position));
        // Parts are flat, so they turn about z alone and keep a z scale of 1.
        part.SetLocalEulerAngles({0, 0, look.rotation});
        part.SetLocalScale({look.scale.x, look.scale.y, 1});
        if (!look.skeleton.empty()) {
            auto& skeleton = object.AddComponent<engine::SkeletonAnimation>();
            skeleton.SetSkeletonData(art.Skeleton(engine, look.skeleton), look.animation,
                                     look.loop);
            skeleton.loop = look.loop;
            skeleton.SetSortingLayerName(look.sortingLayer);
            skeleton.sortingOrder = look.sortingOrder;
        }
        for (const Settings::SpriteLook& sprite : look.sprites) {
            // Sprites receive the part's sorting layer, the same one its skeleton uses.
            art.AddSprite(engine, part, sprite, look.sortingLayer);
        }
        if (!look.followBone.empty()) {
            auto& follower = object.AddComponent<engine::BoneFollower>();
            follower.skeleton = parts.Skeleton(field + ".followSkeleton", look.followSkeleton);
            follower.boneName = look.followBone;
            follower.followRotation = false;
        }
        // Registered at the end of its own turn, which makes list order matter: a parent or
        // followed skeleton must stand earlier than the parts that name it.
        parts.Add(look.name, part);
        if (!look.active) {
            object.SetActive(false);
        }
    }
    if (Transform* moving = parts.Transform("movingBody", movingBody)) {
        if (auto* renderer = root.GetComponent<SnakeRenderer>()) {
            renderer->movingBody = moving;
        }
    }
    return parts;
}

}  // namespace Reachling
